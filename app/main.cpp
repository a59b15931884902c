#include "app/application.h"
#include "app/forms.h"
#include "main_window/main_layout.h"
#include "toolkit/builder.h"
#include "toolkit/desktop_session.h"
#include "toolkit/error_report.h"
#include "toolkit/font_set_up.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Both change the process's environment and how it logs: before any
    // other thread starts.
    toolkit::keepOutOfMissingSession();
    toolkit::reportDisplayFailures(argc, argv);
    // The crossword window's pictures decode, and the fonts' set-up is read,
    // while the platform starts up.
    toolkit::PictureBatch::startEarly(main_window::mainLayout().images);
    toolkit::FontSetUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    toolkit::displayOpened();
    prepareApplication(app);

    Form1().show();
    const int status = QApplication::exec();
    releaseForms();
    return status;
}
