#include "form/fatal_error.h"

#include "desktop/application_title.h"
#include "desktop/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <atomic>
#include <cstdio>

namespace form {
namespace {

std::atomic<void (*)(int)> ending = nullptr;

} // namespace

void setFatalErrorEnding(void (*end)(int status))
{
    ending = end;
}

void fatalError(const QString& message)
{
    desktop::printError(message);
    std::fflush(stderr);
    if (qApp && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, desktop::applicationTitle(), message);
    if (auto* end = ending.load())
        end(1);
    // Only a program that gave no ending, or one that returns, gets here.
    qFatal("form::fatalError: the program gave no ending that ends it");
}

} // namespace form
