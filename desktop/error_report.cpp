#include "desktop/error_report.h"

#include "desktop/application_title.h"

#include <QCoreApplication>
#include <cstdio>
#include <mutex>

namespace desktop {

void printError(const QString& message)
{
    // Before the application object has set its title, the program's own
    // file name stands in for it, as usual on standard error.
    QString title = applicationTitle();
    if (title.isEmpty())
        title = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: error: %s\n", qPrintable(title), qPrintable(message));
}

void printDetail(const LoggedMessage& message)
{
    const bool named = !message.category.isEmpty() && message.category != "default";
    for (const QString& line : message.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::fprintf(stderr, "  %s%s%s\n", named ? message.category.constData() : "", named ? ": " : "",
                     qPrintable(line));
}

void beginLastReport()
{
    static std::mutex reporting;
    reporting.lock();
}

} // namespace desktop
