#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace toolkit {
namespace {
QString& title()
{
    static QString t;
    return t;
}
} // namespace

QString applicationTitle() { return title(); }
void setApplicationTitle(const QString& t) { title() = t; }

void messageBox(const QString& prompt)
{
    QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // The player goes on typing where they were, whatever the desktop
    // activates once the box is gone.
    if (owner)
        owner->activateWindow();
}

} // namespace toolkit
