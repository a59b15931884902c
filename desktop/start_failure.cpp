/*
 * Writes the failed-start report. It claims the last report, takes the held messages and asks the
 * system which platforms exist and which displays answer. It prints the error, then the held
 * detail, then the installed platforms.
 */
#include "desktop/start_failure.h"

#include "desktop/display_probe.h"
#include "desktop/error_report.h"
#include "desktop/held_messages.h"
#include "desktop/wayland_log.h"

#include <cstdio>

namespace desktop {

void reportFailedStart(const DisplayRequest& request)
{
    // Any later caller blocks here for ever, so only the first takes the held messages.
    beginLastReport();
    const std::vector<LoggedMessage> held = takeHeldMessages();
    const QByteArray& xDisplay = request.xDisplay;
    const DisplayProbe probe{installedPlatforms(request.pluginFolder),
                             [&xDisplay] { return xServerReachable(xDisplay); },
                             [] {
                                 // The library's complaint about this second attempt is already
                                 // among the held messages.
                                 setWaylandLogQuiet(true);
                                 const bool reachable = compositorReachable();
                                 setWaylandLogQuiet(false);
                                 return reachable;
                             }};
    printError(cannotOpenDisplay(request, probe));
    for (const LoggedMessage& message : held)
        printDetail(message);
    if (!probe.installedPlatforms.isEmpty())
        printDetail({QtInfoMsg, {},
                     QStringLiteral("plataformas disponibles: %1").arg(probe.installedPlatforms.join(QStringLiteral(", "))),
                     false});
    // The program ends next, so the report must reach standard error first.
    std::fflush(stderr);
}

} // namespace desktop
