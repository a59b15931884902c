// Opens the display as the program does, with a connection of its own
// through Xlib beside Qt's, as a desktop theme's toolkit opens one while Qt
// creates the theme, and ends the process without a word when that
// connection breaks, as such a toolkit does. It then waits on that
// connection alone, so that it notices first when the display goes: the
// report must still come before the process ends.

#include "app/process_handlers.h"
#include "desktop/application_title.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    installStartHandlers(argc, argv);
    QGuiApplication app(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XSetIOErrorHandler([](Display*) -> int { std::_Exit(1); });
    installDisplayLossHandlers();
    desktop::setApplicationTitle(QStringLiteral("VASTRELO"));
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
