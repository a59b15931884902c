#pragma once

#include "form/x11_keys.h"

#include <QtGlobal>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QInputMethodEvent;
class QKeyEvent;

namespace form {

// Puts the text an input method composes back among the keys typed around
// it. The platform reads keys ahead of handing them on: it queues each key
// it reads, while an input method that composes a letter from several keys
// (a dead key and a vowel) sends the letter to the focused control at once,
// as the platform reads its last key. Keys typed before it, still queued,
// would come after it. So the window notes each key as the platform reads
// it; a letter composed meanwhile waits until every key read before it has
// arrived, or has been taken by the input method (which a later key's
// arrival shows), and then goes in its turn.
class InputOrder {
public:
    InputOrder();
    InputOrder(const InputOrder&) = delete;
    InputOrder& operator=(const InputOrder&) = delete;
    ~InputOrder();

    // The platform is about to handle this key, read for the window.
    void keyRead(const ReadKey& key);
    // Text that an input method sent while the platform handled a key: true
    // when it waits for keys read before it, and a copy is kept.
    bool keep(const QInputMethodEvent& text);
    // A key the platform read has arrived: the texts that go before it, in
    // order, to be handed on first, and whether the input method took a key
    // press read before it.
    struct Arrival {
        std::vector<std::unique_ptr<QInputMethodEvent>> textBefore;
        bool pressTaken = false;
    };
    Arrival keyArrived(const QKeyEvent& key);
    // The kept texts that no longer wait for any key, in order.
    std::vector<std::unique_ptr<QInputMethodEvent>> takeDue();
    bool hasDue() const;
    // Where a key still awaited was read among the others; none for a key
    // not read for this window, or already passed over.
    std::optional<std::uint64_t> orderOf(const QKeyEvent& key) const;
    // Whether a key read before `order` is still awaited: it may be taken
    // by the input method, or still with it.
    bool awaitsBefore(std::uint64_t order) const { return !read_.empty() && read_.front().order < order; }
    // The first key press still awaited that `skip` does not rule out.
    std::optional<std::uint64_t> firstPressAwaited(const std::function<bool(std::uint64_t)>& skip) const;
    // Whether a key read has neither arrived nor been passed over yet: it
    // is still on its way, or with the input method.
    bool awaitsKeys() const { return !read_.empty(); }
    // Whether a key press read has neither arrived nor been passed over:
    // with an input method that answers later, it may be composing with it.
    bool awaitsPress() const;
    // Where reading has got to: keys read from now on come after it.
    std::uint64_t readSoFar() const { return next_; }
    // Whether a key was pressed, and read, at or after `from`.
    bool pressReadSince(std::uint64_t from) const { return pressesRead_ > from; }
    // Whether a key released before `readBefore` has not arrived yet. A
    // press the input method took never arrives; its release always does.
    bool awaitsKeystrokes(std::uint64_t readBefore) const;

private:
    struct Key {
        std::uint64_t order;
        ReadKey read;
    };
    struct Text {
        std::uint64_t order;
        std::unique_ptr<QInputMethodEvent> event;
    };
    bool waitsForKeys(const Text& text) const;
    std::deque<Key>::const_iterator find(const QKeyEvent& key) const;

    std::deque<Key> read_; // read, and neither arrived nor passed over yet
    std::deque<Text> kept_;
    std::uint64_t next_ = 0;
    std::uint64_t pressesRead_ = 0; // one past the last press read
};

} // namespace form
