#include "app/application.h"
#include "app/forms.h"
#include "toolkit/error_report.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    toolkit::reportDisplayFailures();
    QApplication app(argc, argv);
    toolkit::displayOpened();
    prepareApplication(app);

    Form1().show();
    const int status = QApplication::exec();
    releaseForms();
    return status;
}
