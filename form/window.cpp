#include "form/window.h"

#include "controls/menu_bar.h"
#include "form/classic_palette.h"
#include "form/composition_focus.h"
#include "form/x11_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QWindow>
#include <utility>

namespace form {
namespace {

QPointer<Window> reading;

Window* handling = nullptr;

// Says, in its turn among the input waiting, that an input method took a
// key press to compose a letter: from then on the player is typing.
class ComposingBegan : public QEvent {
public:
    ComposingBegan() : QEvent(type()) {}
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
};

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
        return true;
    default:
        return type == ComposingBegan::type();
    }
}

} // namespace

Window::Window(const WindowRecord& record, QWidget* parent) : QMainWindow(parent), client_(new QWidget(this))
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
}

Window::~Window()
{
    delete box_;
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

Window* Window::handlingKey()
{
    return handling;
}

void Window::handInputTo(QWidget* box)
{
    if (box_ && box_ != box)
        box_->deleteLater();
    box_ = box;
    typeAhead_.handOverTo(box);
    // The toolkit drops the keys of a window that a modal box blocks. Keys
    // the platform has read for this window, still in its queue or with the
    // input method, come in now, before the box shows, and wait for it.
    const QPointer<Window> alive(this);
    while (alive && inputOrder_.awaitsKeys() && isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

Window* Window::takeReading()
{
    return std::exchange(reading, nullptr);
}

// The platform hands each native event to the window it is for before it
// handles it; on X11 that is the one place to see keys in the order they
// are read.
bool Window::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (const std::optional<ReadKey> key = readKey(eventType, message)) {
        inputOrder_.keyRead(*key);
        reading = this;
    }
    if (isButtonPress(eventType, message))
        clicksRead_.push_back(inputOrder_.readSoFar());
    return QMainWindow::nativeEvent(eventType, message, result);
}

// A synthesized move runs after the key that asked for it, while keys typed
// after that key may already be with the input method, which answers later:
// an accent begun there belongs to the control the move leads to. Typed
// slowly, nothing is with it, and the move is the toolkit's own.
bool Window::focusNextPrevChild(bool next)
{
    if (typeAhead_.handsOnKeystroke() && inputOrder_.awaitsPress())
        return moveKeepingComposition(*this, next);
    return QMainWindow::focusNextPrevChild(next);
}

bool Window::routeInput(QWidget* receiver, QEvent* event, bool whileReading)
{
    if (event->type() == QEvent::MouseButtonPress && commandBar_)
        commandBar_->mousePressed();
    if (!isInput(event->type()) || !isFirstStop(receiver))
        return false;
    if (outOfTurn_.hold(event, comesFromPlatform(event)))
        return true;
    if (event->type() == QEvent::InputMethod && whileReading
        && inputOrder_.keep(*static_cast<QInputMethodEvent*>(event))) {
        event->accept();
        return true;
    }
    // Once the keys typed before a click that waits have come, what comes
    // next was typed after the click.
    if (clickWaits_ && !inputOrder_.awaitsKeystrokes(*clickWaits_))
        typeAhead_.holdBehindClick();
    if (fromPlatform(event))
        keyArrived(*static_cast<QKeyEvent*>(event));
    // Held, while a synthesized keystroke waits, before the menu bar or the
    // handlers see it, so that nothing runs ahead of its turn.
    if (typeAhead_.hold(event))
        return true;
    if (event->type() == ComposingBegan::type()) {
        if (commandBar_)
            commandBar_->giveBackKeyboard();
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return filterKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::InputMethod)
        textArrived(*static_cast<QInputMethodEvent*>(event));
    return false;
}

// Input that reaches a box or menu this window opened goes behind what still
// waits for it. Keys that reach the box once it has closed were typed after
// its closing key: they are the window's, in their turn.
bool Window::routeBoxInput(QWidget* receiver, QEvent* event)
{
    QWidget* const box = receiver->window();
    if (isInput(event->type()) && receiver == (box->focusWidget() ? box->focusWidget() : box)
        && outOfTurn_.hold(event, comesFromPlatform(event)))
        return true;
    // A key read for this window that the toolkit gives the box is no
    // longer on its way here.
    if (fromPlatform(event))
        keyArrived(*static_cast<QKeyEvent*>(event));
    if (typeAhead_.holdForBox(receiver->window(), event))
        return true;
    if (!box_ || receiver->window() != box_ || box_->isVisible())
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease
        && event->type() != QEvent::InputMethod)
        return false;
    typeAhead_.take(*event);
    event->accept();
    return true;
}

// A click comes after what was typed before it: the keystrokes and keys
// still waiting go first, then the click puts the focus where it was made.
// The window sees it before any control does.
void Window::clicked(QEvent::Type type, const QPoint& at)
{
    std::optional<std::uint64_t> readBefore;
    if (type == QEvent::MouseButtonPress && !clicksRead_.empty()) {
        readBefore = clicksRead_.front();
        clicksRead_.pop_front();
        const QPointer<Window> alive(this);
        waitForKeystrokes(*readBefore);
        if (!alive)
            return;
    }
    handOnDue();
    typeAhead_.flush();
    if (type != QEvent::MouseButtonPress)
        return;
    // Keys pressed after the click have gone to the input method already:
    // what it composes of them belongs to the control clicked, so the
    // keyboard goes there without making it commit to the one being left.
    if (readBefore && inputOrder_.pressReadSince(*readBefore))
        clickKeepingComposition(*this, at);
    if (commandBar_)
        commandBar_->mousePressed();
}

// Keys typed before a click may still be with the input method when the
// click comes; the click waits for them, while other events go on. What is
// typed after the click waits for it in turn.
void Window::waitForKeystrokes(std::uint64_t readBefore)
{
    if (!inputOrder_.awaitsKeystrokes(readBefore))
        return;
    clickWaits_ = readBefore;
    const QPointer<Window> alive(this);
    while (alive && inputOrder_.awaitsKeystrokes(readBefore))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (!alive)
        return;
    clickWaits_.reset();
    typeAhead_.holdBehindClick();
    QMetaObject::invokeMethod(this, [this] { typeAhead_.clickDelivered(); }, Qt::QueuedConnection);
}

// Input as the platform or the input method sends it, not handed on again
// from the window's own queues.
bool Window::comesFromPlatform(const QEvent* event) const
{
    if (event->type() == QEvent::InputMethod)
        return !typeAhead_.handsOn(event) && event != handingOnText_;
    return event->spontaneous();
}

// A key the platform read, as it comes, or later, in its turn.
bool Window::fromPlatform(const QEvent* event) const
{
    return (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && (event->spontaneous() || outOfTurn_.handsOn(event));
}

// As the toolkit hands on a key: to a widget that grabs the keyboard, to a
// menu that is up, to the box this window opened while it shows, or to the
// control with the focus.
void Window::handOnInTurn(QEvent& event)
{
    QWidget* to = QWidget::keyboardGrabber();
    if (!to)
        to = QApplication::activePopupWidget();
    if (!to && box_ && box_->isVisible())
        to = box_;
    if (!to)
        to = this;
    if (QWidget* focused = to->focusWidget())
        to = focused;
    QApplication::sendEvent(to, &event);
}

void Window::keyArrived(const QKeyEvent& key)
{
    InputOrder::Arrival arrival = inputOrder_.keyArrived(key);
    for (std::unique_ptr<QInputMethodEvent>& text : arrival.textBefore)
        handOn(std::move(text));
    // A key press the input method took begins a letter: the menu bar lets
    // go then, not when that key is released, which may come after keys
    // typed later.
    if (arrival.pressTaken && commandBar_ && !typeAhead_.queue(std::make_unique<ComposingBegan>()))
        commandBar_->giveBackKeyboard();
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
    const QPointer<Window> alive(this);
    handingOnText_ = text.get();
    QApplication::sendEvent(focused ? focused : this, text.get());
    if (alive)
        handingOnText_ = nullptr;
}

// Text typed into a control, or begun there, is the player's text, not a
// command: the bar lets go, as it does for any key it has no use for.
void Window::textArrived(const QInputMethodEvent& text)
{
    if (commandBar_ && (!text.commitString().isEmpty() || !text.preeditString().isEmpty()))
        commandBar_->giveBackKeyboard();
}

// Input travels from the focused widget up through its parents, and the
// routing sees every step; only the first one counts.
bool Window::isFirstStop(const QObject* receiver) const
{
    QWidget* focused = focusWidget();
    return receiver == (focused ? static_cast<const QObject*>(focused) : this);
}

bool Window::filterKey(QKeyEvent* key)
{
    if (!isEnabled() || !isVisible())
        return false;
    if (commandBar_) {
        const bool used = key->type() == QEvent::KeyPress ? commandBar_->keyPress(key) : commandBar_->keyRelease(key);
        if (used)
            return true;
    }
    if (key->type() != QEvent::KeyPress || (!keyPreview_ && focusWidget()))
        return false;
    return previewKey(key);
}

bool Window::previewKey(QKeyEvent* key)
{
    Window* const outer = std::exchange(handling, this);
    bool swallowed = false;
    if (std::int16_t code = keyCodeOf(key->key())) {
        Form_KeyDown(code, shiftOf(key->modifiers()));
        swallowed = code == 0;
    }
    if (!swallowed && !key->text().isEmpty()) {
        auto ascii = std::int16_t(key->text().at(0).unicode());
        Form_KeyPress(ascii);
        swallowed = ascii == 0;
    }
    handling = outer;
    return swallowed;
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
