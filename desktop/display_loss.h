#pragma once

#include "desktop/display_causes.h"
#include "desktop/logged_message.h"

namespace desktop {

// Qt ends the program by itself when it loses the display, with English
// messages or none at all. The connections Qt made are watched here, so
// that the loss can be told in Spanish first.

// Called once the application object exists, with what was asked of the
// display: the connections to watch, and the display's name for the
// report. Once the program ends by its own choice, the connections go with
// the application object and nothing is watched any more.
void watchDisplay(const DisplayRequest& request);
// Whether a watched connection has broken.
bool displayLost();
// Says that the display is lost, with the message that came with the loss,
// if any, as detail. Only the first call returns, and the program must
// then end.
void reportDisplayLost(const LoggedMessage* why);

} // namespace desktop
