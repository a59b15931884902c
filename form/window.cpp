#include "form/window.h"

#include "controls/menu_bar.h"
#include "form/classic_palette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QWindow>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <xcb/xcb.h>
#endif

namespace form {

// Sits on the application so that it sees a key before any widget does,
// including the focused control of this window.
class Window::KeyPreview : public QObject {
public:
    explicit KeyPreview(Window* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Whatever an input method sends before any other event comes, it
        // sends while the platform reads a key.
        const bool whileReading = window_->inputOrder_.takeReading();
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            if (!window_->isFirstStop(receiver))
                return false;
            if (event->type() == QEvent::InputMethod && whileReading
                && window_->inputOrder_.keep(*static_cast<QInputMethodEvent*>(event))) {
                event->accept();
                return true;
            }
            if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::InputMethod
                && event->spontaneous())
                window_->keyArrived(*static_cast<QKeyEvent*>(event));
            // Held, while a synthesized keystroke waits, before the menu bar
            // or the handlers see it, so that nothing runs ahead of its turn.
            if (window_->typeAhead_.hold(event))
                return true;
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
                return window_->filterKey(receiver, static_cast<QKeyEvent*>(event));
            if (event->type() == QEvent::InputMethod)
                window_->textArrived(*static_cast<QInputMethodEvent*>(event));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A click comes after what was typed before it: the keystrokes
            // and keys still waiting go first, then the click puts the focus
            // where it was made. The window sees it before any control does.
            if (receiver == window_->windowHandle()) {
                window_->handOnDue();
                window_->typeAhead_.flush();
            }
            if (event->type() == QEvent::MouseButtonPress && window_->commandBar_)
                window_->commandBar_->mousePressed();
            return false;
        default:
            return false;
        }
    }

private:
    Window* window_;
};

namespace {

std::int16_t keyCodeOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::int16_t(key); // the same codes as their capital letters and digits
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return std::int16_t(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? ShiftMask : 0) | (m & Qt::ControlModifier ? CtrlMask : 0)
         | (m & Qt::AltModifier ? AltMask : 0);
}

} // namespace

Window::Window(const WindowRecord& record, QWidget* parent)
    : QMainWindow(parent), client_(new QWidget(this)), keyFilter_(new KeyPreview(this))
{
    setObjectName(QString::fromLatin1(record.name.family));
    setWindowTitle(QString::fromUtf8(record.caption));
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(twips(record.clientWidth), twips(record.clientHeight));
    QPalette palette = classicPalette();
    if (record.back)
        palette.setColor(QPalette::Window, toQColor(*record.back));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    qApp->installEventFilter(keyFilter_);
}

Window::~Window()
{
    qApp->removeEventFilter(keyFilter_);
}

void Window::Form_KeyDown(std::int16_t&, int) {}
void Window::Form_KeyPress(std::int16_t&) {}

controls::MenuBar* Window::commandBar()
{
    if (!commandBar_) {
        commandBar_ = new controls::MenuBar(this);
        setMenuBar(commandBar_);
    }
    return commandBar_;
}

void Window::sendKeystroke(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    typeAhead_.queueKeystroke(key, modifiers, text);
}

void Window::handInputTo(QWidget* box)
{
    typeAhead_.handOverTo(box);
}

// The platform hands each native event to the window it is for before it
// handles it; on X11 that is the one place to see keys in the order they
// are read.
bool Window::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            const auto* key = static_cast<const xcb_key_press_event_t*>(message);
            inputOrder_.keyRead(type == XCB_KEY_PRESS, key->detail, key->time);
        }
    }
#endif
    return QMainWindow::nativeEvent(eventType, message, result);
}

void Window::keyArrived(const QKeyEvent& key)
{
    for (std::unique_ptr<QInputMethodEvent>& text : inputOrder_.keyArrived(key))
        handOn(std::move(text));
    // Text composed after this key goes once the key has been handled.
    if (inputOrder_.hasDue() && !dueScheduled_) {
        dueScheduled_ = true;
        QMetaObject::invokeMethod(this, &Window::handOnDue, Qt::QueuedConnection);
    }
}

void Window::handOnDue()
{
    dueScheduled_ = false;
    for (std::unique_ptr<QInputMethodEvent>& text : inputOrder_.takeDue())
        handOn(std::move(text));
}

void Window::handOn(std::unique_ptr<QInputMethodEvent> text)
{
    if (!isVisible() || !isEnabled())
        return;
    QWidget* focused = focusWidget();
    QApplication::sendEvent(focused ? focused : this, text.get());
}

// Text typed into a control, or begun there, is the player's text, not a
// command: the bar lets go, as it does for any key it has no use for.
void Window::textArrived(const QInputMethodEvent& text)
{
    if (commandBar_ && (!text.commitString().isEmpty() || !text.preeditString().isEmpty()))
        commandBar_->giveBackKeyboard();
}

// Input travels from the focused widget up through its parents, and the
// filter sees every step; only the first one counts.
bool Window::isFirstStop(const QObject* receiver) const
{
    QWidget* focused = focusWidget();
    return receiver == (focused ? static_cast<const QObject*>(focused) : this);
}

bool Window::filterKey(QObject* receiver, QKeyEvent* key)
{
    QWidget* focused = focusWidget();
    if (!isFirstStop(receiver) || !isEnabled() || !isVisible())
        return false;
    if (commandBar_) {
        const bool used = key->type() == QEvent::KeyPress ? commandBar_->keyPress(key) : commandBar_->keyRelease(key);
        if (used)
            return true;
    }
    if (key->type() != QEvent::KeyPress || (!keyPreview_ && focused))
        return false;
    return previewKey(key);
}

bool Window::previewKey(QKeyEvent* key)
{
    if (std::int16_t code = keyCodeOf(key->key())) {
        Form_KeyDown(code, shiftOf(key->modifiers()));
        if (code == 0)
            return true;
    }
    if (!key->text().isEmpty()) {
        auto ascii = std::int16_t(key->text().at(0).unicode());
        Form_KeyPress(ascii);
        if (ascii == 0)
            return true;
    }
    return false;
}

void Window::closeEvent(QCloseEvent* event)
{
    // A window that takes no input cannot be closed from its title bar either.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    if (onUserClose)
        onUserClose();
}

} // namespace form
