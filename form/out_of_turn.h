#pragma once

#include <QtGlobal>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QEvent;
class QObject;

namespace form {

class InputOrder;

// Puts back in turn the keys an input method hands on ahead of keys read
// before them. An input method that answers later (ibus) is asked about
// each key as the platform reads it, and the toolkit hands the key on once
// the answer comes; but a key the method has answered by the time it was
// asked goes on at once, ahead of earlier keys whose answers are on their
// way. The answers come in the order asked, and the toolkit takes each in
// as it comes. So a key that arrives while keys read before it are still
// awaited is held, with the input that comes after it, until the answers
// given before its own have been taken in and the keys they let through
// have come; those that have not come by then, the method took.
class OutOfTurn {
public:
    OutOfTurn(QObject& window, const InputOrder& order, std::function<void(QEvent&)> handOn);
    OutOfTurn(const OutOfTurn&) = delete;
    OutOfTurn& operator=(const OutOfTurn&) = delete;
    ~OutOfTurn();

    // Sees every event the application delivers, to tell a key an input
    // method lets through as it answers from one the platform hands on.
    static void notice(const QObject& receiver, const QEvent& event);
    // Keeps a copy of `event`, input for the window or a box it opened,
    // while it is out of turn, and says it is dealt with. Only input that
    // comes `fromPlatform` can be: what the window hands on again from its
    // own queues went past here as it came.
    bool hold(QEvent* event, bool fromPlatform);
    // Whether `event` is a key held that goes on now, in its turn.
    bool handsOn(const QEvent* event) const { return event == handingOn_; }

private:
    // What is held goes on in the order its keys were read.
    struct Held {
        std::uint64_t seq;   // when it was held
        std::uint64_t place; // where its key was read
        bool key;
        std::unique_ptr<QEvent> event;
    };
    bool outOfTurn(std::optional<std::uint64_t> order) const;
    bool holdText(QEvent* text, bool fromPlatform);
    std::optional<std::uint64_t> firstHeldKey() const;
    bool holdMenu(QEvent* menu, bool fromPlatform);
    void settleMenu(std::optional<std::uint64_t> heldAt);
    void keep(const QEvent& event, std::uint64_t place, bool key);
    void handOn(std::unique_ptr<QEvent> event);
    void scheduleCatchUp();
    void catchUp(std::uint64_t upTo);

    QObject& window_;
    const InputOrder& order_;
    std::function<void(QEvent&)> handOn_;
    std::deque<Held> held_;
    // A context menu asked for from the keyboard comes just ahead of the
    // key that asked for it, and goes where that key goes.
    std::unique_ptr<QEvent> menu_;
    std::uint64_t seq_ = 0;
    bool catchUpScheduled_ = false;
    const QEvent* handingOn_ = nullptr;
};

} // namespace form
