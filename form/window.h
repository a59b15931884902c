#pragma once

#include "form/input_order.h"
#include "form/key_codes.h"
#include "form/out_of_turn.h"
#include "form/records.h"
#include "form/type_ahead.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <deque>
#include <memory>
#include <optional>

class QInputMethodEvent;

namespace controls {
class MenuBar;
}

namespace form {

// A top-level window with a fixed client area below an optional menu bar.
// With key preview on, its key handlers see every key before the focused
// control; a handler swallows a key by setting its code to 0. A window
// without focusable controls gets the keys itself, preview or not. While the
// menu bar has the keyboard, keys go to the bar and not to the handlers.
// Keystrokes the window synthesizes keep their place in what was typed: the
// input that comes after them waits, before the bar or the handlers see it.
// So does text an input method composes, among the keys typed around it.
// Its input comes through the application's input routing (input_routing.h).

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(const WindowRecord& record, QWidget* parent = nullptr);
    ~Window() override;

    QWidget* client() const { return client_; }
    // The window's menu bar, made on first use: a window without commands
    // shows no bar.
    controls::MenuBar* commandBar();
    void setKeyPreview(bool on) { keyPreview_ = on; }
    // Queues a keystroke for the focused control, handled after the running
    // handler returns and before anything typed after the key being handled.
    void sendKeystroke(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // The window whose key handler runs now, if any.
    static Window* handlingKey();
    // A modal box this window opens takes what was typed after the key that
    // opened it, as it would have, had the program kept up; call before it
    // shows. The window keeps the box, closed, until it opens another: keys
    // typed after its closing key may still come to it, from the platform's
    // queue or the input method, and come back here.
    void handInputTo(QWidget* box);

    // The application's input routing hands over each event for this
    // window's controls, for a box or menu it opened, and what it knows of
    // the platform's events for the window; true when the event is dealt with.
    bool routeInput(QWidget* receiver, QEvent* event, bool whileReading);
    bool routeBoxInput(QWidget* receiver, QEvent* event);
    void clicked(QEvent::Type type, const QPoint& at);
    // The window the platform is reading a key for, until the next event.
    static Window* takeReading();

    virtual void Form_Load() {}
    virtual void Form_KeyDown(std::int16_t& keyCode, int shift);
    virtual void Form_KeyPress(std::int16_t& keyAscii);

    // Set by the window's form instance: a close from the title bar unloads.
    std::function<void()> onUserClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Whether `receiver` gets the window's input first: its focused control,
    // or the window itself when no control has the focus.
    bool isFirstStop(const QObject* receiver) const;
    bool filterKey(QKeyEvent* key);
    bool previewKey(QKeyEvent* key);
    // A key from the platform: composed text that was waiting for it goes
    // first, and text waiting only for it follows once it is handled.
    void keyArrived(const QKeyEvent& key);
    // Hands composed text on now, in its turn, to whoever has the focus.
    void handOn(std::unique_ptr<QInputMethodEvent> text);
    void handOnDue();
    void textArrived(const QInputMethodEvent& text);
    void waitForKeystrokes(std::uint64_t readBefore);
    // Hands on a key held out of turn to whoever would have had it now.
    void handOnInTurn(QEvent& event);
    bool fromPlatform(const QEvent* event) const;
    bool comesFromPlatform(const QEvent* event) const;

    QWidget* client_;
    controls::MenuBar* commandBar_ = nullptr;
    bool keyPreview_ = false;
    InputOrder inputOrder_;
    OutOfTurn outOfTurn_{*this, inputOrder_, [this](QEvent& event) { handOnInTurn(event); }};
    TypeAhead typeAhead_{*this};
    QPointer<QWidget> box_; // the box this window opened last
    bool dueScheduled_ = false;
    const QEvent* handingOnText_ = nullptr;
    std::deque<std::uint64_t> clicksRead_; // where reading had got at each press read
    std::optional<std::uint64_t> clickWaits_;
};

} // namespace form
