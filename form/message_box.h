#pragma once

#include <QString>

namespace form {

// A modal message box: the prompt, an OK button only, no icon, the
// application title, and wide enough for the whole title in a title bar.
// Returns when the player closes it.
void messageBox(const QString& prompt);

} // namespace form
