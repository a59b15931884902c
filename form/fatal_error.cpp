#include "form/fatal_error.h"

#include "desktop/application_title.h"
#include "desktop/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace form {

void fatalError(const QString& message)
{
    desktop::printError(message);
    std::fflush(stderr);
    if (qApp && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, desktop::applicationTitle(), message);
    std::_Exit(1);
}

} // namespace form
