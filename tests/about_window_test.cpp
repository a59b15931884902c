/*
 * Qt Test suite for the About window (Form2) and its timed hand-over back to the main window
 * (Form1). Before each test, `init` installs a settable clock and a recording shell, so time and
 * link opening are under the test's control. Timer ticks are mostly driven by calling
 * `Timer1_Timer` directly and then settling events. The tests cover layout and drawing, the
 * five-second wait across midnight and clock jumps, keyboard and mouse handling while enabled and
 * disabled, link clicks, program exit, and the release of old windows.
 */
#include "controls/check_box.h"
#include "controls/image_box.h"
#include "controls/label.h"
#include "controls/shape.h"
#include "form/clock.h"
#include "form/shell.h"
#include "support.h"
#include "windows/about_window/about_window.h"
#include "windows/main_window/main_window.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QTimer>

using about_window::AboutWindow;
using main_window::MainWindow;

namespace {

// One recorded call. `hadOwner` keeps only whether an owner widget was passed, not the pointer,
// which may be gone when the test reads it.
struct ShellCall {
    QByteArray verb, file, parameters, directory;
    int showCommand;
    bool hadOwner;
};

// Records every execute call and reports failure, so a test can check what the window asked the
// desktop to open, and the failure path runs, without anything being opened.
class RecordingShell : public form::Shell {
public:
    QList<ShellCall> calls;
    bool execute(QWidget* owner, const QByteArray& verb, const QByteArray& file, const QByteArray& parameters,
                 const QByteArray& directory, int showCommand) override
    {
        calls << ShellCall{verb, file, parameters, directory, showCommand, owner != nullptr};
        return false; // as if the desktop could not open it
    }
};

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void init();
    void cleanup();

    void layout();
    void drawsTheBandThePanelAndTheLabels();
    void handOver_data();
    void handOver();
    void handOverWaitsFiveSteadySeconds_data();
    void handOverWaitsFiveSteadySeconds();
    void secondOpeningWaitsFiveSecondsAgain();
    void timerTicksEveryThreeHundredMilliseconds();
    void autorReplacesTheMainWindowAndComesBackEmpty();
    void handOverKeepsTheProgramRunning();
    void salirEndsTheProgramWithStatusZero();
    void escClosesAnEnabledWindowAndEndsTheProgram();
    void otherKeysAndHiddenCloseIconChangeNothing();
    void closeIconTakesNoClicks();
    void linkLabelsHandTheirExactTextToTheShell();
    void disabledWindowTakesNoInput();
    void roundTripsReleaseEverything();

private:
    // Looked up through the form each time rather than stored, because each hand-over replaces the
    // windows with new ones.
    AboutWindow* about() const { return Form2().window(); }
    MainWindow* main() const { return Form1().window(); }
    // Sets the clock before showing, so the window records `at` as its start time.
    void openAbout(double at);
    // Runs one tick by calling the handler directly instead of waiting for the real timer. A
    // hand-over shows as Form2 closed and Form1 open.
    bool tickAt(double at); // whether this tick handed over

    // Fixed-time clock whose `now` each test sets before opening or ticking.
    support::SetClock clock_;
    RecordingShell shell_;
};

// Clearing the recorded calls means each test sees only the shell calls it caused.
void AboutWindowTest::init()
{
    form::setClock(&clock_);
    form::setShell(&shell_);
    shell_.calls.clear();
}

// Releases the forms this test opened, then uninstalls both doubles.
void AboutWindowTest::cleanup()
{
    releaseForms();
    form::setClock(nullptr);
    form::setShell(nullptr);
}

void AboutWindowTest::openAbout(double at)
{
    clock_.now = at;
    Form2().show();
    QVERIFY(QTest::qWaitForWindowExposed(about(), support::patience));
}

bool AboutWindowTest::tickAt(double at)
{
    clock_.now = at;
    about()->Timer1_Timer();
    support::settle();
    return !Form2().isOpen() && Form1().isOpen();
}

// Geometry is in pixels of the client area. The close icon starts disabled yet visible, and the
// start time equals the clock reading at opening.
void AboutWindowTest::layout()
{
    openAbout(1000);
    QCOMPARE(about()->windowTitle(), "ACERCA DEL AUTOR");
    QCOMPARE(about()->client()->size(), QSize(422, 247));
    QCOMPARE(support::child(about(), "Shape2")->geometry(), QRect(8, 8, 409, 233));
    QCOMPARE(about()->imgSalir()->geometry(), QRect(360, 16, 24, 24));
    QCOMPARE(about()->Image9()->geometry(), QRect(360, 192, 40, 25));
    QCOMPARE(about()->Label(5)->geometry(), QRect(32, 192, 320, 17));
    QCOMPARE(support::child(about(), "Line1")->geometry().top(), 168);
    QCOMPARE(support::child(about(), "Line2")->geometry().top(), 96);

    QVERIFY(!about()->imgSalir()->isEnabled());
    QVERIFY(about()->imgSalir()->isVisible());
    QCOMPARE(about()->imgSalir()->toolTip(), "Cerrar");
    QCOMPARE(about()->imgSalir()->cursor().hotSpot(), QPoint(12, 1));
    QVERIFY(about()->imgSalir()->picture() && about()->Image9()->picture());
    QCOMPARE(about()->Timer1()->interval(), 300);
    QVERIFY(about()->Timer1()->isActive());
    // Compared as float: the window keeps its start time in single precision, and 1000 is exact
    // there.
    QCOMPARE(about()->startTime(), 1000.0f);

    QCOMPARE(about()->Label(1)->text(), "VASTRELO N.1");
    QCOMPARE(about()->Label(1)->toolTip(), "Version 0.75");
    QCOMPARE(about()->Label(2)->text(),
             QString(4, ' ') + "Idea y Programacion:" + QString(40, ' ') + "Lucio Arandel" + QString(184, ' ')
                 + "Septiembre 2005");
    QCOMPARE(about()->Label(4)->text(), "( www.tallerarandel.example )");
    QCOMPARE(about()->Label(5)->text(), QString::fromUtf8("   © 2005 Taller Arandel"));
    for (int n = 1; n <= 5; ++n) {
        controls::Label* label = about()->Label(n);
        QVERIFY(!label->autoFillBackground());
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    // Back to front as stored: later controls are stacked over earlier ones.
    const QStringList order{"Shape1", "Shape2", "Label1", "Label2", "Line2", "Line1",
                            "imgSalir", "Image9", "Label3", "Label4", "Label5"};
    // Qt keeps a widget's children in stacking order, bottom first, so this lists them back to
    // front.
    QStringList stacked;
    for (QObject* o : about()->client()->children())
        if (o->isWidgetType())
            stacked << o->objectName();
    QCOMPARE(stacked, order);
}

// Samples pixels of the grabbed client area: points on the outer band must be black, and points
// inside the rounded panel must be the panel colour. The grab is also saved as an artefact for
// inspection.
void AboutWindowTest::drawsTheBandThePanelAndTheLabels()
{
    openAbout(1000);
    const QImage drawn = about()->client()->grab().toImage();
    QVERIFY(drawn.save(support::artefact("about_window.png")));
    const QColor black(Qt::black), panel(0xFF, 0xC0, 0x80);
    // The outline shows only where it reaches beyond the rounded panel.
    for (QPoint p : {QPoint(2, 120), QPoint(200, 2), QPoint(419, 120), QPoint(200, 244), QPoint(10, 10),
                     QPoint(414, 238)})
        QCOMPARE(drawn.pixelColor(p), black);
    for (QPoint p : {QPoint(60, 230), QPoint(380, 120), QPoint(20, 120), QPoint(200, 225)})
        QCOMPARE(drawn.pixelColor(p), panel);
    // The credits wrap into three lines: heading, name, date.
    controls::Label* credits = about()->Label(2);
    // The line count is the height of the word-wrapped text's bounding box divided by the line
    // spacing, rounded to the nearest whole number.
    const QRect used = credits->fontMetrics().boundingRect(credits->contentsRect(), Qt::TextWordWrap, credits->text());
    QCOMPARE(qRound(double(used.height()) / credits->fontMetrics().lineSpacing()), 3);
}

void AboutWindowTest::handOver_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<double>>("ticks");
    QTest::addColumn<int>("handsOverAt"); // index of the tick, or -1
    QTest::newRow("exactly 5.0") << 1000.0 << QList<double>{1000.3, 1002.5, 1005.0} << 2;
    QTest::newRow("4.99 then the next tick") << 1000.0 << QList<double>{1004.99, 1005.29} << 1;
    QTest::newRow("late in the day, 4.99") << 86000.0 << QList<double>{86004.99, 86005.29} << 1;
    QTest::newRow("not yet") << 50.0 << QList<double>{50.3, 52.0, 54.9} << -1;
    QTest::newRow("2 s before midnight") << 86398.0 << QList<double>{86399.9, 0.5, 2.9, 3.0, 3.3} << 3;
    QTest::newRow("just past midnight, not yet") << 86399.5 << QList<double>{0.2, 4.4} << -1;
}

// Opens through the menu action, so the start time is read when the action fires. The loop stops
// at the first hand-over, since later ticks would reach a window that has closed.
void AboutWindowTest::handOver()
{
    QFETCH(double, start);
    QFETCH(QList<double>, ticks);
    QFETCH(int, handsOverAt);
    Form1().show();
    clock_.now = start;
    main()->mnuautor()->trigger();
    support::settle();
    QVERIFY(Form2().isOpen());
    QCOMPARE(about()->startTime(), float(start));
    for (int i = 0; i < ticks.size(); ++i) {
        const bool handedOver = tickAt(ticks[i]);
        QCOMPARE(handedOver, i == handsOverAt);
        if (handedOver)
            break;
    }
    if (handsOverAt >= 0) {
        QVERIFY(!Form2().isOpen());
        QVERIFY(Form1().isOpen());
    }
}

void AboutWindowTest::handOverWaitsFiveSteadySeconds_data()
{
    // At each tick: steady seconds since the window opened, what the wall
    // clock says then, and what the program's clock must read.
    QTest::addColumn<double>("openedAt"); // the wall clock's time of day
    QTest::addColumn<QList<double>>("steady");
    QTest::addColumn<QList<double>>("wall");
    QTest::addColumn<QList<double>>("reading");
    QTest::addColumn<int>("handsOverAt");
    QTest::newRow("summer time starts, 02:00 becomes 03:00")
        << 7198.0 << QList<double>{1.0, 2.5, 4.9, 5.0} << QList<double>{7199.0, 10800.5, 10802.9, 10803.0}
        << QList<double>{7199.0, 7200.5, 7202.9, 7203.0} << 3;
    QTest::newRow("summer time ends, 03:00 becomes 02:00")
        << 10798.0 << QList<double>{1.0, 2.5, 4.9, 5.0} << QList<double>{10799.0, 7200.5, 7202.9, 7203.0}
        << QList<double>{10799.0, 10800.5, 10802.9, 10803.0} << 3;
    QTest::newRow("time server steps 3 s ahead")
        << 50000.0 << QList<double>{1.0, 2.5, 4.99, 5.0} << QList<double>{50001.0, 50005.5, 50007.99, 50008.0}
        << QList<double>{50001.0, 50002.5, 50004.99, 50005.0} << 3;
    QTest::newRow("time server steps 2 s back")
        << 50000.0 << QList<double>{1.0, 2.5, 4.99, 5.0} << QList<double>{50001.0, 50000.5, 50002.99, 50003.0}
        << QList<double>{50001.0, 50002.5, 50004.99, 50005.0} << 3;
    QTest::newRow("opened 2 s before midnight")
        << 86398.0 << QList<double>{1.9, 2.5, 4.9, 5.0} << QList<double>{86399.9, 0.5, 2.9, 3.0}
        << QList<double>{86399.9, 0.5, 2.9, 3.0} << 3;
    QTest::newRow("an hour back just after midnight")
        << 86398.0 << QList<double>{1.9, 2.5, 4.9, 5.0} << QList<double>{86399.9, 82800.5, 82802.9, 82803.0}
        << QList<double>{86399.9, 0.5, 2.9, 3.0} << 3;
}

// The program's own clock, fed by sources the test moves.
void AboutWindowTest::handOverWaitsFiveSteadySeconds()
{
    QFETCH(double, openedAt);
    QFETCH(QList<double>, steady);
    QFETCH(QList<double>, wall);
    QFETCH(QList<double>, reading);
    QFETCH(int, handsOverAt);
    // A non-zero, fractional origin, so only the steady time elapsed since the clock was made, not
    // the raw steady value, gives the expected readings.
    const double steadyAtOpening = 5000.25;
    double wallNow = openedAt;
    double steadyNow = steadyAtOpening;
    // The sources capture by reference, so assigning `wallNow` and `steadyNow` moves what the
    // clock sees.
    const form::SystemClock clock({[&] { return wallNow; }, [&] { return steadyNow; }});
    form::setClock(&clock);

    Form1().show();
    main()->mnuautor()->trigger();
    support::settle();
    // No steady time has passed yet, so the start time is the wall time the clock was made with.
    QCOMPARE(about()->startTime(), float(openedAt));
    for (int i = 0; i < steady.size(); ++i) {
        wallNow = wall[i];
        steadyNow = steadyAtOpening + steady[i];
        const double read = form::clock().secondsSinceMidnight();
        // A small tolerance absorbs rounding when the elapsed steady time is added to the wall
        // time.
        QVERIFY2(qAbs(read - reading[i]) < 1e-6, qPrintable(QStringLiteral("reads %1").arg(read, 0, 'f', 3)));
        about()->Timer1_Timer();
        support::settle();
        const bool handedOver = !Form2().isOpen() && Form1().isOpen();
        QCOMPARE(handedOver, i == handsOverAt);
        if (handedOver)
            break;
    }
    // `clock` is local and dies when this function returns, so the global pointer goes back to the
    // member first.
    form::setClock(&clock_);
}

// The second opening must take its own start, 1006. At 1010.9, only 4.9 s later, nothing happens;
// at 1011.0 it hands over. A start kept from the first opening would hand over at once.
void AboutWindowTest::secondOpeningWaitsFiveSecondsAgain()
{
    Form1().show();
    clock_.now = 1000;
    main()->mnuautor()->trigger();
    QVERIFY(tickAt(1005.1));
    clock_.now = 1006;
    main()->mnuautor()->trigger();
    support::settle();
    QVERIFY(!tickAt(1010.9));
    QVERIFY(tickAt(1011.0));
}

// The one test that waits for real ticks: the timer is wired to its handler.
void AboutWindowTest::timerTicksEveryThreeHundredMilliseconds()
{
    Form1().show();
    clock_.now = 1000;
    main()->mnuautor()->trigger();
    support::settle();
    clock_.now = 1005;
    WAIT_VERIFY(Form1().isOpen() && !Form2().isOpen());
}

// Fills in cells and ticks boxes so the old main window has visible state. The main window shown
// after the round trip must be a fresh one: empty cells, hidden labels and no status pictures.
void AboutWindowTest::autorReplacesTheMainWindowAndComesBackEmpty()
{
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(main(), support::patience));
    main()->Text(17)->setText("E");
    main()->Text(5)->setText("S");
    QTest::mouseClick(main()->Check(4), Qt::LeftButton);
    QTest::mouseClick(main()->Check(1), Qt::LeftButton);
    QVERIFY(main()->Label(2)->isVisible());

    clock_.now = 1000;
    main()->mnuautor()->trigger();
    support::settle();
    QVERIFY(!Form1().isOpen());
    QVERIFY(Form2().isOpen());
    QVERIFY(!about()->isEnabled());
    // During the wait the main window is gone and the About window, disabled, is the only one
    // shown.
    QCOMPARE(support::shownWindows(), QWidgetList{about()});

    QVERIFY(tickAt(1005.2));
    QVERIFY(QTest::qWaitForWindowExposed(main(), support::patience));
    for (int c = 1; c <= puzzle::cellCount; ++c)
        QVERIFY(main()->Text(c)->text().isEmpty());
    QVERIFY(!main()->Label(1)->isVisible() && !main()->Label(2)->isVisible());
    for (int n : {3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16})
        QVERIFY(!main()->Image(n)->picture());
}

// Between closing the About window and showing the main window no window is
// open; the program must not end there, only when "SALIR" says so.
void AboutWindowTest::handOverKeepsTheProgramRunning()
{
    Form1().show();
    bool cameBack = false;
    // The watch timer, owned by the application, polls every 50 ms. Once Form1 is open again it
    // records that, deletes itself and triggers SALIR, so `cameBack` proves the hand-over came
    // before the program ended.
    QVERIFY(support::endsTheProgram([&] {
        clock_.now = 1000;
        main()->mnuautor()->trigger();
        clock_.now = 1005;
        auto* watch = new QTimer(qApp);
        connect(watch, &QTimer::timeout, watch, [&, watch] {
            if (!Form1().isOpen())
                return;
            cameBack = true;
            watch->deleteLater();
            main()->SAL()->trigger();
        });
        watch->start(50);
    }));
    QVERIFY(cameBack);
    // No form may still be open once the program has ended.
    QCOMPARE(form::FormBase::openCount(), 0);
}

void AboutWindowTest::salirEndsTheProgramWithStatusZero()
{
    Form1().show();
    main()->Text(1)->setText("N");
    // A letter has been typed into a cell, and SALIR still ends the program.
    QVERIFY(support::endsTheProgram([this] { main()->SAL()->trigger(); }));
    QCOMPARE(form::FormBase::openCount(), 0);
}

void AboutWindowTest::escClosesAnEnabledWindowAndEndsTheProgram()
{
    // Escape closes the enabled About window, and the program ends with no window left.
    openAbout(1000);
    QVERIFY(support::endsTheProgram([this] { QTest::keyClick(about(), Qt::Key_Escape); }));
    QVERIFY(!Form2().isOpen());
    QVERIFY(!Form1().isOpen());
}

// With the close icon hidden, Escape leaves the window open and the timer running, just as the
// other keys do.
void AboutWindowTest::otherKeysAndHiddenCloseIconChangeNothing()
{
    openAbout(1000);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_Q})
        QTest::keyClick(about(), key);
    about()->imgSalir()->hide();
    QTest::keyClick(about(), Qt::Key_Escape);
    support::settle();
    QVERIFY(Form2().isOpen());
    QVERIFY(about()->Timer1()->isActive());
}

// The close icon is disabled (see layout()), so a click on it closes nothing.
void AboutWindowTest::closeIconTakesNoClicks()
{
    openAbout(1000);
    QTest::mouseClick(about()->imgSalir(), Qt::LeftButton);
    support::settle();
    QVERIFY(Form2().isOpen());
}

// Each label hands its text to the shell unchanged, spaces and parentheses included: verb "Open",
// empty but non-null parameters and directory, show command 1. The second label's text gets a
// "mailto:" prefix and is converted to the local 8-bit encoding. The shell reports failure here.
void AboutWindowTest::linkLabelsHandTheirExactTextToTheShell()
{
    openAbout(1000);
    QTest::mouseClick(about()->Label(4), Qt::LeftButton, {}, QPoint(200, 8));
    QTest::mouseClick(about()->Label(5), Qt::LeftButton, {}, QPoint(20, 8));
    QCOMPARE(shell_.calls.size(), 2);
    const ShellCall web = shell_.calls[0];
    QCOMPARE(web.verb, "Open");
    QCOMPARE(web.file, "( www.tallerarandel.example )");
    QVERIFY(web.parameters.isEmpty() && !web.parameters.isNull());
    QVERIFY(web.directory.isEmpty() && !web.directory.isNull());
    QCOMPARE(web.showCommand, 1);
    QCOMPARE(shell_.calls[1].file, QString::fromUtf8("mailto:   © 2005 Taller Arandel").toLocal8Bit());
    // A failed open shows nothing and closes nothing.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(Form2().isOpen());
}

// During the wait the About window is disabled. Each of the three clicks draws a press and a
// release warning, and the two key clicks draw four keyboard warnings; these are declared as
// expected so the test accepts them. The five-second hand-over still happens.
void AboutWindowTest::disabledWindowTakesNoInput()
{
    Form1().show();
    clock_.now = 1000;
    main()->mnuautor()->trigger();
    support::settle();
    // The toolkit refuses every one of these, and says so.
    for (int i = 0; i < 3; ++i) {
        QTest::ignoreMessage(QtWarningMsg, "Mouse event \"MousePress\" not accepted by receiving widget");
        QTest::ignoreMessage(QtWarningMsg, "Mouse event \"MouseRelease\" not accepted by receiving widget");
    }
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtWarningMsg, "Keyboard event not accepted by receiving widget");
    QTest::mouseClick(about()->Label(4), Qt::LeftButton, {}, QPoint(200, 8));
    QTest::mouseClick(about()->Label(5), Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseClick(about()->imgSalir(), Qt::LeftButton);
    QTest::keyClick(about(), Qt::Key_Escape);
    QTest::keyClick(about(), Qt::Key_X);
    QVERIFY(!about()->close()); // nor its title bar's close box
    support::settle();
    QVERIFY(shell_.calls.isEmpty());
    QVERIFY(Form2().isOpen());
    QVERIFY(!Form1().isOpen());
    QVERIFY(tickAt(1005));
}

// Every hand-over releases the old windows with their pictures.
void AboutWindowTest::roundTripsReleaseEverything()
{
    Form1().show();
    support::settle();
    const qsizetype widgetsAtStart = QApplication::allWidgets().size();
    std::weak_ptr<const pictures::Picture> firstPhotograph = main()->Image(29)->picture();
    double now = 1000;
    for (int round = 0; round < 300; ++round) {
        clock_.now = now;
        main()->mnuautor()->trigger();
        support::settle();
        QVERIFY(tickAt(now + 5.1));
        now += 6;
    }
    QCOMPARE(QApplication::allWidgets().size(), widgetsAtStart);
    QVERIFY(firstPhotograph.expired());
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
