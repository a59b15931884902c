#include "app/application.h"
#include "app/process_handlers.h"
#include "desktop/desktop_session.h"
#include "desktop/font_set_up.h"
#include "form/builder.h"
#include "windows/forms.h"
#include "windows/main_window/main_layout.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Both change the process's environment and how it logs: before any
    // other thread starts.
    desktop::keepOutOfMissingSession();
    installStartHandlers(argc, argv);
    // The crossword window's pictures decode, and the fonts' set-up is read,
    // while the platform starts up.
    form::PictureBatch::startEarly(main_window::mainLayout().images);
    desktop::FontSetUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    installDisplayLossHandlers();
    prepareApplication(app);

    showFirstWindow();
    const int status = QApplication::exec();
    releaseForms();
    return status;
}
