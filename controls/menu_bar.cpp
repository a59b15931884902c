#include "controls/menu_bar.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <utility>

namespace controls {
namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// Keys that begin a letter rather than type one: an input method takes
// their press to compose what follows, and only their release comes on.
bool beginsALetter(int key)
{
    return (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) || key == Qt::Key_Multi_key;
}

// Screen readers follow the keyboard: first onto the bar's command, then
// back to the control that kept the focus all along.
void tellFocus(QObject* object, int child = -1)
{
    if (!object)
        return;
    QAccessibleEvent event(object, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    // Commands stand on the bar itself, which a native bar cannot show.
    setNativeMenuBar(false);
}

bool MenuBar::keyPress(const QKeyEvent* key)
{
    const int code = key->key();
    if (code == Qt::Key_Alt) {
        altAlone_ = (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        return false;
    }
    altAlone_ = false;
    if (isModifierKey(code))
        return false;
    if (code == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        hasKeyboard() ? giveBackKeyboard() : takeKeyboard();
        return true;
    }
    if (!hasKeyboard())
        return false;
    switch (code) {
    case Qt::Key_Left:
        step(-1);
        return true;
    case Qt::Key_Right:
        step(1);
        return true;
    case Qt::Key_Escape:
        giveBackKeyboard();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QAction* command = highlighted_;
        giveBackKeyboard();
        command->trigger();
        return true;
    }
    default:
        giveBackKeyboard();
        return false;
    }
}

bool MenuBar::keyRelease(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Alt && std::exchange(altAlone_, false))
        hasKeyboard() ? giveBackKeyboard() : takeKeyboard();
    else if (beginsALetter(key->key()))
        giveBackKeyboard();
    return false;
}

void MenuBar::mousePressed()
{
    altAlone_ = false;
    highlight(nullptr); // the click itself decides where the focus goes
}

void MenuBar::takeKeyboard()
{
    for (QAction* action : actions()) {
        if (action->isVisible() && action->isEnabled()) {
            highlight(action);
            return;
        }
    }
}

void MenuBar::giveBackKeyboard()
{
    if (!hasKeyboard())
        return;
    highlight(nullptr);
    emit keyboardGivenBack();
    tellFocus(window()->focusWidget());
}

void MenuBar::step(int by)
{
    QList<QAction*> commands = actions();
    commands.removeIf([](const QAction* a) { return !a->isVisible() || !a->isEnabled(); });
    if (commands.isEmpty())
        return;
    const qsizetype count = commands.size();
    const qsizetype at = commands.indexOf(highlighted_);
    highlight(commands[((at + by) % count + count) % count]);
}

void MenuBar::highlight(QAction* action)
{
    if (action == highlighted_)
        return;
    highlighted_ = action;
    update();
    if (action)
        tellFocus(this, int(actions().indexOf(action)));
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Alt is ours to handle (see keyRelease); the bar's own handling of
        // it would take the keyboard without showing anything.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
            return false;
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (watched == window())
            highlight(nullptr);
        break;
    default:
        break;
    }
    return QMenuBar::eventFilter(watched, event);
}

void MenuBar::paintEvent(QPaintEvent* event)
{
    QMenuBar::paintEvent(event);
    if (!highlighted_)
        return;
    // Drawn here rather than left to the style: some styles highlight a bar
    // command only while its menu is open, and these commands have none.
    QPainter painter(this);
    const QRect box = actionGeometry(highlighted_);
    painter.fillRect(box, palette().color(QPalette::Highlight));
    style()->drawItemText(&painter, box, Qt::AlignCenter | Qt::TextSingleLine, palette(), true,
                          highlighted_->text(), QPalette::HighlightedText);
}

} // namespace controls
