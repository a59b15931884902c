#include "about_window/about_window.h"
#include "main_window/main_window.h"
#include "support.h"
#include "toolkit/check_box.h"
#include "toolkit/clock.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>

using main_window::MainWindow;

// A long game as a player might play it: thousands of keys and clue clicks
// with random cell texts, and trips to the About window now and then. The
// program must stay consistent and end it holding what it held at start.
class LongSessionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void cleanup();
    void thousandsOfKeysClicksAndHandOvers();

private:
    MainWindow* main() const { return Form1().window(); }
    void handOver();
    void checkConsistent(int step);

    support::SetClock clock_;
    QRandomGenerator random_{20261212};
};

void LongSessionTest::cleanup()
{
    releaseForms();
    toolkit::setClock(nullptr);
}

void LongSessionTest::handOver()
{
    main()->mnuautor()->trigger();
    support::settle();
    QVERIFY(Form2().isOpen() && !Form1().isOpen());
    // Ticks until five seconds have passed, across midnight now and then.
    do {
        clock_.now += 0.3;
        if (clock_.now >= 86400)
            clock_.now -= 86400;
        Form2()->Timer1_Timer();
    } while (Form2().isOpen());
    support::settle();
    QVERIFY(Form1().isOpen());
    QVERIFY(QTest::qWaitForWindowActive(main()));
}

void LongSessionTest::checkConsistent(int step)
{
    const QByteArray where = "at step " + QByteArray::number(step);
    QVERIFY2(!(main()->Label(1)->isVisible() && main()->Label(2)->isVisible()), where);
    QVERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->window() == main(), where);
}

void LongSessionTest::thousandsOfKeysClicksAndHandOvers()
{
    clock_.now = 80000;
    toolkit::setClock(&clock_);
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(main()));
    support::settle();
    const qsizetype widgetsAtStart = QApplication::allWidgets().size();

    const QString alphabet = QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcñ ©");
    const Qt::Key moves[] = {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab};
    int handOvers = 0;
    for (int step = 0; step < 4000; ++step) {
        const quint32 action = random_.bounded(100);
        if (action < 45) {
            QWidget* target = QApplication::focusWidget();
            support::type(target, QString(alphabet[int(random_.bounded(alphabet.size()))]));
        } else if (action < 75) {
            QTest::keyClick(QApplication::focusWidget(), moves[random_.bounded(int(std::size(moves)))]);
        } else if (action < 85) {
            const int cell = 1 + int(random_.bounded(puzzle::cellCount));
            main()->Text(cell)->setText(random_.bounded(2) ? QString() : QString(alphabet[int(random_.bounded(5))]));
        } else if (action < 99) {
            // Clue 12 opens a modal box; the rest answer at once.
            const int word = 1 + int(random_.bounded(puzzle::wordCount));
            if (word == puzzle::wordCount)
                support::closeNextMessageBox();
            QTest::mouseClick(main()->Check(word), Qt::LeftButton);
        } else {
            handOver();
            ++handOvers;
        }
        QCoreApplication::processEvents();
        checkConsistent(step);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(handOvers > 10);
    support::settle();
    QCOMPARE(QApplication::allWidgets().size(), widgetsAtStart);
}

QTEST_MAIN(LongSessionTest)
#include "long_session_test.moc"
