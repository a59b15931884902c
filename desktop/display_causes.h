#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace desktop {

// What the program asks of the display, read as Qt reads it: the command
// line first, then the environment. Read before the application object
// exists.
struct DisplayRequest {
    QByteArray platforms; // -platform, else QT_QPA_PLATFORM; empty: Qt's own choice
    bool platformsFromCommandLine = false;
    QByteArray qtDefault = "xcb"; // the platform Qt takes when none is named
    bool waylandSession = false;  // XDG_SESSION_TYPE=wayland, or WAYLAND_DISPLAY set
    QString pluginFolder;         // -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH
    QByteArray xDisplay;          // -display, else DISPLAY; null when neither is given
    bool xDisplayFromCommandLine = false;
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString runtimeFolder;  // XDG_RUNTIME_DIR

    static DisplayRequest read(int argc, char** argv);
    // The platforms Qt tries, in order: those named, or, in a Wayland
    // session, Wayland before its default.
    QStringList platformsTried() const;
};

// What the report needs to know of the system. The program asks the system
// itself (display_probe.h); a test answers in its place.
struct DisplayProbe {
    QStringList installedPlatforms;
    std::function<bool()> xServerReachable;    // the requested X display
    std::function<bool()> compositorReachable; // the Wayland compositor
};

// The first line of the report when no platform Qt tried could open the
// display: for each, in Spanish, what went wrong and what the user can do.
// A platform that is installed is blamed only when its display or
// compositor takes a connection from this program.
QString cannotOpenDisplay(const DisplayRequest& request, const DisplayProbe& probe);

} // namespace desktop
