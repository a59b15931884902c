#pragma once

#include "desktop/logged_message.h"

#include <vector>

namespace desktop {

// What Qt and the Wayland library say while the display opens is held
// back: if the display cannot be opened, it is the detail under the
// report; once it is open, it is said as it would have been.

// From now until the display opens, or the report of a failed start takes
// what was held.
void holdMessages();
// Keeps the message while the display is opening; false once it is open,
// when the message is for saying now.
bool holdWhileOpening(LoggedMessage message);
bool displayOpening();
// What was held, for the report of a failed start.
std::vector<LoggedMessage> takeHeldMessages();
// The display is open: nothing is held any more, and what was held is said,
// Qt's messages through `qtHandler`.
void replayHeldMessages(QtMessageHandler qtHandler);

} // namespace desktop
