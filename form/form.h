#pragma once

#include "form/window.h"

#include <functional>

namespace form {

// The one instance of a window class. It exists for the whole run; its
// window exists only while it is open. Showing a closed instance builds the
// window afresh from its layout and runs its Form_Load.
//
// The program ends once no window is open and no handler is running, so a
// handler may close the last window and open another before it returns.
class FormBase {
public:
    explicit FormBase(std::function<Window*()> build);
    virtual ~FormBase();
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

    bool isOpen() const { return window_ != nullptr; }
    // Builds the window, if closed, and runs its Form_Load, without showing it.
    void load();
    void show();
    // Closed at once; the widgets go when the running handler has returned.
    void unload();
    void setEnabled(bool enabled);

    static int openCount();
    // Unloads every window and leaves the event loop with status 0.
    static void endProgram();

protected:
    Window* window_ = nullptr;

private:
    std::function<Window*()> build_;
};

template <class W>
class Form : public FormBase {
public:
    Form() : FormBase([] { return new W; }) {}
    W* window() const { return static_cast<W*>(window_); }
    W* operator->() const { return window(); }
};

} // namespace form
