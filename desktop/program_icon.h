#pragma once

#include <QIcon>
#include <functional>

namespace desktop {

// The program's icon, made by `make` on another thread while the first
// window is being built, so that reading its image files does not hold up
// the start. The icon is the application's before any window shows, because
// window managers read a window's icon when it maps.
void setProgramIcon(std::function<QIcon()> make);

// Waits for the icon setProgramIcon() started, if any, and gives it to the
// application; the form instances call it before showing a window.
void applyProgramIcon();

} // namespace desktop
