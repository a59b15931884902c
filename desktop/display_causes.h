#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace desktop {

// The platforms Qt is asked for and the X display it is told to use, as Qt
// reads them: the command line first, then the environment.
struct DisplayRequest {
    QByteArray platforms; // -platform, else QT_QPA_PLATFORM; empty: Qt's own choice
    bool platformsFromCommandLine = false;
    QByteArray xDisplay; // -display, else DISPLAY; null when neither is given
    bool xDisplayFromCommandLine = false;

    static DisplayRequest read(int argc, char** argv);
    // Qt tries Wayland when asked to, or in a Wayland session.
    bool mayTryWayland() const;
};

// One platform Qt tried to start: whether Qt found it among its plugins.
struct PlatformTried {
    QString name;
    bool found = false;
};

// The first line of the report when no platform Qt tried could open the
// display: for each, in Spanish, what went wrong and what the user can do.
// Each platform found is tried once more to tell a display or compositor
// that cannot be reached from a platform that does not start;
// `compositorReachable` tries the Wayland compositor, where the program can.
QString cannotOpenDisplay(const std::vector<PlatformTried>& tried, const DisplayRequest& request,
                          const std::function<bool()>& compositorReachable);

} // namespace desktop
