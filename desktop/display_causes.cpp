#include "desktop/display_causes.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <QStringList>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace desktop {

DisplayRequest DisplayRequest::read(int argc, char** argv)
{
    DisplayRequest request;
    request.platforms = qgetenv("QT_QPA_PLATFORM");
    if (qEnvironmentVariableIsSet("DISPLAY"))
        request.xDisplay = qgetenv("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        const char* option = argv[i];
        if (option[0] == '-' && option[1] == '-')
            ++option;
        if (std::strcmp(option, "-platform") == 0) {
            request.platforms = argv[i + 1];
            request.platformsFromCommandLine = true;
        } else if (std::strcmp(option, "-display") == 0) {
            request.xDisplay = argv[i + 1];
            request.xDisplayFromCommandLine = true;
        }
    }
    return request;
}

bool DisplayRequest::mayTryWayland() const
{
    return platforms.contains("wayland") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

namespace {

// What went wrong with one platform, and what the user can do about it.
struct Cause {
    QString what;
    QString advice;
};

QByteArrayList platformNames(const QByteArray& list)
{
    QByteArrayList names;
    for (const QByteArray& entry : list.split(';'))
        if (!entry.isEmpty())
            names << entry.split(':').first().toLower();
    return names;
}

Cause noSuchPlatform(const QString& name, const DisplayRequest& request)
{
    const QString what = QStringLiteral("no existe la plataforma «%1»").arg(name);
    if (!platformNames(request.platforms).contains(name.toUtf8()))
        return {what, {}};
    if (request.platformsFromCommandLine)
        return {what, QStringLiteral("compruebe la opción -platform")};
    return {what, QStringLiteral("compruebe la variable QT_QPA_PLATFORM")};
}

Cause platformDidNotStart(const QString& name)
{
    return {QStringLiteral("la plataforma «%1» está instalada, pero no se ha podido cargar ni iniciar").arg(name), {}};
}

Cause x11Cause(const DisplayRequest& request)
{
#if QT_CONFIG(xcb)
    // Tried again here: only a display that refuses this program says the
    // display is to blame rather than Qt's platform.
    const char* display = request.xDisplay.isNull() ? nullptr : request.xDisplay.constData();
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reachable = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (reachable)
        return platformDidNotStart(QStringLiteral("xcb"));
#endif
    const QString desktopAdvice =
        QStringLiteral("arranque el programa desde el escritorio o defina DISPLAY, por ejemplo DISPLAY=:0");
    if (request.xDisplay.isNull())
        return {QStringLiteral("la variable DISPLAY no está definida"), desktopAdvice};
    if (request.xDisplay.isEmpty())
        return {QStringLiteral("la variable DISPLAY está vacía"), desktopAdvice};
    const QString name = QString::fromLocal8Bit(request.xDisplay);
    if (request.xDisplayFromCommandLine)
        return {QStringLiteral("no hay ninguna pantalla «%1» en marcha o no deja entrar a este usuario").arg(name),
                QStringLiteral("compruebe la opción -display")};
    return {QStringLiteral("no hay ninguna pantalla «%1» en marcha (DISPLAY=%1) o no deja entrar a este usuario")
                .arg(name),
            QStringLiteral("compruebe la variable DISPLAY")};
}

Cause waylandCause(const QString& platform, const std::function<bool()>& compositorReachable)
{
    if (compositorReachable())
        return platformDidNotStart(platform);
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool absolute = name.startsWith(QLatin1Char('/'));
    if (!absolute && runtimeFolder.isEmpty())
        return {QStringLiteral("la variable XDG_RUNTIME_DIR no está definida, y sin ella no se encuentra el "
                               "compositor Wayland"),
                QStringLiteral("arranque el programa desde el escritorio o defina XDG_RUNTIME_DIR")};
    if (!absolute && !runtimeFolder.startsWith(QLatin1Char('/')))
        return {QStringLiteral("la variable XDG_RUNTIME_DIR («%1») no es una ruta completa, y sin ella no se "
                               "encuentra el compositor Wayland")
                    .arg(runtimeFolder),
                QStringLiteral("compruebe la variable XDG_RUNTIME_DIR")};
    const QString advice = QStringLiteral("compruebe la variable WAYLAND_DISPLAY");
    if (name.isEmpty())
        return {QStringLiteral("no hay ningún compositor Wayland en «wayland-0», el que se busca en %1 cuando la "
                               "variable WAYLAND_DISPLAY no está definida")
                    .arg(runtimeFolder),
                advice};
    if (absolute)
        return {QStringLiteral("no hay ningún compositor Wayland en «%1» (WAYLAND_DISPLAY=%1)").arg(name), advice};
    return {QStringLiteral("no hay ningún compositor Wayland en «%1» (WAYLAND_DISPLAY=%1, en %2)")
                .arg(name, runtimeFolder),
            advice};
}

} // namespace

QString cannotOpenDisplay(const std::vector<PlatformTried>& tried, const DisplayRequest& request,
                          const std::function<bool()>& compositorReachable)
{
    std::vector<Cause> causes;
    for (const PlatformTried& platform : tried) {
        if (!platform.found)
            causes.push_back(noSuchPlatform(platform.name, request));
        else if (platform.name == QLatin1String("xcb"))
            causes.push_back(x11Cause(request));
        else if (platform.name.startsWith(QLatin1String("wayland")))
            causes.push_back(waylandCause(platform.name, compositorReachable));
        else
            causes.push_back(platformDidNotStart(platform.name));
    }
    if (causes.empty())
        return QStringLiteral("no se puede abrir la pantalla.");
    if (causes.size() == 1) {
        const Cause& cause = causes.front();
        return QStringLiteral("no se puede abrir la pantalla: %1%2%3.")
            .arg(cause.what, cause.advice.isEmpty() ? QString() : QStringLiteral("; "), cause.advice);
    }
    QStringList each;
    for (size_t i = 0; i < causes.size(); ++i)
        each << QStringLiteral("con «%1», %2%3").arg(tried[i].name, causes[i].what,
                                                     causes[i].advice.isEmpty()
                                                         ? QString()
                                                         : QStringLiteral(" (%1)").arg(causes[i].advice));
    return QStringLiteral("no se puede abrir la pantalla con ninguna de las plataformas probadas: %1.")
        .arg(each.join(QStringLiteral("; ")));
}

} // namespace desktop
