#pragma once

#include "desktop/display_causes.h"

namespace desktop {

// Qt has tried every platform it was to try, and none opened the display.
// Says so, naming what each needed, as the system answers it; what Qt and
// the Wayland library said meanwhile follows as detail, then the platforms
// installed. Qt's last words, which advise reinstalling, are left unsaid.
// Only the first call returns, and the program must then end.
void reportFailedStart(const DisplayRequest& request);

} // namespace desktop
