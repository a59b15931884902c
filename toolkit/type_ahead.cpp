#include "toolkit/type_ahead.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace toolkit {
namespace {

// A copy to hand on later: the event itself is gone once its delivery ends.
std::unique_ptr<QEvent> copyOf(const QEvent& event)
{
    if (event.type() == QEvent::InputMethod) {
        const auto& text = static_cast<const QInputMethodEvent&>(event);
        auto copy = std::make_unique<QInputMethodEvent>(text.preeditString(), text.attributes());
        copy->setCommitString(text.commitString(), text.replacementStart(), text.replacementLength());
        return copy;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    auto copy = std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                            key.isAutoRepeat(), key.count(), key.device());
    copy->setTimestamp(key.timestamp());
    return copy;
}

} // namespace

TypeAhead::TypeAhead(QWidget& window) : window_(window) {}

TypeAhead::~TypeAhead() = default;

void TypeAhead::queueKeystroke(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // While waiting input is handed on, the event being handled was the
    // first in line, so what it asks for goes first too; otherwise nothing
    // typed after it has come yet.
    auto at = flushing_ ? waiting_.begin() + std::ptrdiff_t(insertAt_) : waiting_.end();
    at = waiting_.insert(at, std::make_unique<QKeyEvent>(QEvent::KeyPress, key, modifiers, text));
    waiting_.insert(at + 1, std::make_unique<QKeyEvent>(QEvent::KeyRelease, key, modifiers, text));
    if (flushing_) {
        insertAt_ += 2;
    } else if (!scheduled_) {
        scheduled_ = true;
        QMetaObject::invokeMethod(
            &window_,
            [this] {
                scheduled_ = false;
                flush();
            },
            Qt::QueuedConnection);
    }
}

bool TypeAhead::hold(QEvent* event)
{
    if (waiting_.empty() || event == delivering_)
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
        return true;
    default:
        return false;
    }
}

void TypeAhead::flush()
{
    // A control's handler may run an event loop of its own (a message box)
    // while an event is handed on; the flush under way goes on after it.
    if (flushing_)
        return;
    flushing_ = true;
    const QPointer<QWidget> alive(&window_);
    while (!waiting_.empty()) {
        // The window went away: what waited for it goes with it.
        if (!window_.isVisible() || !window_.isEnabled()) {
            waiting_.clear();
            break;
        }
        const std::unique_ptr<QEvent> next = std::move(waiting_.front());
        waiting_.pop_front();
        insertAt_ = 0;
        QWidget* focused = window_.focusWidget();
        delivering_ = next.get();
        QApplication::sendEvent(focused ? focused : &window_, next.get());
        if (!alive)
            return;
        delivering_ = nullptr;
    }
    flushing_ = false;
}

} // namespace toolkit
