/*
 * Reads what the program asks of the display from the environment and the command line, and turns
 * a failure to open it into one Spanish sentence. read fills a DisplayRequest before the
 * application object exists, and platformsTried derives from it the platforms Qt will try, in
 * order. cannotOpenDisplay gives each tried platform one cause, based on whether it is installed
 * and whether its X server or Wayland compositor answers the DisplayProbe, then joins the causes
 * into the report. The probe's functions are called only for installed xcb and wayland platforms.
 */
#include "desktop/display_causes.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <cstring>
#include <vector>

namespace desktop {

DisplayRequest DisplayRequest::read(int argc, char** argv)
{
    DisplayRequest request;
    // Environment values come first, and the loop below overwrites them with any command-line
    // option, so the command line wins.
    request.platforms = qgetenv("QT_QPA_PLATFORM");
    // Before the application object exists, recent Qt releases name their
    // default here; older ones leave it to the X11 platform.
    if (const QString qtDefault = QGuiApplication::platformName(); !qtDefault.isEmpty())
        request.qtDefault = qtDefault.toUtf8();
    request.waylandSession = qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    request.pluginFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    // DISPLAY is copied only when set, so an unset variable leaves xDisplay null, which x11Cause
    // reports apart from an empty one.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        request.xDisplay = qgetenv("DISPLAY");
    request.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    request.runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Each option takes the next argument as its value, so the last argument is never read as an
    // option, and ++i consumes the value; "prog -platform" alone is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        const char* option = argv[i];
        // Stepping past one dash makes --display match -display; the && stops at an empty
        // argument's terminator before option[1] is read.
        if (option[0] == '-' && option[1] == '-')
            ++option;
        if (std::strcmp(option, "-platform") == 0) {
            request.platforms = argv[++i];
            request.platformsFromCommandLine = true;
        } else if (std::strcmp(option, "-display") == 0) {
            request.xDisplay = argv[++i];
            request.xDisplayFromCommandLine = true;
        } else if (std::strcmp(option, "-platformpluginpath") == 0) {
            request.pluginFolder = QString::fromLocal8Bit(argv[++i]);
        }
    }
    return request;
}

namespace {

// The platforms of a list such as "wayland;xcb:option", as Qt names them.
QStringList platformNames(const QByteArray& list)
{
    // Takes each entry's text before its first colon, lowercased, dropping empty entries and
    // repeats; "Wayland;xcb:foo;;wayland" gives wayland, xcb.
    QStringList names;
    for (const QByteArray& entry : list.split(';')) {
        const QString name = QString::fromUtf8(entry.split(':').first()).toLower();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

QStringList DisplayRequest::platformsTried() const
{
    // Only Qt's own choice gets Wayland added: with qtDefault "xcb" in a Wayland session the
    // result is wayland, xcb, and outside one just xcb.
    if (!platforms.isEmpty())
        return platformNames(platforms);
    QStringList tried = platformNames(qtDefault);
    if (waylandSession && !tried.contains(QLatin1String("wayland")))
        tried.prepend(QStringLiteral("wayland"));
    return tried;
}

namespace {

// What went wrong with one platform, and what the user can do about it.
struct Cause {
    QString what;
    QString advice;
};

Cause noSuchPlatform(const QString& name, const DisplayRequest& request)
{
    const QString what = QStringLiteral("no existe la plataforma «%1»").arg(name);
    // Advice is given only when the user named this platform; one from Qt's default or the Wayland
    // session leaves nothing to check.
    if (!platformNames(request.platforms).contains(name))
        return {what, {}};
    if (request.platformsFromCommandLine)
        return {what, QStringLiteral("compruebe la opción -platform")};
    return {what, QStringLiteral("compruebe la variable QT_QPA_PLATFORM")};
}

Cause platformDidNotStart(const QString& name)
{
    return {QStringLiteral("la plataforma «%1» está instalada, pero no se ha podido cargar ni iniciar").arg(name), {}};
}

Cause x11Cause(const DisplayRequest& request, const DisplayProbe& probe)
{
    // Only a display that refuses this program says the display is to blame
    // rather than Qt's platform.
    if (probe.xServerReachable())
        return platformDidNotStart(QStringLiteral("xcb"));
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

Cause waylandCause(const QString& platform, const DisplayRequest& request, const DisplayProbe& probe)
{
    if (probe.compositorReachable())
        return platformDidNotStart(platform);
    const QString& name = request.waylandDisplay;
    const QString& runtimeFolder = request.runtimeFolder;
    // An absolute WAYLAND_DISPLAY is used as a path as it is, so only a relative or missing name
    // needs XDG_RUNTIME_DIR, which must itself be absolute.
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
    // An empty name means wayland-0 inside the runtime folder, so the message names that.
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

QString cannotOpenDisplay(const DisplayRequest& request, const DisplayProbe& probe)
{
    const QStringList tried = request.platformsTried();
    std::vector<Cause> causes;
    // One cause per tried platform in the same order, so causes[i] below belongs to tried[i];
    // names beginning with wayland all get the compositor check.
    for (const QString& platform : tried) {
        if (!probe.installedPlatforms.contains(platform, Qt::CaseInsensitive))
            causes.push_back(noSuchPlatform(platform, request));
        else if (platform == QLatin1String("xcb"))
            causes.push_back(x11Cause(request, probe));
        else if (platform.startsWith(QLatin1String("wayland")))
            causes.push_back(waylandCause(platform, request, probe));
        else
            causes.push_back(platformDidNotStart(platform));
    }
    // Reached only when nothing was tried, as when the named list holds only empty entries, such
    // as ";".
    if (causes.empty())
        return QStringLiteral("no se puede abrir la pantalla.");
    // The semicolon before the advice is added only when there is advice.
    if (causes.size() == 1) {
        const Cause& cause = causes.front();
        return QStringLiteral("no se puede abrir la pantalla: %1%2%3.")
            .arg(cause.what, cause.advice.isEmpty() ? QString() : QStringLiteral("; "), cause.advice);
    }
    QStringList each;
    // Each part is prefixed with its platform and has its advice in parentheses, and the parts are
    // joined by semicolons into one sentence.
    for (qsizetype i = 0; i < tried.size(); ++i) {
        const Cause& cause = causes[size_t(i)];
        each << QStringLiteral("con «%1», %2%3").arg(tried[i], cause.what,
                                                     cause.advice.isEmpty() ? QString()
                                                                            : QStringLiteral(" (%1)").arg(cause.advice));
    }
    return QStringLiteral("no se puede abrir la pantalla con ninguna de las plataformas probadas: %1.")
        .arg(each.join(QStringLiteral("; ")));
}

} // namespace desktop
