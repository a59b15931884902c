#pragma once

#include "desktop/logged_message.h"

#include <QString>

namespace desktop {

// Says what failed, in Spanish, on standard error, under the program's
// name: "VASTRELO: error: …".
void printError(const QString& message);

// Detail under a report: the words of Qt or of the Wayland library,
// indented, one line each.
void printDetail(const LoggedMessage& message);

// Called before a report after which the program ends. Qt's threads may
// each find the display gone: the first to call this goes on to report,
// and the others wait here for ever, so none returns into Qt while the
// program ends.
void beginLastReport();

} // namespace desktop
