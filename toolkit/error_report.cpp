#include "toolkit/error_report.h"

#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace toolkit {

void fatalError(const QString& message)
{
    std::fprintf(stderr, "%s: error: %s\n", qPrintable(applicationTitle()), qPrintable(message));
    std::fflush(stderr);
    if (qApp && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, applicationTitle(), message);
    std::_Exit(1);
}

} // namespace toolkit
