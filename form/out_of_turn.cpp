#include "form/out_of_turn.h"

#include "form/event_copy.h"
#include "form/input_order.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace form {
namespace {

bool answering = false;

} // namespace

// An input method answers through the call it was asked with; a key it lets
// through comes inside the delivery of that answer, where the only events
// are those of the key itself. A key it answered at once comes later, from
// the platform's queue.
void OutOfTurn::notice(const QObject& receiver, const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MetaCall:
        answering = receiver.inherits("QDBusPendingCallWatcher");
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        break;
    default:
        answering = false;
    }
}

OutOfTurn::OutOfTurn(QObject& window, const InputOrder& order, std::function<void(QEvent&)> handOn)
    : window_(window), order_(order), handOn_(std::move(handOn))
{
}

OutOfTurn::~OutOfTurn() = default;

bool OutOfTurn::hold(QEvent* event, bool fromPlatform)
{
    if (event == handingOn_)
        return false;
    switch (event->type()) {
    case QEvent::ContextMenu:
        return holdMenu(event, fromPlatform);
    case QEvent::InputMethod:
        return holdText(event, fromPlatform);
    case QEvent::ShortcutOverride:
        // No shortcut runs ahead of keys that wait for their turn.
        if (held_.empty() || !outOfTurn(order_.orderOf(*static_cast<QKeyEvent*>(event))))
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    if (!fromPlatform)
        return false;
    const std::optional<std::uint64_t> order = order_.orderOf(*static_cast<QKeyEvent*>(event));
    const bool out = outOfTurn(order);
    if (event->type() == QEvent::KeyPress)
        settleMenu(out ? order : std::nullopt);
    if (!out)
        return false;
    keep(*event, order.value_or(UINT64_MAX), true);
    event->accept();
    scheduleCatchUp();
    return true;
}

// A key from the platform's queue while keys read before it are awaited,
// and, while keys are held, any key read after the first of them.
bool OutOfTurn::outOfTurn(std::optional<std::uint64_t> order) const
{
    const std::optional<std::uint64_t> first = firstHeldKey();
    if (!order)
        return first.has_value();
    return (first && *order > *first) || (!answering && order_.awaitsBefore(*order));
}

// The method sends a letter as it answers the key press that ends it, in
// the order asked: a letter that comes while keys are held is from a press
// read after the first of them, unless a press read before that one is
// still awaited.
bool OutOfTurn::holdText(QEvent* text, bool fromPlatform)
{
    const std::optional<std::uint64_t> first = firstHeldKey();
    if (!fromPlatform || !first)
        return false;
    const std::optional<std::uint64_t> press = order_.firstPressAwaited([this](std::uint64_t order) {
        return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.key && h.place == order; });
    });
    if (press && *press < *first)
        return false;
    keep(*text, press.value_or(UINT64_MAX), false);
    text->accept();
    return true;
}

std::optional<std::uint64_t> OutOfTurn::firstHeldKey() const
{
    for (const Held& held : held_)
        if (held.key)
            return held.place;
    return std::nullopt;
}

bool OutOfTurn::holdMenu(QEvent* menu, bool fromPlatform)
{
    if (!fromPlatform || static_cast<QContextMenuEvent*>(menu)->reason() != QContextMenuEvent::Keyboard)
        return false;
    if (held_.empty() && (answering || !order_.awaitsKeys()))
        return false;
    settleMenu(held_.empty() ? std::nullopt : std::optional<std::uint64_t>(UINT64_MAX));
    menu_ = copyOf(*menu);
    menu->accept();
    return true;
}

// Goes with its key: held just ahead of it, or on now, ahead of it.
void OutOfTurn::settleMenu(std::optional<std::uint64_t> heldAt)
{
    if (!menu_)
        return;
    if (heldAt)
        keep(*menu_, *heldAt, false);
    else
        handOn(std::move(menu_));
    menu_.reset();
}

void OutOfTurn::keep(const QEvent& event, std::uint64_t place, bool key)
{
    const auto after = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.place > place; });
    held_.insert(after, {++seq_, place, key, copyOf(event)});
}

void OutOfTurn::handOn(std::unique_ptr<QEvent> event)
{
    const QPointer<QObject> alive(&window_);
    const QEvent* const outer = std::exchange(handingOn_, event.get());
    handOn_(*event);
    if (alive)
        handingOn_ = outer;
}

// Runs once the answers the input method had given when the held keys
// arrived have been handed over, with the keys they let through: they were
// on their way before this call.
void OutOfTurn::scheduleCatchUp()
{
    if (catchUpScheduled_)
        return;
    catchUpScheduled_ = true;
    QMetaObject::invokeMethod(
        &window_, [this, upTo = seq_] { catchUp(upTo); }, Qt::QueuedConnection);
}

void OutOfTurn::catchUp(std::uint64_t upTo)
{
    const QPointer<QObject> alive(&window_);
    catchUpScheduled_ = false;
    if (menu_)
        handOn(std::exchange(menu_, nullptr));
    while (!held_.empty() && held_.front().seq <= upTo) {
        std::unique_ptr<QEvent> next = std::move(held_.front().event);
        held_.pop_front();
        handOn(std::move(next));
        if (!alive)
            return;
    }
    // What was held after this call was asked for waits for the answers
    // given before it in turn.
    if (!held_.empty())
        scheduleCatchUp();
}

} // namespace form
