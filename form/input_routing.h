#pragma once

namespace form {

// Input reaches the form windows through one filter on the application,
// which hands each key, text, context menu and click to the window it
// concerns before any control sees it: the window's own controls, a box
// the window opened and that is not yet active or has just closed, or a
// menu one of its controls opened. Installed once, at start-up.
void installInputRouting();

} // namespace form
