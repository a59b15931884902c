#pragma once

class QPoint;
class QWidget;

namespace form {

// Moves the keyboard to the next (or previous) control in `window`'s tab
// order, as Tab (Shift+Tab) does, except that whatever an input method is
// composing stays with it, to be finished in the control the move leads
// to: the toolkit's own move makes the input method commit, which hands
// an unfinished accent to the control being left and drops the keys that
// were to finish it. False when no other control takes the keyboard.
bool moveKeepingComposition(QWidget& window, bool forward);

// Gives the keyboard to the control that a click at `at` (in `window`'s
// coordinates) gives it to, before the click arrives, the same way leaving
// whatever an input method is composing with it. The click then finds the
// keyboard already there. False when the click gives it to nothing.
bool clickKeepingComposition(QWidget& window, const QPoint& at);

} // namespace form
