#pragma once

#include "form/input_order.h"
#include "form/records.h"
#include "form/type_ahead.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>

class QInputMethodEvent;

namespace controls {
class MenuBar;
}

namespace form {

// Shift state bits passed to Form_KeyDown.
enum ShiftState { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// Key codes handed to Form_KeyDown; character codes to Form_KeyPress.
enum KeyCode : std::int16_t {
    KeyReturn = 13,
    KeyEscape = 27,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
};

// A top-level window with a fixed client area below an optional menu bar.
// With key preview on, its key handlers see every key before the focused
// control; a handler swallows a key by setting its code to 0. A window
// without focusable controls gets the keys itself, preview or not. While the
// menu bar has the keyboard, keys go to the bar and not to the handlers.
// Keystrokes the window synthesizes keep their place in what was typed: the
// input that comes after them waits, before the bar or the handlers see it.
// So does text an input method composes, among the keys typed around it.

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
    // A modal box this window opens takes what was typed after the key that
    // opened it, as it would have, had the program kept up.
    void handInputTo(QWidget* box);

    virtual void Form_Load() {}
    virtual void Form_KeyDown(std::int16_t& keyCode, int shift);
    virtual void Form_KeyPress(std::int16_t& keyAscii);

    // Set by the window's form instance: a close from the title bar unloads.
    std::function<void()> onUserClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    class KeyPreview;
    friend class KeyPreview;
    // Whether `receiver` gets the window's input first: its focused control,
    // or the window itself when no control has the focus.
    bool isFirstStop(const QObject* receiver) const;
    bool filterKey(QObject* receiver, QKeyEvent* key);
    bool previewKey(QKeyEvent* key);
    // A key from the platform: composed text that was waiting for it goes
    // first, and text waiting only for it follows once it is handled.
    void keyArrived(const QKeyEvent& key);
    // Hands composed text on now, in its turn, to whoever has the focus.
    void handOn(std::unique_ptr<QInputMethodEvent> text);
    void handOnDue();
    void textArrived(const QInputMethodEvent& text);

    QWidget* client_;
    controls::MenuBar* commandBar_ = nullptr;
    KeyPreview* keyFilter_;
    bool keyPreview_ = false;
    InputOrder inputOrder_;
    TypeAhead typeAhead_{*this};
    bool dueScheduled_ = false;
};

} // namespace form
