#include "main_window/main_window.h"
#include "screens.h"
#include "support.h"

#include <QImage>
#include <QProcess>
#include <QThread>
#include <csignal>

// The program on a screen of the test's own, typed into as a player types:
// the word of clue 4, Enter between the letters, while the program is
// stopped for a second, as a busy machine stops it. Every letter must land
// in its own cell, which the clue's check then says. (A burst of keys with
// no stop is the same case, more rarely; the window tests queue it whole.)
namespace {
const QString mainTitle = QStringLiteral("VASTRELO # 1 KESTIA, LUVEN Y GRISOL");
} // namespace

class BusyTypingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { releaseForms(); }

    void lettersLandInTheirOwnCells();

private:
    QMap<QString, QRect> places_; // controls, in the crossword window
};

// The same window built here, offscreen, says where its controls are.
void BusyTypingTest::initTestCase()
{
    support::prepare();
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    QVERIFY(QTest::qWaitForWindowExposed(window, support::patience));
    for (QWidget* control : std::initializer_list<QWidget*>{window->Text(5), window->Text(17), window->Check(4),
                                                             window->Label(1), window->Label(2)})
        places_[control->objectName()] = QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

void BusyTypingTest::lettersLandInTheirOwnCells()
{
    screens::VirtualScreen screen;
    QVERIFY2(screen.start(), "Xvfb did not start; scripts/deps.sh installs it");
    QProcess program;
    QProcessEnvironment environment = screen.programEnvironment();
    environment.remove("QT_IM_MODULE");
    program.setProcessEnvironment(environment);
    program.start(VASTRELO_PROGRAM, {});
    QVERIFY(program.waitForStarted(support::patience));
    const QString window = screen.waitForWindow(mainTitle, support::patience);
    QVERIFY2(!window.isEmpty(), "no crossword window; is xdotool installed (scripts/deps.sh)?");
    const auto grab = [&] {
        QProcess import;
        import.setProcessEnvironment(environment);
        import.start(QStringLiteral("import"), {"-window", window, "png:-"});
        import.waitForFinished(support::patience);
        return QImage::fromData(import.readAllStandardOutput(), "PNG");
    };
    // Shown is not yet drawn, nor taking clicks: wait for the window's
    // orange where the feedback labels are still hidden.
    const QPoint background = places_.value("Label1").center();
    const auto drawn = [&] {
        const QImage shot = grab();
        return shot.valid(background) && shot.pixel(background) == qRgb(0xFF, 0xC0, 0x80);
    };
    WAIT_VERIFY(drawn());

    const auto click = [&](const QString& control) {
        const QPoint at = places_.value(control).center();
        screen.xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click",
                        "1"});
    };
    const auto keys = [&](int between, const QStringList& names) {
        screen.xdotool(QStringList{"key", "--delay", QString::number(between)} + names);
    };
    // Word 4 is cells 17, 5 and 18 to 22: ESGRIMA.
    click("Text5");
    keys(50, {"S"});
    click("Text17");
    keys(50, {"E", "Return"});
    QThread::msleep(300); // typed at a person's pace so far: the focus is in cell 18

    ::kill(pid_t(program.processId()), SIGSTOP);
    keys(30, {"G", "Return", "R", "Return", "I", "Return", "M", "Return", "A"});
    QThread::msleep(1000);
    ::kill(pid_t(program.processId()), SIGCONT);
    QThread::msleep(500);
    click("Check4");

    // The clue's feedback label shows: dark blue "MUY BIEN" when every cell
    // of the word holds its letter, dark red "MUY MAL" otherwise.
    const auto inked = [](const QImage& image, const QRect& label, QRgb colour) {
        int count = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                count += image.pixel(x, y) == colour;
        return count;
    };
    const QRgb darkBlue = qRgb(0, 0, 0xC0);
    const QRgb darkRed = qRgb(0xC0, 0, 0);
    int right = 0;
    int wrong = 0;
    const QDeadlineTimer deadline(support::patience);
    while (right == 0 && wrong == 0 && !deadline.hasExpired()) {
        QThread::msleep(200);
        const QImage shot = grab();
        if (shot.isNull())
            continue;
        right = inked(shot, places_.value("Label1"), darkBlue);
        wrong = inked(shot, places_.value("Label2"), darkRed);
    }
    program.kill();
    program.waitForFinished(5000);
    QVERIFY2(wrong == 0, "MUY MAL: some letter landed in another cell");
    QVERIFY2(right > 0, "no feedback shown after the clue's check");
}

QTEST_MAIN(BusyTypingTest)
#include "busy_typing_test.moc"
