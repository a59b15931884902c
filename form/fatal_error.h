#pragma once

#include <QString>

namespace form {

// The form layer's standard error report: says what failed, in Spanish, on
// standard error and in a message box where there is a screen to show it,
// then ends the program with status 1.
[[noreturn]] void fatalError(const QString& message);

} // namespace form
