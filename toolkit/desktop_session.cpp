#include "toolkit/desktop_session.h"

#include <QFileInfo>

namespace toolkit {
namespace {

const char* const busAddress = "DBUS_SESSION_BUS_ADDRESS";

QProcessEnvironment& starting()
{
    static QProcessEnvironment environment;
    return environment;
}

// A session bus of the user's own, which the library finds by itself
// without an address, as on systems that run one per user login.
bool hasUserBus()
{
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeFolder.isEmpty() && QFileInfo(runtimeFolder + QStringLiteral("/bus")).exists();
}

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

} // namespace toolkit
