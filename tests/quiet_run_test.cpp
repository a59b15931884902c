#include "screens.h"
#include "support.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTemporaryDir>

namespace {

const QString mainTitle = QStringLiteral("VASTRELO # 1 KESTIA, LUVEN Y GRISOL");

// Clicks a target of the crossword window until the window titled `shows`
// appears, or once if nothing is to appear: a click that comes before the
// window takes input is tried again.
bool click(const screens::VirtualScreen& screen, const QString& window, const QPoint& at, const QString& shows)
{
    for (const QDeadlineTimer deadline(support::patience); !deadline.hasExpired();) {
        screen.xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click",
                        "1"});
        if (shows.isEmpty() || !screen.waitForWindow(shows, 3000).isEmpty())
            return true;
    }
    return false;
}

} // namespace

// A whole game, started as users start it inside and outside a desktop
// session: it says nothing on standard error, and nothing it started
// outlives it.
class QuietRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { releaseForms(); }

    void aGameOnX11SaysNothingAndLeavesNothing_data();
    void aGameOnX11SaysNothingAndLeavesNothing();
    void aGameOnWaylandSaysNothingAndLeavesNothing();
    void startedInSpanishItSaysNothing();

private:
    QMap<QString, QPoint> targets_; // where to click, in the crossword window
};

void QuietRunTest::initTestCase()
{
    support::prepare();
    targets_ = screens::crosswordTargets();
    QVERIFY(!targets_.isEmpty());
}

void QuietRunTest::aGameOnX11SaysNothingAndLeavesNothing_data()
{
    QTest::addColumn<bool>("session"); // a session bus and a runtime folder
    QTest::addColumn<bool>("homeless"); // a home folder that does not exist
    // A runtime folder whose "bus" is no socket, as under su, where the
    // folder named is still the other user's: no bus the library takes.
    QTest::addColumn<bool>("strayBus");
    QTest::newRow("outside a session") << false << false << false;
    QTest::newRow("outside a session, no home folder") << false << true << false;
    QTest::newRow("outside a session, a runtime folder without a bus") << false << false << true;
    QTest::newRow("inside a session") << true << false << false;
}

// Start, check a word, "AUTOR" and back, "SALIR".
void QuietRunTest::aGameOnX11SaysNothingAndLeavesNothing()
{
    QFETCH(bool, session);
    QFETCH(bool, homeless);
    QFETCH(bool, strayBus);

    screens::VirtualScreen screen;
    QVERIFY2(screen.start(), "Xvfb did not start; scripts/deps.sh installs it");
    QTemporaryDir home;
    QTemporaryDir runtimeFolder;
    QVERIFY(home.isValid() && runtimeFolder.isValid());
    QFile::setPermissions(runtimeFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = screen.programEnvironment();
    environment.insert("HOME", homeless ? QStringLiteral("/nonexistent") : home.path());
    for (const char* name : {"QT_LOGGING_RULES", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    // A session's bus, as a desktop starts one for its programs; what the
    // bus itself says is not the program's.
    QProcess bus;
    if (session) {
        bus.setStandardErrorFile(QProcess::nullDevice());
        bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        QVERIFY2(bus.waitForReadyRead(support::patience), "dbus-daemon did not start");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(bus.readLine()).trimmed());
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
    }
    if (strayBus) {
        QFile notASocket(runtimeFolder.filePath("bus"));
        QVERIFY(notASocket.open(QIODevice::WriteOnly));
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
    }
    auto stopBus = qScopeGuard([&bus] {
        bus.terminate();
        bus.waitForFinished(5000);
    });

    screens::Leftovers leftovers;
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(VASTRELO_PROGRAM, {});

    const QString crossword = screen.waitForWindow(mainTitle, support::patience);
    QVERIFY2(!crossword.isEmpty(),
             qPrintable("no crossword window; the program said: " + QString::fromUtf8(program.readAllStandardError())));
    QVERIFY(click(screen, crossword, targets_.value("Check1"), {}));
    QVERIFY2(click(screen, crossword, targets_.value("AUTOR"), "ACERCA DEL AUTOR"), "no About window");
    const QString back = screen.waitForWindow(mainTitle, support::patience);
    QVERIFY2(!back.isEmpty(), "no crossword window after the About window");
    QVERIFY(click(screen, back, targets_.value("SALIR"), {}));

    QVERIFY2(program.waitForFinished(support::patience), "SALIR did not end the program");
    const QString said = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(said));
    QCOMPARE(said, QString());
    const QStringList left = leftovers.afterwards();
    QVERIFY2(left.isEmpty(), qPrintable("still running: " + left.join(", ")));
    QVERIFY2(!QFile::exists(home.filePath(".dbus")), "a session bus was started for the display");
}

// Start, then close the window as the compositor's user would.
void QuietRunTest::aGameOnWaylandSaysNothingAndLeavesNothing()
{
    screens::WaylandScreen compositor;
    const QString failed = compositor.start(VASTRELO_PROGRAM);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_LOGGING_RULES", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE"})
        environment.remove(name);

    screens::Leftovers leftovers;
    QProcess program;
    compositor.startProgram(program, VASTRELO_PROGRAM, environment);
    QVERIFY2(compositor.waitForWindow(mainTitle, support::patience),
             qPrintable("no crossword window; the program said: " + QString::fromUtf8(program.readAllStandardError())));
    // A close asked for while the window is still settling in on a loaded
    // machine once went unanswered; it is asked again, as a user would
    // click the close button again.
    for (const QDeadlineTimer deadline(support::patience); !deadline.hasExpired();) {
        compositor.swaymsg({"[app_id=\"example.tallerarandel.vastrelo\"] kill"});
        if (program.waitForFinished(3000))
            break;
    }
    QVERIFY2(program.state() == QProcess::NotRunning, "closing the window did not end the program");
    const QString said = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(said));
    QCOMPARE(said, QString());
    const QStringList left = leftovers.afterwards();
    QVERIFY2(left.isEmpty(), qPrintable("still running: " + left.join(", ")));
}

// Started again and again in Spanish, whose decimal point is a comma: the
// start-up says nothing, fonts included. At every start the user's locale
// is set while the fonts' set-up reads a number of its configuration
// (locale_change_preload.cpp), the order that once lost that number now and
// then.
void QuietRunTest::startedInSpanishItSaysNothing()
{
    // The Spanish locale, made for the test with glibc's own tool from
    // Debian's locales, whatever the system has installed.
    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    QVERIFY2(QProcess::execute("localedef", {"-i", "es_ES", "-f", "UTF-8", locales.filePath("es_ES.UTF-8")}) == 0,
             "localedef could not make es_ES.UTF-8; Debian's locales has its sources");
    screens::VirtualScreen screen;
    QVERIFY2(screen.start(), "Xvfb did not start; scripts/deps.sh installs it");
    QProcessEnvironment environment = screen.programEnvironment();
    environment.insert("LOCPATH", locales.path());
    environment.insert("LC_ALL", "es_ES.UTF-8");
    environment.insert("LANG", "es_ES.UTF-8");
    QCOMPARE(screens::run("locale", {"decimal_point"}, environment), QStringLiteral(","));
    QTemporaryFile orders;
    QVERIFY(orders.open());
    environment.insert("VASTRELO_LOCALE_CHANGE_LOG", orders.fileName());
    environment.insert("LD_PRELOAD", LOCALE_CHANGE_PRELOAD);
    // The sanitizer's runtime is then not the first library loaded.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");

    const int starts = 20;
    for (int start = 1; start <= starts; ++start) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(VASTRELO_PROGRAM, {});
        const QString crossword = screen.waitForWindow(mainTitle, support::patience);
        QVERIFY2(!crossword.isEmpty(), qPrintable(QStringLiteral("start %1: no crossword window; the program said: %2")
                                                      .arg(start)
                                                      .arg(QString::fromUtf8(program.readAllStandardError()))));
        // SALIR is clicked until the window takes it.
        for (const QDeadlineTimer deadline(support::patience);
             program.state() != QProcess::NotRunning && !deadline.hasExpired();) {
            click(screen, crossword, targets_.value("SALIR"), {});
            program.waitForFinished(3000);
        }
        QVERIFY2(program.state() == QProcess::NotRunning,
                 qPrintable(QStringLiteral("start %1: SALIR did not end the program").arg(start)));
        const QString said = QString::fromUtf8(program.readAllStandardError());
        const QString which = QStringLiteral("start %1: %2").arg(start).arg(said);
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(which));
        QVERIFY2(said.isEmpty(), qPrintable(which));
    }
    // Otherwise the starts proved nothing.
    QCOMPARE(orders.readAll().count('\n'), starts);
}

QTEST_MAIN(QuietRunTest)
#include "quiet_run_test.moc"
