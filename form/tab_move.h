#pragma once

class QWidget;

namespace form {

// Moves the keyboard to the next (or previous) control in `window`'s tab
// order, as Tab (Shift+Tab) does, except that whatever an input method is
// composing stays with it, to be finished in the control the move leads
// to: the toolkit's own move makes the input method commit, which hands
// an unfinished accent to the control being left and drops the keys that
// were to finish it. False when no other control takes the keyboard.
bool moveKeepingComposition(QWidget& window, bool forward);

} // namespace form
