#pragma once

#include <memory>

class QEvent;
class QInputMethodEvent;

namespace form {

// A copy of typed input to hand on later: a key press or release (with the
// platform's code and time, by which a key read is told), an input method's
// text, or a context menu asked for. The event itself is gone once its
// delivery ends.
std::unique_ptr<QEvent> copyOf(const QEvent& event);
std::unique_ptr<QInputMethodEvent> copyOf(const QInputMethodEvent& text);

} // namespace form
