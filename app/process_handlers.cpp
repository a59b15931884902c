#include "app/process_handlers.h"

#include "desktop/display_loss.h"
#include "desktop/display_report.h"
#include "desktop/logging_rules.h"
#include "desktop/wayland_log.h"
#include "form/fatal_error.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <X11/Xlib.h>
#endif
#ifdef APP_WAYLAND
#include <wayland-client-core.h>
#endif

namespace {

QtMessageHandler qtHandler = nullptr;
QLoggingCategory::CategoryFilter qtFilter = nullptr;

// Once a report has been printed the program leaves at once: the exit
// handlers and Qt's clean-up would talk to a display that may be gone, and
// the report is to be the program's last word.
[[noreturn]] void endProgram(int status)
{
    std::fflush(stderr);
    std::_Exit(status);
}

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    switch (desktop::readQtMessage(type, context, text)) {
    case desktop::MessageOutcome::Done:
        return;
    case desktop::MessageOutcome::PassOn:
        qtHandler(type, context, text);
        return;
    case desktop::MessageOutcome::EndProgram:
        endProgram(1);
    }
}

void filterCategory(QLoggingCategory* category)
{
    // The user's rules, as Qt reads them. While the filter is installed Qt
    // passes the categories it has already set up by them, before it gives
    // back its own filter.
    if (qtFilter)
        qtFilter(category);
    desktop::letDefaultCategoryThrough(category);
}

#if QT_CONFIG(xcb)
// The desktop theme may bring a toolkit of its own with its own connection
// to the X server, through Xlib; when the display goes, the first to notice
// may be that connection, and its toolkit ends the program without a word.
// Xlib lets one handler see every such connection break, and this one
// reports first.
int endOnBrokenXlibConnection(Display*)
{
    desktop::reportDisplayLost(nullptr);
    endProgram(1);
}
#endif

// Qt's platforms leave through exit() or _exit() once they find the
// connection broken, mostly right after a warning; in case one leaves
// without, exit() is watched too.
void endIfDisplayLost()
{
    if (!desktop::displayLost())
        return;
    desktop::reportDisplayLost(nullptr);
    endProgram(1);
}

} // namespace

void installStartHandlers(int argc, char** argv)
{
#ifdef APP_WAYLAND
    // The library complains on standard error before Qt says anything; its
    // handler must be in place before Qt connects.
    wl_log_set_handler_client(desktop::takeWaylandLog);
#endif
    qtHandler = qInstallMessageHandler(handleQtMessage);
    desktop::startDisplayReport(argc, argv);
    form::setFatalErrorEnding(endProgram);
}

void installDisplayLossHandlers()
{
    qtFilter = QLoggingCategory::installFilter(filterCategory);
#if QT_CONFIG(xcb)
    XSetIOErrorHandler(endOnBrokenXlibConnection);
#endif
    std::atexit(endIfDisplayLost);
    desktop::displayOpened(qtHandler);
}
