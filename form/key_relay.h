#pragma once

namespace form {

// Keys the X server sends while no window of the program can take them: no
// window has the focus (a box has just closed and the crossword is not yet
// in front again), the one that has it is blocked by a modal box that has
// not got the focus yet, or the keys were sent to a box's window that is
// gone, as the player typed on while the box closed. The toolkit would drop
// them. They are kept as
// they came and sent back through the X server to the window that has the
// focus once one can take them; keys read meanwhile queue behind them, so
// all come in the order typed. Installed once, at start-up; nothing to do
// off X11.
void installKeyRelay();

} // namespace form
