#include "form/message_box.h"

#include "desktop/application_title.h"
#include "form/window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace form {
namespace {

// A title bar shows the title in the desktop's title font, often bold, beside
// up to four buttons (window menu, minimise, maximise, close) about as wide
// as the bar is high. A box narrower than that has its title cut short.
int titleBarWidth(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 12;
    const int margins = 2 * 12;
    return metrics.horizontalAdvance(title) + 4 * button + margins;
}

} // namespace

void messageBox(const QString& prompt)
{
    QPointer<QWidget> owner = QApplication::activeWindow();
    QPointer<Window> window = qobject_cast<Window*>(owner.data());
    if (Window* handling = Window::handlingKey())
        window = handling;
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, desktop::applicationTitle(), prompt, QMessageBox::Ok, owner);
    box->setWindowModality(Qt::ApplicationModal);
    // The box sizes itself to its layout's minimum width; a spacer across
    // the bottom widens it for the title and leaves its content as it is.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // What the player typed after the key that opened the box is the box's.
    if (window)
        window->handInputTo(box);
    box->exec();
    if (!window)
        delete box;
    // The player goes on typing where they were, whatever the desktop
    // activates once the box is gone.
    if (owner)
        owner->activateWindow();
}

} // namespace form
