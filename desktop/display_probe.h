#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace desktop {

// The questions the report of a display that cannot be opened asks the
// system itself, rather than reading Qt's words about its attempts.

// The platform plugins Qt can find: in `pluginFolder`, if given, and in
// the platforms folder of each of Qt's plugin paths.
QStringList installedPlatforms(const QString& pluginFolder);
// Whether the X display named (null: the one DISPLAY names) takes a
// connection from this program.
bool xServerReachable(const QByteArray& display);
// Whether a Wayland compositor takes a connection, found as Qt's platform
// finds it. The Wayland library may complain through its log first.
bool compositorReachable();

} // namespace desktop
