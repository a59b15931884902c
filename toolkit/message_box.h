#pragma once

#include <QString>

namespace toolkit {

// The title of every message box shown without one of its own.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// A modal message box: the prompt, an OK button only, no icon, the
// application title, and wide enough for the whole title in a title bar.
// Returns when the player closes it.
void messageBox(const QString& prompt);

} // namespace toolkit
