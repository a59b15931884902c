#pragma once

#include <QString>

namespace desktop {

// The program's name as the player reads it: the title of every message
// box shown without one of its own, and the name on its error reports.
QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace desktop
