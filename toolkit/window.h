#pragma once

#include "toolkit/records.h"
#include "toolkit/type_ahead.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>

namespace toolkit {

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
class MenuBar;

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(const WindowRecord& record, QWidget* parent = nullptr);
    ~Window() override;

    QWidget* client() const { return client_; }
    // The window's menu bar, made on first use: a window without commands
    // shows no bar.
    MenuBar* commandBar();
    void setKeyPreview(bool on) { keyPreview_ = on; }
    // Queues a keystroke for the focused control, handled after the running
    // handler returns and before anything typed after the key being handled.
    void sendKeystroke(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    virtual void Form_Load() {}
    virtual void Form_KeyDown(std::int16_t& keyCode, int shift);
    virtual void Form_KeyPress(std::int16_t& keyAscii);

    // Set by the window's form instance: a close from the title bar unloads.
    std::function<void()> onUserClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class KeyPreview;
    friend class KeyPreview;
    // Whether `receiver` gets the window's input first: its focused control,
    // or the window itself when no control has the focus.
    bool isFirstStop(const QObject* receiver) const;
    bool filterKey(QObject* receiver, QKeyEvent* key);
    bool previewKey(QKeyEvent* key);

    QWidget* client_;
    MenuBar* commandBar_ = nullptr;
    KeyPreview* keyFilter_;
    bool keyPreview_ = false;
    TypeAhead typeAhead_{*this};
};

} // namespace toolkit
