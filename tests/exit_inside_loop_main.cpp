// Opens the program's windows in the state named on the command line
// ("main", "about" or "box") and then calls exit(3) from inside the event
// loop, as a library or Qt's own platform layer may. The process must end
// with that status, without touching a window on the way out.

#include "app/application.h"
#include "windows/forms.h"
#include "windows/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app);
    const QString state = QCoreApplication::arguments().value(1);
    Form1().show();
    if (state == QLatin1String("about"))
        Form1()->mnuautor()->trigger();
    else if (state == QLatin1String("box"))
        QTimer::singleShot(0, [] { Form1()->Check_Click(12); }); // runs the box's own loop
    QTimer::singleShot(200, [] { std::exit(3); });
    return QApplication::exec();
}
