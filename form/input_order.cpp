#include "form/input_order.h"

#include "form/event_copy.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

namespace form {
namespace {

// Keys read and never seen again (dropped while a modal box blocked the
// window, say) are passed over as soon as a later key arrives; this bounds
// them if none ever does.
constexpr std::size_t mostKeysRemembered = 4096;

} // namespace

InputOrder::InputOrder() = default;
InputOrder::~InputOrder() = default;

void InputOrder::keyRead(const ReadKey& key)
{
    if (read_.size() == mostKeysRemembered)
        read_.pop_front();
    if (key.press)
        pressesRead_ = next_ + 1;
    read_.push_back({next_++, key});
}

bool InputOrder::waitsForKeys(const Text& text) const
{
    return !read_.empty() && read_.front().order < text.order;
}

bool InputOrder::keep(const QInputMethodEvent& text)
{
    if (read_.empty())
        return false;
    // It takes the place of the key being read, the last one.
    const Text candidate{read_.back().order, nullptr};
    if (!waitsForKeys(candidate) && kept_.empty())
        return false;
    kept_.push_back({candidate.order, copyOf(text)});
    return true;
}

std::deque<InputOrder::Key>::const_iterator InputOrder::find(const QKeyEvent& key) const
{
    // A shortcut query comes ahead of its key press, and carries its code.
    const bool press = key.type() != QEvent::KeyRelease;
    return std::find_if(read_.begin(), read_.end(), [&](const Key& k) {
        return k.read.press == press && k.read.code == key.nativeScanCode()
            && k.read.time == quint32(key.timestamp());
    });
}

std::optional<std::uint64_t> InputOrder::orderOf(const QKeyEvent& key) const
{
    const auto found = find(key);
    if (found == read_.end())
        return std::nullopt;
    return found->order;
}

std::optional<std::uint64_t> InputOrder::firstPressAwaited(const std::function<bool(std::uint64_t)>& skip) const
{
    for (const Key& k : read_)
        if (k.read.press && !skip(k.order))
            return k.order;
    return std::nullopt;
}

InputOrder::Arrival InputOrder::keyArrived(const QKeyEvent& key)
{
    Arrival arrival;
    const auto found = find(key);
    if (found == read_.end())
        return arrival;
    const std::uint64_t order = found->order;
    // The platform hands keys on in the order it read them: those read
    // before this one and not seen went to the input method.
    arrival.pressTaken = std::any_of(read_.cbegin(), found, [](const Key& k) { return k.read.press; });
    read_.erase(read_.begin(), found + 1);
    while (!kept_.empty() && kept_.front().order < order) {
        arrival.textBefore.push_back(std::move(kept_.front().event));
        kept_.pop_front();
    }
    return arrival;
}

bool InputOrder::awaitsKeystrokes(std::uint64_t readBefore) const
{
    return std::any_of(read_.begin(), read_.end(),
                       [&](const Key& k) { return !k.read.press && k.order < readBefore; });
}

bool InputOrder::awaitsPress() const
{
    return std::any_of(read_.begin(), read_.end(), [](const Key& k) { return k.read.press; });
}

bool InputOrder::hasDue() const
{
    return !kept_.empty() && !waitsForKeys(kept_.front());
}

std::vector<std::unique_ptr<QInputMethodEvent>> InputOrder::takeDue()
{
    std::vector<std::unique_ptr<QInputMethodEvent>> due;
    while (hasDue()) {
        due.push_back(std::move(kept_.front().event));
        kept_.pop_front();
    }
    return due;
}

} // namespace form
