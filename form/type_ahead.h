#pragma once

#include <QString>
#include <Qt>
#include <cstddef>
#include <deque>
#include <memory>

class QEvent;
class QWidget;

namespace form {

// Keeps a window's input in the order it was typed around the keystrokes
// that the window synthesizes. A synthesized keystroke waits until the
// handler that asked for it has returned; whatever reaches the window
// meanwhile, typed after the key that asked or typed ahead while the
// program was busy, waits behind it. Then each goes in turn to whatever has
// the focus by then, as it would have had the keystroke been typed.
class TypeAhead {
public:
    explicit TypeAhead(QWidget& window);
    TypeAhead(const TypeAhead&) = delete;
    TypeAhead& operator=(const TypeAhead&) = delete;
    ~TypeAhead();

    // Queues a press and a release of `key`, ahead of all input that comes
    // after the event being handled now.
    void queueKeystroke(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // While something waits, keeps a copy of `event` (a key press or
    // release, an input method's text, or a context menu asked for from the
    // keyboard) to hand on in its turn, and says the event is dealt with. A
    // shortcut query is answered for the control, so that no shortcut runs
    // ahead of its turn either.
    bool hold(QEvent* event);
    // Puts a notice of the window's own behind what waits, to be handed on
    // in its turn; false when nothing waits, so it is due now.
    bool queue(std::unique_ptr<QEvent> notice);
    // While input waits, input that reaches the box or menu the window
    // handed over to directly goes behind it, in its turn.
    bool holdForBox(const QWidget* box, QEvent* event);
    // Keeps a copy of input that came to the window by another way, behind
    // what waits, to hand on soon.
    void take(const QEvent& event);
    // Hands on everything waiting, now.
    void flush();
    // A click waits for keys typed before it: from now on input is kept
    // aside, and goes on, behind what waits, once the click has been
    // delivered.
    void holdBehindClick() { behindClick_ = true; }
    void clickDelivered();
    // A modal box or a menu opens: from now on input waits for it, and
    // once the box is active (the menu shown) goes to it, for as long as it
    // stays open; what it leaves goes on to the window.
    void handOverTo(QWidget* box);
    // Whether the event being handed on now is a synthesized keystroke.
    bool handsOnKeystroke() const;
    // Whether `event` is one this hands on now, from its own queue.
    bool handsOn(const QEvent* event) const { return event == delivering_; }

private:
    class BoxWatch;
    void handOver();
    void scheduleHandOver();
    void scheduleFlush();
    bool waitsForBox() const;

    QWidget& window_;
    std::unique_ptr<BoxWatch> boxWatch_;
    std::deque<std::unique_ptr<QEvent>> waiting_;
    std::deque<std::unique_ptr<QEvent>> behind_; // typed after a click that waits
    bool behindClick_ = false;
    std::size_t insertAt_ = 0;          // where the running handler's keystrokes go
    const QEvent* delivering_ = nullptr; // the one event not to hold
    bool flushing_ = false;
    bool scheduled_ = false;
    bool handingOver_ = false; // the box (menu) is up and takes what waits
    bool handOverScheduled_ = false;
};

} // namespace form
