#include "desktop/program_icon.h"

#include <QFuture>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace desktop {
namespace {

// Never destroyed by the exit handlers, which run after Qt's globals are
// gone; releaseUnused() lets go of an icon no window took while they exist.
QFuture<QIcon>& pending()
{
    static auto* icon = new QFuture<QIcon>;
    return *icon;
}

// Runs as the application object goes, before its graphics are torn down:
// a process that showed no window must not end while the icon is still
// being read, nor keep its pixmaps past the application.
void releaseUnused()
{
    QFuture<QIcon>& icon = pending();
    if (icon.isValid())
        icon.waitForFinished();
    icon = {};
}

} // namespace

void setProgramIcon(std::function<QIcon()> make)
{
    if (!pending().isValid())
        qAddPostRoutine(releaseUnused);
    pending() = QtConcurrent::run(std::move(make));
}

void applyProgramIcon()
{
    QFuture<QIcon>& icon = pending();
    if (!icon.isValid())
        return;
    QGuiApplication::setWindowIcon(icon.result());
    icon = {};
}

} // namespace desktop
