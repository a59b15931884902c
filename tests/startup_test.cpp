#include "screens.h"
#include "support.h"
#include "windows/main_window/main_window.h"

#include <algorithm>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// A display name no X server on this machine answers to.
QString unusedDisplay()
{
    for (int n = 99;; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
}

} // namespace

// The program as a whole, started as a user starts it.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { releaseForms(); }

    void opensTheMainWindowOnly();
    void withoutADisplayItSaysSoAndEnds_data();
    void withoutADisplayItSaysSoAndEnds();
    void exitFromInsideTheEventLoopTouchesNoWindow_data();
    void exitFromInsideTheEventLoopTouchesNoWindow();

private:
    screens::VirtualScreen screen_; // a display that works
    QTemporaryDir runtimeFolder_;   // one without a compositor
};

void StartupTest::initTestCase()
{
    support::prepare();
    QVERIFY2(screen_.start(), "Xvfb did not start; scripts/deps.sh installs it");
    QVERIFY(runtimeFolder_.isValid());
}

void StartupTest::opensTheMainWindowOnly()
{
    showFirstWindow();
    QVERIFY(Form1().isOpen());
    QVERIFY(!Form2().isOpen());
    QCOMPARE(form::FormBase::openCount(), 1);
    QCOMPARE(support::shownWindows(), QWidgetList{Form1().window()});
    // The program icon at the file's own sizes and at larger ones, so a
    // dense screen's title bar or a task switcher need not blow it up.
    const QIcon icon = Form1().window()->windowIcon();
    QList<int> sizes;
    for (QSize size : icon.availableSizes()) {
        QCOMPARE(size.width(), size.height());
        sizes << size.width();
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 32, 48, 64, 128}));
    QCOMPARE(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64));
}

void StartupTest::withoutADisplayItSaysSoAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value, or -NAME to unset
    QTest::addColumn<QStringList>("says");        // each in the first line
    QTest::addColumn<QString>("rules");           // QT_LOGGING_RULES
    const QString unused = unusedDisplay();
    const QString works = screen_.name();
    const QString runtime = runtimeFolder_.path();
    const QString nowhere = QStringLiteral("nowhere-%1").arg(QCoreApplication::applicationPid());
    // Without Qt's Wayland platform, what fails is that it is not there.
    const bool wayland = screens::qtHasWayland();
    const QString noWayland = QStringLiteral("no existe la plataforma «wayland»");
    const QStringList xdgUnset{"-XDG_RUNTIME_DIR", "QT_QPA_PLATFORM=wayland"};

    struct Case {
        const char* name;
        QStringList arguments;
        QStringList environment;
        QStringList says;
    };
    const Case cases[] = {
        {"-platform names no platform, DISPLAY works", {"-platform", "nosuchplatform"}, {"DISPLAY=" + works},
         {"no existe la plataforma «nosuchplatform»; compruebe la opción -platform"}},
        {"QT_QPA_PLATFORM names no platform, DISPLAY works", {}, {"DISPLAY=" + works, "QT_QPA_PLATFORM=nosuchplatform"},
         {"no existe la plataforma «nosuchplatform»; compruebe la variable QT_QPA_PLATFORM"}},
        {"a platform found that does not start", {}, {"DISPLAY=" + works, "QT_QPA_PLATFORM=broken",
                                                      "QT_PLUGIN_PATH=" TEST_PLUGINS},
         {"la plataforma «broken» está instalada, pero no se ha podido cargar ni iniciar"}},
        {"DISPLAY not set", {}, {"QT_QPA_PLATFORM=xcb"}, {": la variable DISPLAY no está definida"}},
        {"DISPLAY not set, platform left to Qt", {}, {}, {": la variable DISPLAY no está definida"}},
        {"DISPLAY empty", {}, {"DISPLAY="}, {": la variable DISPLAY está vacía"}},
        {"DISPLAY names no server", {}, {"DISPLAY=" + unused},
         {QString("«%1» en marcha (DISPLAY=%1)").arg(unused), "compruebe la variable DISPLAY"}},
        {"-display names no server", {"-display", unused}, {"DISPLAY=" + works},
         {QString("«%1» en marcha").arg(unused), "compruebe la opción -display"}},
        {"Wayland without XDG_RUNTIME_DIR", {}, xdgUnset,
         {wayland ? ": la variable XDG_RUNTIME_DIR no está definida" : noWayland}},
        {"Wayland, WAYLAND_DISPLAY names no compositor", {},
         {"XDG_RUNTIME_DIR=" + runtime, "WAYLAND_DISPLAY=" + nowhere, "QT_QPA_PLATFORM=wayland"},
         {wayland ? QString("«%1» (WAYLAND_DISPLAY=%1, en %2); compruebe la variable WAYLAND_DISPLAY").arg(nowhere, runtime)
                  : noWayland}},
        {"Wayland, then X11, neither there", {}, {"-XDG_RUNTIME_DIR", "QT_QPA_PLATFORM=wayland;xcb"},
         {"con ninguna de las plataformas probadas: con «wayland», "
              + QString(wayland ? "la variable XDG_RUNTIME_DIR no está definida" : noWayland),
          "; con «xcb», la variable DISPLAY no está definida"}},
    };
    for (const Case& c : cases) {
        QTest::newRow(c.name) << c.arguments << c.environment << c.says << QString();
        QTest::addRow("%s, Qt silenced", c.name)
            << c.arguments << c.environment << c.says << "*.info=false;*.warning=false;*.critical=false";
    }
}

// The first line is the program's own, in Spanish, and names what failed,
// whether Qt says anything or not; Qt's messages follow it as detail,
// without the advice to reinstall, unless the user silenced them.
void StartupTest::withoutADisplayItSaysSoAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, says);
    QFETCH(QString, rules);
    QProcess program;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_PLUGIN_PATH"})
        variables.remove(name);
    for (const QString& change : environment) {
        if (change.startsWith('-'))
            variables.remove(change.mid(1));
        else
            variables.insert(change.section('=', 0, 0), change.section('=', 1));
    }
    variables.insert("QT_LOGGING_RULES", rules);
    program.setProcessEnvironment(variables);
    program.start(VASTRELO_PROGRAM, arguments);
    QVERIFY(program.waitForFinished(support::patience));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no crash, no abort
    QCOMPARE(program.exitCode(), 1);

    const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines[0].startsWith("vastrelo: error: no se puede abrir la pantalla"), qPrintable(lines[0]));
    for (const QString& part : says)
        QVERIFY2(lines[0].contains(part), qPrintable(lines[0]));
    for (const QString& detail : lines.mid(1)) {
        QVERIFY2(detail.startsWith("  "), qPrintable(detail));
        QVERIFY2(!detail.contains("Reinstall"), qPrintable(detail));
        if (!rules.isEmpty())
            QVERIFY2(!detail.contains("qt.qpa"), qPrintable(detail)); // what the user silenced
    }
}

void StartupTest::exitFromInsideTheEventLoopTouchesNoWindow_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("crossword window") << "main";
    QTest::newRow("About window") << "about";
    QTest::newRow("GANASTES box") << "box";
}

// Qt's platform layer calls exit() when it loses the display; the exit
// handlers that follow must find no window left to close.
void StartupTest::exitFromInsideTheEventLoopTouchesNoWindow()
{
    QFETCH(QString, state);
    QProcess helper;
    // Leaving through exit() skips Qt's clean-up on purpose; the leak
    // checker of a sanitizer build would call what it left a fault.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    helper.setProcessEnvironment(environment);
    helper.start(EXIT_INSIDE_LOOP_HELPER, {state});
    QVERIFY(helper.waitForFinished(support::patience));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 3);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
