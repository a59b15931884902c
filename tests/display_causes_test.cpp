/*
 * Checks that desktop::cannotOpenDisplay turns a DisplayRequest and a DisplayProbe into the
 * expected report, and that DisplayRequest::read builds a request from the command line and
 * environment as Qt would. Each probe is built from a row's Answers: the installed platform list
 * plus two lambdas that stand for connecting to the X server and to the Wayland compositor, so no
 * real display is touched. Rows follow Qt Test's pairing of a _data slot with its test, fetched by
 * column name. The reading test changes the process environment, so it first unsets every variable
 * it reads.
 */
#include "desktop/display_causes.h"

#include <QTest>

using desktop::DisplayProbe;
using desktop::DisplayRequest;

namespace {

// What the system answers in one case: which platforms are installed, and
// whether the X server and the Wayland compositor take a connection.
struct Answers {
    // All three platforms are installed by default, so a row fails on the display rather than on a
    // missing platform unless it narrows the list, as xcbOnly does.
    QStringList installed{"xcb", "wayland", "offscreen"};
    bool xServer = false;
    bool compositor = false;
};

} // namespace
// Both types must be registered with the meta-type system before QTest::addColumn and QFETCH can
// carry them through QVariant; each must be default-constructible and copyable.
Q_DECLARE_METATYPE(DisplayRequest)
Q_DECLARE_METATYPE(Answers)

// The report's first line, from the request and what the system answers.
class DisplayCausesTest : public QObject {
    Q_OBJECT
private slots:
    void reportNamesWhatFailed_data();
    void reportNamesWhatFailed();
    void onlyWhatMattersIsAsked();
    void requestReadAsQtReadsIt_data();
    void requestReadAsQtReadsIt();
};

void DisplayCausesTest::reportNamesWhatFailed_data()
{
    // Column order must match the order of the << values in every newRow, and the QFETCH names
    // must match these column names.
    QTest::addColumn<DisplayRequest>("request");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("report");

    // The shared opening for single-platform reports; when more than one platform is tried, the
    // report opens with a different sentence.
    const QString cannot = QStringLiteral("no se puede abrir la pantalla: ");
    const QString noDisplay = QStringLiteral("la variable DISPLAY no está definida");
    const QString fromDesktop =
        QStringLiteral("arranque el programa desde el escritorio o defina DISPLAY, por ejemplo DISPLAY=:0");
    const QString noRuntime = QStringLiteral(
        "la variable XDG_RUNTIME_DIR no está definida, y sin ella no se encuentra el compositor Wayland");

    // Each later request copies this one or another and changes one field, so neighbouring rows
    // differ in one respect.
    DisplayRequest qtChoice; // nothing named, DISPLAY unset
    DisplayRequest named = qtChoice;
    named.platforms = "nosuchplatform";
    DisplayRequest onCommandLine = named;
    onCommandLine.platformsFromCommandLine = true;
    DisplayRequest x11 = qtChoice;
    x11.xDisplay = ":99";
    DisplayRequest x11OnCommandLine = x11;
    x11OnCommandLine.xDisplayFromCommandLine = true;
    DisplayRequest emptyDisplay = qtChoice;
    // Assigning "" makes xDisplay empty but not null; this is what separates the "DISPLAY empty"
    // row from "DISPLAY not set".
    emptyDisplay.xDisplay = "";
    // Copies x11, so DISPLAY is ":99". Paired with withBroken, the X server answers and only the
    // platform itself can be blamed.
    DisplayRequest broken = x11;
    broken.platforms = "broken";
    DisplayRequest wayland = qtChoice;
    wayland.platforms = "wayland";
    DisplayRequest waylandAt = wayland;
    waylandAt.runtimeFolder = "/run/user/1000";
    waylandAt.waylandDisplay = "wayland-7";
    // No runtime folder is set, yet the expected report does not complain about XDG_RUNTIME_DIR: a
    // WAYLAND_DISPLAY starting with '/' is reported on its own.
    DisplayRequest waylandAbsolute = wayland;
    waylandAbsolute.waylandDisplay = "/tmp/compositor";
    DisplayRequest waylandDefault = waylandAt;
    // With WAYLAND_DISPLAY cleared, the report names "wayland-0" as the socket looked for in the
    // runtime folder.
    waylandDefault.waylandDisplay.clear();
    DisplayRequest waylandRelativeFolder = waylandAt;
    waylandRelativeFolder.runtimeFolder = "run";
    DisplayRequest waylandSession = qtChoice;
    waylandSession.waylandSession = true;
    DisplayRequest bothNamed = qtChoice;
    // The expected report lowercases the name, drops the ":option=1" suffix, skips the empty entry
    // and tries the repeated xcb once, giving two platforms and the multi-platform form.
    bothNamed.platforms = "Wayland-EGL:option=1;;xcb;xcb";

    Answers none;
    Answers xServerUp;
    xServerUp.xServer = true;
    Answers compositorUp;
    compositorUp.compositor = true;
    Answers xcbOnly;
    xcbOnly.installed = QStringList{"xcb"};
    Answers withBroken = xServerUp;
    withBroken.installed << "broken";

    QTest::newRow("a platform named that is not there")
        << named << none << cannot + "no existe la plataforma «nosuchplatform»; compruebe la variable QT_QPA_PLATFORM.";
    // Only platformsFromCommandLine differs from the row above, and it changes the advice from the
    // QT_QPA_PLATFORM variable to the -platform option.
    QTest::newRow("named on the command line")
        << onCommandLine << none << cannot + "no existe la plataforma «nosuchplatform»; compruebe la opción -platform.";
    QTest::newRow("a platform found that does not start")
        << broken << withBroken << cannot + "la plataforma «broken» está instalada, pero no se ha podido cargar ni iniciar.";
    QTest::newRow("DISPLAY not set") << qtChoice << none << cannot + noDisplay + "; " + fromDesktop + ".";
    QTest::newRow("DISPLAY empty") << emptyDisplay << none
                                   << cannot + "la variable DISPLAY está vacía; " + fromDesktop + ".";
    QTest::newRow("DISPLAY names no server")
        << x11 << none
        << cannot + "no hay ninguna pantalla «:99» en marcha (DISPLAY=:99) o no deja entrar a este usuario; "
                    "compruebe la variable DISPLAY.";
    // When the display comes from -display, the report drops the "(DISPLAY=:99)" quote.
    QTest::newRow("-display names no server")
        << x11OnCommandLine << none
        << cannot + "no hay ninguna pantalla «:99» en marcha o no deja entrar a este usuario; compruebe la opción -display.";
    QTest::newRow("the X server answers, the platform still fails")
        << x11 << xServerUp << cannot + "la plataforma «xcb» está instalada, pero no se ha podido cargar ni iniciar.";
    QTest::newRow("Wayland without XDG_RUNTIME_DIR")
        << wayland << none
        << cannot + noRuntime + "; arranque el programa desde el escritorio o defina XDG_RUNTIME_DIR.";
    // A relative WAYLAND_DISPLAY is reported together with the runtime folder it was looked for
    // in.
    QTest::newRow("WAYLAND_DISPLAY names no compositor")
        << waylandAt << none
        << cannot + "no hay ningún compositor Wayland en «wayland-7» (WAYLAND_DISPLAY=wayland-7, en /run/user/1000); "
                    "compruebe la variable WAYLAND_DISPLAY.";
    QTest::newRow("WAYLAND_DISPLAY a path")
        << waylandAbsolute << none
        << cannot + "no hay ningún compositor Wayland en «/tmp/compositor» (WAYLAND_DISPLAY=/tmp/compositor); "
                    "compruebe la variable WAYLAND_DISPLAY.";
    QTest::newRow("WAYLAND_DISPLAY not set")
        << waylandDefault << none
        << cannot + "no hay ningún compositor Wayland en «wayland-0», el que se busca en /run/user/1000 cuando la "
                    "variable WAYLAND_DISPLAY no está definida; compruebe la variable WAYLAND_DISPLAY.";
    QTest::newRow("XDG_RUNTIME_DIR not a full path")
        << waylandRelativeFolder << none
        << cannot + "la variable XDG_RUNTIME_DIR («run») no es una ruta completa, y sin ella no se encuentra el "
                    "compositor Wayland; compruebe la variable XDG_RUNTIME_DIR.";
    QTest::newRow("the compositor answers, the platform still fails")
        << waylandAt << compositorUp
        << cannot + "la plataforma «wayland» está instalada, pero no se ha podido cargar ni iniciar.";
    QTest::newRow("Wayland named, not installed")
        << wayland << xcbOnly << cannot + "no existe la plataforma «wayland»; compruebe la variable QT_QPA_PLATFORM.";
    // With nothing named, a Wayland session makes Qt try wayland and then xcb. Each cause is
    // listed in order, with its advice in parentheses instead of after a semicolon.
    QTest::newRow("a Wayland session: Qt tries Wayland, then X11")
        << waylandSession << none
        << "no se puede abrir la pantalla con ninguna de las plataformas probadas: con «wayland», " + noRuntime
               + " (arranque el programa desde el escritorio o defina XDG_RUNTIME_DIR); con «xcb», " + noDisplay
               + " (" + fromDesktop + ").";
    // A missing platform that only the session chose gets no advice; compare the last row, where
    // the named wayland-egl is told to check QT_QPA_PLATFORM.
    QTest::newRow("a Wayland session without Qt's Wayland platform")
        << waylandSession << xcbOnly
        << "no se puede abrir la pantalla con ninguna de las plataformas probadas: con «wayland», no existe la "
           "plataforma «wayland»; con «xcb», "
               + noDisplay + " (" + fromDesktop + ").";
    QTest::newRow("a list, with options, case, an empty entry and a repeat")
        << bothNamed << none
        << "no se puede abrir la pantalla con ninguna de las plataformas probadas: con «wayland-egl», no existe la "
           "plataforma «wayland-egl» (compruebe la variable QT_QPA_PLATFORM); con «xcb», "
               + noDisplay + " (" + fromDesktop + ").";
}

void DisplayCausesTest::reportNamesWhatFailed()
{
    QFETCH(DisplayRequest, request);
    QFETCH(Answers, answers);
    QFETCH(QString, report);
    // The probe's lambdas capture answers by reference, which holds because probe never outlives
    // this function. Its three parts are the installed list, the X server check and the compositor
    // check.
    const DisplayProbe probe{answers.installed, [&] { return answers.xServer; }, [&] { return answers.compositor; }};
    QCOMPARE(desktop::cannotOpenDisplay(request, probe), report);
}

// A display or compositor is tried only for a platform that is installed:
// each try costs a connection, and Qt's platform was never loaded without.
void DisplayCausesTest::onlyWhatMattersIsAsked()
{
    DisplayRequest request;
    request.platforms = "wayland;xcb;offscreen";
    int xTries = 0, compositorTries = 0;
    // Each lambda counts the call and then answers false through the comma operator, so every
    // probe fails and the report must go through all three platforms.
    DisplayProbe probe{{"offscreen"}, [&] { return ++xTries, false; }, [&] { return ++compositorTries, false; }};
    desktop::cannotOpenDisplay(request, probe);
    QCOMPARE(xTries, 0);
    QCOMPARE(compositorTries, 0);
    // After xcb and wayland are added, one call tries each connection exactly once, which shows
    // there is neither a retry nor a second check of a platform.
    probe.installedPlatforms << "xcb" << "wayland";
    desktop::cannotOpenDisplay(request, probe);
    QCOMPARE(xTries, 1);
    QCOMPARE(compositorTries, 1);
}

void DisplayCausesTest::requestReadAsQtReadsIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QStringList>("tried");
    QTest::addColumn<QByteArray>("xDisplay");
    QTest::addColumn<QString>("pluginFolder");

    // With nothing named and no session type, only xcb is tried, and xDisplay stays null.
    QTest::newRow("nothing named") << QStringList() << QStringList() << QStringList{"xcb"} << QByteArray()
                                   << QString();
    QTest::newRow("a Wayland session") << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland"}
                                       << QStringList{"wayland", "xcb"} << QByteArray() << QString();
    QTest::newRow("a compositor named") << QStringList() << QStringList{"WAYLAND_DISPLAY=wayland-1"}
                                        << QStringList{"wayland", "xcb"} << QByteArray() << QString();
    QTest::newRow("an X11 session") << QStringList() << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:3"}
                                    << QStringList{"xcb"} << QByteArray(":3") << QString();
    // QT_QPA_PLATFORM outranks the session type, so only xcb is tried.
    QTest::newRow("the environment names, not the session")
        << QStringList() << QStringList{"XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=xcb"} << QStringList{"xcb"}
        << QByteArray() << QString();
    // The double-dash "--platform" is accepted. Each option here beats its variable: platform,
    // display and plugin folder.
    QTest::newRow("the command line over the environment")
        << QStringList{"--platform", "offscreen", "-display", ":5", "-platformpluginpath", "/opt/plugins"}
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:3", "QT_QPA_PLATFORM_PLUGIN_PATH=/usr/plugins"}
        << QStringList{"offscreen"} << QByteArray(":5") << QString("/opt/plugins");
    // The first -platform takes "-display" as its value, so no display option is read and xDisplay
    // stays null. The last -platform then wins with wayland.
    QTest::newRow("the last option counts, its value is no option")
        << QStringList{"-platform", "-display", "-platform", "wayland"} << QStringList() << QStringList{"wayland"}
        << QByteArray() << QString();
    // A trailing -platform without a value is ignored, leaving xcb. "DISPLAY=" sets the variable
    // to an empty value, so xDisplay is empty but not null.
    QTest::newRow("an option without its value") << QStringList{"-platform"} << QStringList{"DISPLAY="}
                                                 << QStringList{"xcb"} << QByteArray("") << QString();
}

void DisplayCausesTest::requestReadAsQtReadsIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, tried);
    QFETCH(QByteArray, xDisplay);
    QFETCH(QString, pluginFolder);

    // Every variable the reader may consult is unset first, so one row's settings, or the runner's
    // own session, cannot leak into another row.
    const char* const read[] = {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY",
                                "QT_QPA_PLATFORM_PLUGIN_PATH", "XDG_RUNTIME_DIR"};
    for (const char* name : read)
        qunsetenv(name);
    // Only the text before the first '=' is the name, and everything after it is the value, so
    // "DISPLAY=" yields an empty value.
    for (const QString& variable : environment)
        qputenv(variable.section('=', 0, 0).toUtf8().constData(), variable.section('=', 1).toUtf8());
    // The first entry stands in argv[0], the program name. argv keeps pointers into these byte
    // arrays, so storage is filled completely before any pointer is taken and must outlive the
    // call to read.
    std::vector<QByteArray> storage{"vastrelo"};
    for (const QString& argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());

    const DisplayRequest request = DisplayRequest::read(int(argv.size()), argv.data());
    QCOMPARE(request.platformsTried(), tried);
    QCOMPARE(request.xDisplay, xDisplay);
    // QCOMPARE treats a null and an empty QByteArray as equal, so null-ness is compared separately
    // to tell unset from empty.
    QCOMPARE(request.xDisplay.isNull(), xDisplay.isNull());
    QCOMPARE(request.pluginFolder, pluginFolder);
}

// No application object is created, so reading the request and building the report must work
// without one.
QTEST_APPLESS_MAIN(DisplayCausesTest)
#include "display_causes_test.moc"
