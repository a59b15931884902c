#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>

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
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), prompt, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace toolkit
