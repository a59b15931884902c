#pragma once

#include <QPalette>

namespace form {

// The light palette both windows were designed on. A window's client area
// carries it, so every control built into it draws the same colours whatever
// the desktop theme; the menu bar and message boxes, outside the client
// area, keep following the theme. Every role is set in every colour group,
// so nothing of the theme's palette shows through.
QPalette classicPalette();

} // namespace form
