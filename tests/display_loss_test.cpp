#include "screens.h"
#include "support.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

namespace {

const QString mainTitle = QStringLiteral("VASTRELO # 1 KESTIA, LUVEN Y GRISOL");
// Logging rules that silence every warning of Qt's, as users and
// distributions set them: the report must not depend on Qt's words.
const QString silenced = QStringLiteral("*.warning=false;*.critical=false");

// The program's standard error, in a file: what it holds when the display
// is taken away is what start-up said, and the report comes after.
class ErrorLog {
public:
    bool open() { return file_.open(); }
    void collect(QProcess& program) { program.setStandardErrorFile(file_.fileName()); }
    // All the program has written so far is in the file: what follows
    // begins after it.
    void markLoss() { lossAt_ = file_.size(); }
    QString all() { return readFrom(0); }
    QString sinceLoss() { return readFrom(lossAt_); }

private:
    QString readFrom(qint64 offset)
    {
        file_.seek(offset);
        return QString::fromUtf8(file_.readAll());
    }

    QTemporaryFile file_;
    qint64 lossAt_ = 0;
};

// Once the program has ended: its status must be 1, without a signal, and
// the first line of what it said since the loss the report of the lost
// display named `display`, with anything after it indented as detail; with
// Qt silenced, nothing after it.
void checkReport(QProcess& program, ErrorLog& errors, const QString& display, const QString& rules)
{
    QVERIFY(program.waitForFinished(support::patience));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no signal, no core
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines = errors.sinceLoss().split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    const QString report = QStringLiteral("VASTRELO: error: se ha perdido la conexión con la pantalla «%1»").arg(display);
    QVERIFY2(lines[0].startsWith(report), qPrintable(lines[0]));
    for (const QString& detail : lines.mid(1))
        QVERIFY2(detail.startsWith("  "), qPrintable(detail));
    if (rules == silenced)
        QVERIFY2(lines.size() == 1, qPrintable(lines.join('\n')));
}

} // namespace

// The program on a screen of its own, which the test then takes away: by
// ending the X server, by a force quit that has the server drop the
// program's connection, or by ending the Wayland compositor.
class DisplayLossTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { releaseForms(); }

    void endsWithStatusOneAndASpanishReport_data();
    void endsWithStatusOneAndASpanishReport();
    void losingTheCompositorEndsTheSameWay_data();
    void losingTheCompositorEndsTheSameWay();
    void aToolkitBesideQtNoticingFirstEndsTheSameWay();

private:
    QMap<QString, QPoint> targets_; // where to click, in the crossword window
};

void DisplayLossTest::initTestCase()
{
    support::prepare();
    targets_ = screens::crosswordTargets();
    QVERIFY(!targets_.isEmpty());
}

void DisplayLossTest::endsWithStatusOneAndASpanishReport_data()
{
    QTest::addColumn<QString>("click");    // in the crossword window, or nothing
    QTest::addColumn<QString>("showing");  // the title of the window that shows the state
    QTest::addColumn<bool>("forceQuit");   // rather than ending the server
    QTest::addColumn<QString>("rules");    // QT_LOGGING_RULES
    QTest::newRow("crossword window") << QString() << mainTitle << false << QString();
    QTest::newRow("About window") << "AUTOR" << "ACERCA DEL AUTOR" << false << QString();
    QTest::newRow("GANASTES box") << "Check12" << "VASTRELO" << false << QString();
    QTest::newRow("crossword window, force quit") << QString() << mainTitle << true << QString();
    QTest::newRow("GANASTES box, force quit") << "Check12" << "VASTRELO" << true << QString();
    QTest::newRow("crossword window, Qt silenced") << QString() << mainTitle << false << silenced;
    QTest::newRow("GANASTES box, force quit, Qt silenced") << "Check12" << "VASTRELO" << true << silenced;
}

void DisplayLossTest::endsWithStatusOneAndASpanishReport()
{
    QFETCH(QString, click);
    QFETCH(QString, showing);
    QFETCH(bool, forceQuit);
    QFETCH(QString, rules);

    screens::VirtualScreen screen;
    QVERIFY2(screen.start(), "Xvfb did not start; scripts/deps.sh installs it");
    ErrorLog errors;
    QVERIFY(errors.open());
    QProcess program;
    QProcessEnvironment environment = screen.programEnvironment();
    environment.insert("QT_LOGGING_RULES", rules);
    program.setProcessEnvironment(environment);
    errors.collect(program);
    program.start(VASTRELO_PROGRAM, {});

    const QString crossword = screen.waitForWindow(mainTitle, support::patience);
    QVERIFY2(!crossword.isEmpty(),
             qPrintable("no crossword window; is xdotool installed (scripts/deps.sh)? The program "
                        + (program.state() == QProcess::Running
                               ? QStringLiteral("runs")
                               : QStringLiteral("has ended (%1, status %2)").arg(program.errorString()).arg(program.exitCode()))
                        + " and said: " + errors.all()));
    QString state = crossword;
    if (!click.isEmpty()) {
        const QPoint at = targets_.value(click);
        state.clear();
        // A click that comes before the window takes input is tried again.
        for (const QDeadlineTimer deadline(support::patience); state.isEmpty() && !deadline.hasExpired();) {
            screen.xdotool({"mousemove", "--window", crossword, QString::number(at.x()), QString::number(at.y()),
                            "click", "1"});
            state = screen.waitForWindow(showing, 3000);
        }
        QVERIFY2(!state.isEmpty(), qPrintable("no window titled " + showing));
    }
    errors.markLoss();
    if (forceQuit)
        screen.xdotool({"windowkill", state});
    else
        screen.stop();
    checkReport(program, errors, screen.name(), rules);
}

void DisplayLossTest::losingTheCompositorEndsTheSameWay_data()
{
    QTest::addColumn<bool>("killed"); // rather than ended in order
    QTest::addColumn<QString>("rules");
    QTest::newRow("compositor ended") << false << QString();
    QTest::newRow("compositor killed") << true << QString();
    QTest::newRow("compositor ended, Qt silenced") << false << silenced;
}

void DisplayLossTest::losingTheCompositorEndsTheSameWay()
{
    QFETCH(bool, killed);
    QFETCH(QString, rules);

    screens::WaylandScreen compositor;
    const QString failed = compositor.start(VASTRELO_PROGRAM);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    ErrorLog errors;
    QVERIFY(errors.open());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", rules);
    errors.collect(program);
    compositor.startProgram(program, VASTRELO_PROGRAM, environment);
    QVERIFY2(compositor.waitForWindow(mainTitle, support::patience),
             qPrintable("no crossword window; the program said: " + errors.all()));

    errors.markLoss();
    if (killed)
        compositor.killCompositor();
    else
        compositor.stopCompositor();
    checkReport(program, errors, compositor.socket(), rules);
}

// A desktop theme may load a toolkit with its own Xlib connection, which
// ends the program without a word when the display goes, and may notice
// before Qt does.
void DisplayLossTest::aToolkitBesideQtNoticingFirstEndsTheSameWay()
{
    screens::VirtualScreen screen;
    QVERIFY2(screen.start(), "Xvfb did not start; scripts/deps.sh installs it");
    ErrorLog errors;
    QVERIFY(errors.open());
    QProcess helper;
    QProcessEnvironment environment = screen.programEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    helper.setProcessEnvironment(environment);
    errors.collect(helper);
    helper.start(XLIB_LOSS_HELPER, {});
    QVERIFY(helper.waitForReadyRead(support::patience));
    QCOMPARE(helper.readAllStandardOutput(), QByteArray("ready\n"));
    errors.markLoss();
    screen.stop();
    checkReport(helper, errors, screen.name(), QString());
}

QTEST_MAIN(DisplayLossTest)
#include "display_loss_test.moc"
