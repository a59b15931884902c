#include "controls/check_box.h"
#include "controls/menu_bar.h"
#include "form/clock.h"
#include "support.h"
#include "windows/about_window/about_window.h"
#include "windows/main_window/main_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

using main_window::MainWindow;

// A long game as a player might play it: thousands of keys and clue clicks
// with random cell texts, and trips to the About window now and then. The
// program must stay consistent and end it holding what it held at start.
// Stray taps of Alt and F10 and the menu bar's own keys are in the mix: no
// letter typed may be lost, and the program may end only when "SALIR" is
// run by Enter on its highlighted entry (the session then starts again).
class LongSessionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void cleanup();
    void thousandsOfKeysClicksAndHandOvers();

private:
    MainWindow* main() const { return Form1().window(); }
    controls::MenuBar* bar() const { return qobject_cast<controls::MenuBar*>(main()->menuWidget()); }
    void handOver();
    void waitForCrossword();
    void typeCharacter(QChar c, int step);
    // Presses `key` on the focused control; true when that was Enter on
    // "SALIR" highlighted on the bar.
    bool press(Qt::Key key, int step);
    void checkConsistent(int step);

    support::SetClock clock_;
    QImage idleBar_;
    QRandomGenerator random_{20261212};
};

void LongSessionTest::cleanup()
{
    releaseForms();
    form::setClock(nullptr);
}

void LongSessionTest::handOver()
{
    main()->mnuautor()->trigger();
    waitForCrossword();
}

void LongSessionTest::waitForCrossword()
{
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
    QVERIFY(QTest::qWaitForWindowActive(main(), support::patience));
}

// A character typed into a cell must be in it, just before the caret,
// whatever the bar was doing when it was typed.
void LongSessionTest::typeCharacter(QChar c, int step)
{
    QWidget* target = QApplication::focusWidget();
    const QByteArray where = "at step " + QByteArray::number(step);
    // Space runs the last clue's check, whose box is modal: it has come and
    // gone by the time the key returns.
    std::shared_ptr<support::MessageBoxSeen> box;
    if (c == QLatin1Char(' ') && target == main()->Check(puzzle::wordCount))
        box = support::closeNextMessageBox();
    if (c.unicode() < 128 && (c.isLetter() || c.isSpace()))
        QTest::keyClick(target, c.toLatin1());
    else
        support::type(target, QString(c));
    if (box)
        QVERIFY2(box->shown, where + ": no message box for Space on the last clue");
    auto* cell = qobject_cast<QLineEdit*>(target);
    if (!cell)
        return;
    QVERIFY2(QApplication::focusWidget() == cell, where);
    QVERIFY2(cell->cursorPosition() > 0 && cell->text().at(cell->cursorPosition() - 1) == c, where);
}

bool LongSessionTest::press(Qt::Key key, int step)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter || !bar()->hasKeyboard()) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return false;
    }
    const QByteArray where = "at step " + QByteArray::number(step);
    // What the player sees: the highlighted command differs from the idle bar.
    const QImage now = bar()->grab().toImage();
    const QRect box = bar()->actionGeometry(bar()->highlighted());
    int changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            changed += now.pixel(x, y) != idleBar_.pixel(x, y);
    QTest::qVerify(changed > box.width() * 4, "the highlight shows", where.constData(), __FILE__, __LINE__);
    QWidget* target = QApplication::focusWidget();
    if (bar()->highlighted() != main()->SAL()) {
        QTest::keyClick(target, key);
        return false;
    }
    const bool ended = support::endsTheProgram([target, key] { QTest::keyClick(target, key); });
    QTest::qVerify(ended, "SALIR ends the program's event loop", where.constData(), __FILE__, __LINE__);
    return true;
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
    form::setClock(&clock_);
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(main(), support::patience));
    support::settle();
    const qsizetype widgetsAtStart = QApplication::allWidgets().size();

    idleBar_ = bar()->grab().toImage();

    const QString alphabet = QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcñ ©");
    const Qt::Key moves[] = {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab};
    const Qt::Key barKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Alt, Qt::Key_F10, Qt::Key_Return};
    int handOvers = 0;
    int salirEnds = 0;
    int typedWhileBarHadKeyboard = 0;
    for (int step = 0; step < 4000; ++step) {
        const bool barHasKeyboard = bar()->hasKeyboard();
        const quint32 action = random_.bounded(100);
        bool salir = false;
        if (barHasKeyboard && action < 30) {
            salir = press(barKeys[random_.bounded(int(std::size(barKeys)))], step);
        } else if (action < 6) {
            salir = press(random_.bounded(2) ? Qt::Key_Alt : Qt::Key_F10, step);
        } else if (action < 45) {
            typedWhileBarHadKeyboard += barHasKeyboard;
            typeCharacter(alphabet[int(random_.bounded(alphabet.size()))], step);
        } else if (action < 75) {
            salir = press(moves[random_.bounded(int(std::size(moves)))], step);
        } else if (action < 85) {
            const int cell = 1 + int(random_.bounded(puzzle::cellCount));
            main()->Text(cell)->setText(random_.bounded(2) ? QString() : QString(alphabet[int(random_.bounded(5))]));
        } else if (action < 99) {
            // Clue 12 opens a modal box; the rest answer at once.
            const int word = 1 + int(random_.bounded(puzzle::wordCount));
            const auto box = word == puzzle::wordCount ? support::closeNextMessageBox() : nullptr;
            QTest::mouseClick(main()->Check(word), Qt::LeftButton);
            if (box)
                QVERIFY2(box->shown, qPrintable(QString("no message box for clue 12 at step %1").arg(step)));
        } else {
            handOver();
            ++handOvers;
        }
        if (salir) {
            QVERIFY2(!Form1().isOpen() && !Form2().isOpen(), qPrintable(QString("SALIR left a window at step %1").arg(step)));
            ++salirEnds;
            // The program runs again, as main() starts it: its window first,
            // then the events, so that nothing the ended one left queued
            // finds no window open and ends this one.
            Form1().show();
            QVERIFY(QTest::qWaitForWindowActive(main(), support::patience));
        }
        QCoreApplication::processEvents();
        if (QTest::currentTestFailed())
            return;

        if (Form2().isOpen()) { // "AUTOR" by keyboard
            waitForCrossword();
            ++handOvers;
        } else if (!Form1().isOpen()) {
            QFAIL(qPrintable(QString("the program ended by itself at step %1").arg(step)));
        }
        checkConsistent(step);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(salirEnds > 3);
    QVERIFY(typedWhileBarHadKeyboard > 20);
    QVERIFY(handOvers > 10);
    support::settle();
    // The window keeps the last box it opened, closed, for keys still on
    // their way to it; anything more is left over.
    const QWidgetList widgets = QApplication::allWidgets();
    QSet<QWidget*> closedBoxes;
    for (QWidget* widget : widgets) {
        if (auto* box = qobject_cast<QMessageBox*>(widget->window()); box && !box->isVisible())
            closedBoxes.insert(box);
    }
    QVERIFY2(closedBoxes.size() <= 1, qPrintable(QString("%1 closed boxes kept").arg(closedBoxes.size())));
    const auto inClosedBoxes = std::count_if(widgets.begin(), widgets.end(),
                                             [&](QWidget* widget) { return closedBoxes.contains(widget->window()); });
    QCOMPARE(widgets.size() - inClosedBoxes, widgetsAtStart);
}

QTEST_MAIN(LongSessionTest)
#include "long_session_test.moc"
