#include "main_window/main_window.h"
#include "support.h"
#include "toolkit/check_box.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QMap>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

namespace {

const QString mainTitle = QStringLiteral("VASTRELO # 1 KESTIA, LUVEN Y GRISOL");

// An X server of the test's own. Its number is drawn from a range that
// desktops and quick experiments leave alone (they start at :0 and :99), so
// nothing else on the machine talks to it; a number that is taken is
// redrawn.
class VirtualScreen {
public:
    ~VirtualScreen() { stop(); }

    bool start()
    {
        server_.setStandardErrorFile(QProcess::nullDevice());
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QString name = QStringLiteral(":%1").arg(QRandomGenerator::global()->bounded(500, 9000));
            // It writes its number to the given descriptor once it accepts
            // clients. An X server resets whenever its last client leaves and
            // drops whoever connects meanwhile; the test's own short-lived
            // look-ups would race the program's start against that.
            server_.start(QStringLiteral("Xvfb"), {name, "-displayfd", "1", "-screen", "0", "1024x768x24",
                                                   "-nolisten", "tcp", "-noreset"});
            const QDeadlineTimer deadline(10000);
            while (!server_.canReadLine() && server_.state() != QProcess::NotRunning && !deadline.hasExpired())
                server_.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
            if (server_.canReadLine()) {
                name_ = name;
                return true;
            }
            stop();
        }
        return false;
    }

    QString name() const { return name_; }

    void stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate(); // lets it remove its lock file
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

private:
    QProcess server_;
    QString name_;
};

// Runs xdotool on `display`; its standard output, trimmed.
QString xdotool(const QString& display, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(5000);
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The id of the shown window with exactly this title, once there is one.
QString waitForWindow(const QString& display, const QString& title, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    do {
        const QString found = xdotool(display, {"search", "--onlyvisible", "--name", '^' + title + '$'});
        if (!found.isEmpty())
            return found.section(QLatin1Char('\n'), 0, 0);
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return {};
}

} // namespace

// The program on a screen of its own, which the test then takes away: by
// ending the X server, or by a force quit that has the server drop the
// program's connection.
class DisplayLossTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { releaseForms(); }

    void endsWithStatusOneAndASpanishReport_data();
    void endsWithStatusOneAndASpanishReport();

private:
    QMap<QString, QPoint> targets_; // where to click, in the crossword window
};

// The same window built here, offscreen, says where its controls are.
void DisplayLossTest::initTestCase()
{
    support::prepare();
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QMenuBar* bar = window->menuBar();
    targets_["AUTOR"] = bar->mapTo(window, bar->actionGeometry(window->mnuautor()).center());
    toolkit::CheckBox* lastClue = window->Check(12);
    targets_["Check12"] = lastClue->mapTo(window, lastClue->rect().center());
}

void DisplayLossTest::endsWithStatusOneAndASpanishReport_data()
{
    QTest::addColumn<QString>("click");    // in the crossword window, or nothing
    QTest::addColumn<QString>("showing");  // the title of the window that shows the state
    QTest::addColumn<bool>("forceQuit");   // rather than ending the server
    QTest::newRow("crossword window") << QString() << mainTitle << false;
    QTest::newRow("About window") << "AUTOR" << "ACERCA DEL AUTOR" << false;
    QTest::newRow("GANASTES box") << "Check12" << "VASTRELO" << false;
    QTest::newRow("crossword window, force quit") << QString() << mainTitle << true;
    QTest::newRow("GANASTES box, force quit") << "Check12" << "VASTRELO" << true;
}

void DisplayLossTest::endsWithStatusOneAndASpanishReport()
{
    QFETCH(QString, click);
    QFETCH(QString, showing);
    QFETCH(bool, forceQuit);

    VirtualScreen screen;
    QVERIFY2(screen.start(), "Xvfb did not start; scripts/deps.sh installs it");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", screen.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    program.setProcessEnvironment(environment);
    program.start(VASTRELO_PROGRAM, {});

    const QString crossword = waitForWindow(screen.name(), mainTitle, 30000);
    QVERIFY2(!crossword.isEmpty(),
             qPrintable("no crossword window; is xdotool installed (scripts/deps.sh)? The program "
                        + (program.state() == QProcess::Running
                               ? QStringLiteral("runs")
                               : QStringLiteral("has ended (%1, status %2)").arg(program.errorString()).arg(program.exitCode()))
                        + " and said: " + QString::fromUtf8(program.readAllStandardError())));
    QString state = crossword;
    if (!click.isEmpty()) {
        const QPoint at = targets_.value(click);
        state.clear();
        // A click that comes before the window takes input is tried again.
        for (int attempt = 0; attempt < 3 && state.isEmpty(); ++attempt) {
            xdotool(screen.name(), {"mousemove", "--window", crossword, QString::number(at.x()),
                                    QString::number(at.y()), "click", "1"});
            state = waitForWindow(screen.name(), showing, 3000);
        }
        QVERIFY2(!state.isEmpty(), qPrintable("no window titled " + showing));
    }
    // What start-up said is not the report: read it all before the loss.
    program.setReadChannel(QProcess::StandardError);
    while (program.waitForReadyRead(300))
        program.readAllStandardError();

    if (forceQuit)
        xdotool(screen.name(), {"windowkill", state});
    else
        screen.stop();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no signal, no core
    QCOMPARE(program.exitCode(), 1);

    const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    const QString report =
        QStringLiteral("VASTRELO: error: se ha perdido la conexión con la pantalla «%1»").arg(screen.name());
    QVERIFY2(lines[0].startsWith(report), qPrintable(lines[0]));
    for (const QString& detail : lines.mid(1))
        QVERIFY2(detail.startsWith("  "), qPrintable(detail));
}

QTEST_MAIN(DisplayLossTest)
#include "display_loss_test.moc"
