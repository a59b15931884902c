#include "form/type_ahead.h"

#include "form/event_copy.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace form {
namespace {

// A keystroke the window synthesized, told apart from a typed one.
class Keystroke : public QKeyEvent {
public:
    using QKeyEvent::QKeyEvent;
};

// What the player typed: keys, an input method's text, a context menu asked
// for from the keyboard.
bool isTyped(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return true;
    case QEvent::ContextMenu:
        return static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
    default:
        return false;
    }
}

bool holdsText(const std::deque<std::unique_ptr<QEvent>>& events)
{
    return std::any_of(events.begin(), events.end(),
                       [](const std::unique_ptr<QEvent>& e) { return e->type() == QEvent::InputMethod; });
}

// A context menu asked for from the keyboard opens at the caret of the
// control that has the focus when its turn comes.
std::unique_ptr<QEvent> placed(QWidget* at, const QEvent& event)
{
    const auto* menu = dynamic_cast<const QContextMenuEvent*>(&event);
    if (!menu || menu->reason() != QContextMenuEvent::Keyboard)
        return nullptr;
    const QPoint caret = at->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    return std::make_unique<QContextMenuEvent>(QContextMenuEvent::Keyboard, caret, at->mapToGlobal(caret),
                                               menu->modifiers());
}

} // namespace

// Waits for the box to become the active window, where the player's keys
// would have gone, and notes when it closes.
class TypeAhead::BoxWatch : public QObject {
public:
    BoxWatch(TypeAhead& typeAhead, QWidget* box) : typeAhead_(typeAhead), box_(box)
    {
        box->installEventFilter(this);
    }
    ~BoxWatch() override
    {
        if (box_)
            box_->removeEventFilter(this);
    }
    QWidget* box() const { return box_; }
    // Until the box has closed, input waits for it.
    bool open() const { return box_ && !closed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_)
            return false;
        // Once the activation has put the focus in the box.
        if (event->type() == QEvent::WindowActivate)
            typeAhead_.scheduleHandOver();
        if (event->type() == QEvent::Hide) {
            closed_ = true;
            typeAhead_.scheduleHandOver();
        }
        return false;
    }

private:
    TypeAhead& typeAhead_;
    QPointer<QWidget> box_;
    bool closed_ = false;
};

TypeAhead::TypeAhead(QWidget& window) : window_(window) {}

TypeAhead::~TypeAhead() = default;

void TypeAhead::queueKeystroke(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // While waiting input is handed on, the event being handled was the
    // first in line, so what it asks for goes first too; otherwise nothing
    // typed after it has come yet.
    auto at = flushing_ ? waiting_.begin() + std::ptrdiff_t(insertAt_) : waiting_.end();
    at = waiting_.insert(at, std::make_unique<Keystroke>(QEvent::KeyPress, key, modifiers, text));
    waiting_.insert(at + 1, std::make_unique<Keystroke>(QEvent::KeyRelease, key, modifiers, text));
    if (flushing_)
        insertAt_ += 2;
    else
        scheduleFlush();
}

void TypeAhead::scheduleFlush()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        &window_,
        [this] {
            scheduled_ = false;
            flush();
        },
        Qt::QueuedConnection);
}

bool TypeAhead::queue(std::unique_ptr<QEvent> notice)
{
    if (waiting_.empty())
        return false;
    waiting_.push_back(std::move(notice));
    return true;
}

void TypeAhead::take(const QEvent& event)
{
    waiting_.push_back(copyOf(event));
    if (!flushing_ && !waitsForBox())
        scheduleFlush();
}

bool TypeAhead::waitsForBox() const
{
    return boxWatch_ && boxWatch_->open();
}

bool TypeAhead::hold(QEvent* event)
{
    if (behindClick_ && event != delivering_ && isTyped(*event)) {
        if (event->type() != QEvent::ShortcutOverride)
            behind_.push_back(copyOf(*event));
        event->accept();
        return true;
    }
    if ((waiting_.empty() && !waitsForBox()) || event == delivering_)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::InputMethod:
        // A synthesized move makes the input method hand the control being
        // left whatever it was composing. When text the method sent earlier
        // still waits here, the method is ahead of the control: what it was
        // composing belongs after the move, and comes in its turn.
        if (dynamic_cast<const Keystroke*>(delivering_)) {
            if (!holdsText(waiting_))
                return false;
            event->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
            return false;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    waiting_.push_back(copyOf(*event));
    event->accept();
    if (handingOver_)
        scheduleHandOver();
    return true;
}

bool TypeAhead::holdForBox(const QWidget* box, QEvent* event)
{
    if (!boxWatch_ || boxWatch_->box() != box || !boxWatch_->open() || waiting_.empty() || event == delivering_)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        waiting_.push_back(copyOf(*event));
        event->accept();
        if (handingOver_)
            scheduleHandOver();
        return true;
    default:
        return false;
    }
}

void TypeAhead::clickDelivered()
{
    behindClick_ = false;
    if (behind_.empty())
        return;
    std::move(behind_.begin(), behind_.end(), std::back_inserter(waiting_));
    behind_.clear();
    if (!flushing_ && !waitsForBox())
        scheduleFlush();
}

void TypeAhead::flush()
{
    // A control's handler may run an event loop of its own (a message box)
    // while an event is handed on; the flush under way goes on after it.
    if (flushing_)
        return;
    flushing_ = true;
    const QPointer<QWidget> alive(&window_);
    while (!waiting_.empty() && !waitsForBox()) {
        // A menu the last event opened takes what was typed after it.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            handOverTo(menu);
            break;
        }
        // The window went away: what waited for it goes with it.
        if (!window_.isVisible() || !window_.isEnabled()) {
            waiting_.clear();
            break;
        }
        const std::unique_ptr<QEvent> next = std::move(waiting_.front());
        waiting_.pop_front();
        insertAt_ = 0;
        QWidget* to = window_.focusWidget() ? window_.focusWidget() : &window_;
        const std::unique_ptr<QEvent> here = placed(to, *next);
        delivering_ = here ? here.get() : next.get();
        QApplication::sendEvent(to, here ? here.get() : next.get());
        if (!alive)
            return;
        delivering_ = nullptr;
    }
    flushing_ = false;
}

bool TypeAhead::handsOnKeystroke() const
{
    return dynamic_cast<const Keystroke*>(delivering_) != nullptr;
}

void TypeAhead::handOverTo(QWidget* box)
{
    boxWatch_ = std::make_unique<BoxWatch>(*this, box);
    handingOver_ = false;
    // A menu takes the keys as soon as it shows; it never becomes active.
    if (box->windowType() == Qt::Popup)
        scheduleHandOver();
}

void TypeAhead::scheduleHandOver()
{
    if (handOverScheduled_)
        return;
    handOverScheduled_ = true;
    QMetaObject::invokeMethod(
        &window_,
        [this] {
            handOverScheduled_ = false;
            handOver();
        },
        Qt::QueuedConnection);
}

void TypeAhead::handOver()
{
    if (!boxWatch_)
        return;
    const QPointer<QWidget> box = boxWatch_->box();
    handingOver_ = true;
    while (boxWatch_->open() && box->isVisible() && !waiting_.empty()) {
        const std::unique_ptr<QEvent> next = std::move(waiting_.front());
        waiting_.pop_front();
        QWidget* focused = box->focusWidget();
        delivering_ = next.get();
        QApplication::sendEvent(focused ? focused : box.data(), next.get());
        delivering_ = nullptr;
        if (!boxWatch_)
            return;
    }
    if (boxWatch_->open() && box->isVisible())
        return;
    boxWatch_.reset();
    handingOver_ = false;
    // What the box left, typed after the key that closed it, is the window's.
    if (!waiting_.empty() && !flushing_)
        scheduleFlush();
}

} // namespace form
