#pragma once

#include <Qt>
#include <cstdint>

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

// The classic code of a toolkit key, or 0 for a key that has none.
std::int16_t keyCodeOf(int key);
// The classic shift state of the toolkit's modifiers.
int shiftOf(Qt::KeyboardModifiers modifiers);

} // namespace form
