#include "app/application.h"
#include "app/forms.h"
#include "main_window/main_layout.h"
#include "toolkit/builder.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts when it cannot reach a display; say why and end cleanly instead.
void reportNoDisplay(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "VASTRELO: error: no se puede abrir la pantalla.\n");
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The crossword window's pictures decode while the platform starts up.
    toolkit::PictureBatch::startEarly(main_window::mainLayout().images);
    const QtMessageHandler previous = qInstallMessageHandler(reportNoDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    prepareApplication(app);

    Form1().show();
    const int status = QApplication::exec();
    releaseForms();
    return status;
}
