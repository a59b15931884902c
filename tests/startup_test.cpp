#include "main_window/main_window.h"
#include "support.h"

#include <algorithm>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QProcessEnvironment>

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
    void initTestCase() { support::prepare(); }
    void cleanup() { releaseForms(); }

    void opensTheMainWindowOnly();
    void withoutADisplayItSaysSoAndEnds_data();
    void withoutADisplayItSaysSoAndEnds();
    void exitFromInsideTheEventLoopTouchesNoWindow_data();
    void exitFromInsideTheEventLoopTouchesNoWindow();
};

void StartupTest::opensTheMainWindowOnly()
{
    Form1().show();
    QVERIFY(Form1().isOpen());
    QVERIFY(!Form2().isOpen());
    QCOMPARE(toolkit::FormBase::openCount(), 1);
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
    QTest::addColumn<QString>("platform"); // empty: left to Qt
    QTest::addColumn<QString>("display");  // null: not set at all
    QTest::addColumn<QString>("says");     // in the first line, after the common part
    const QString unused = unusedDisplay();
    QTest::newRow("DISPLAY not set") << "xcb" << QString() << "la variable DISPLAY no está definida";
    QTest::newRow("DISPLAY empty") << "xcb" << QString("") << "la variable DISPLAY está vacía";
    QTest::newRow("DISPLAY names no server") << "" << unused << QString("«%1» (DISPLAY=%1)").arg(unused);
    QTest::newRow("DISPLAY names no server, xcb forced") << "xcb" << unused << QString("«%1»").arg(unused);
    QTest::newRow("a platform that is not there") << "wayland" << unused << "la plataforma «wayland»";
}

// The first line is the program's own, in Spanish; Qt's messages follow it
// as detail, without the advice to reinstall.
void StartupTest::withoutADisplayItSaysSoAndEnds()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, says);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    if (!display.isNull())
        environment.insert("DISPLAY", display);
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    program.setProcessEnvironment(environment);
    program.start(VASTRELO_PROGRAM, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no crash, no abort
    QCOMPARE(program.exitCode(), 1);

    const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines[0].startsWith("vastrelo: error: no se puede abrir la pantalla"), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(says), qPrintable(lines[0]));
    for (const QString& detail : lines.mid(1)) {
        QVERIFY2(detail.startsWith("  "), qPrintable(detail));
        QVERIFY2(!detail.contains("Reinstall"), qPrintable(detail));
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
    QVERIFY(helper.waitForFinished(20000));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 3);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
