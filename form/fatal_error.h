#pragma once

#include <QString>

namespace form {

// The form layer's standard error report: says what failed, in Spanish, on
// standard error and in a message box where there is a screen to show it,
// then ends the program with status 1, the way the program chose.
[[noreturn]] void fatalError(const QString& message);

// How the program ends after a fatal error, given once by the program
// itself (app/): the form layer reports, and leaves ending to the program.
// `end` must not return.
void setFatalErrorEnding(void (*end)(int status));

} // namespace form
