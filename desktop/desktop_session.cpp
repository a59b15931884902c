#include "desktop/desktop_session.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace desktop {
namespace {

const char* const busAddress = "DBUS_SESSION_BUS_ADDRESS";

QProcessEnvironment& starting()
{
    static QProcessEnvironment environment;
    return environment;
}

#ifdef Q_OS_UNIX
// A session bus of the user's own, which the library finds by itself
// without an address, as on systems that run one per user login. The test
// is the library's own: the runtime folder's "bus" is a socket, not a link
// to one, and the user owns it. Under a plain su the runtime folder is still
// the other user's; a looser test would leave the library to refuse that
// bus and start one for the display.
bool hasUserBus()
{
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeFolder.isEmpty())
        return false;
    struct stat bus {};
    return lstat(runtimeFolder + "/bus", &bus) == 0 && S_ISSOCK(bus.st_mode) && bus.st_uid == getuid();
}
#endif

} // namespace

void keepOutOfMissingSession()
{
    starting() = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsEmpty(busAddress) && !hasUserBus())
        qputenv(busAddress, "disabled:");
#endif
}

QProcessEnvironment startingEnvironment()
{
    return starting().isEmpty() ? QProcessEnvironment::systemEnvironment() : starting();
}

} // namespace desktop
