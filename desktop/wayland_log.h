#pragma once

#include <cstdarg>

namespace desktop {

// The Wayland library complains on standard error, before Qt says
// anything, when it cannot reach the compositor or loses it. As the
// library's log handler, this brings those words to the display report:
// held while the display opens, said as the library says them afterwards.
void takeWaylandLog(const char* format, va_list arguments);

// While the report tries a connection of its own, the library's complaint
// was heard once already and is not said again.
void setWaylandLogQuiet(bool quiet);

} // namespace desktop
