#pragma once

#include <QString>

namespace toolkit {

// The toolkit's standard error report: says what failed, in Spanish, on
// standard error and in a message box where there is a screen to show it,
// then ends the program with status 1.
[[noreturn]] void fatalError(const QString& message);

// Qt ends the program by itself when it cannot open the display or loses
// it, with English messages (and, for a lost one, through exit handlers that
// run after Qt's globals are gone). Called before the application object
// exists, this makes both end with status 1 and a Spanish report on
// standard error first, Qt's own messages following as detail.
void reportDisplayFailures();
// Called once the application object exists: the display is open.
void displayOpened();

} // namespace toolkit
