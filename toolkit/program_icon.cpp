/*
 * Builds the program icon on a worker thread and applies it later: applyProgramIcon waits for the
 * result, sets it as the window icon and drops the future, so a second call does nothing.
 */
#include "toolkit/program_icon.h"

#include <QFuture>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace toolkit {
namespace {

QFuture<QIcon>& pending()
{
    static QFuture<QIcon> icon;
    return icon;
}

} // namespace

void setProgramIcon(std::function<QIcon()> make)
{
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

} // namespace toolkit
