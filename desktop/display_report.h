#pragma once

#include <QString>

namespace desktop {

// Says what failed, in Spanish, on standard error, under the program's
// name: "VASTRELO: error: …".
void printError(const QString& message);

// Qt ends the program by itself when it cannot open the display or loses
// it, with English messages or none at all (the user's logging rules may
// silence them). Called before the application object exists, with the
// program's command line, this makes both end with status 1 and a Spanish
// report on standard error first that names what failed, found by asking
// the system rather than Qt; the messages Qt and the Wayland library gave on
// the way follow as indented detail, unless the user silenced them, and then
// the platforms installed.
void reportDisplayFailures(int argc, char** argv);
// Called once the application object exists: the display is open, and its
// loss is watched from now on.
void displayOpened();

} // namespace desktop
