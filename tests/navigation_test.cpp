#include "main_window/main_window.h"
#include "support.h"
#include "toolkit/check_box.h"

#include <QLabel>
#include <QLineEdit>

using main_window::MainWindow;

// Enter and Down move to the next control in tab order, Up to the previous,
// through the cells in number order and then the clues, wrapping around.
class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void init();
    void cleanup() { releaseForms(); }

    void moves_data();
    void moves();
    void enterNeverReachesTheControl();
    void spaceBarOnAClueRunsItsCheck();
    void leftAndRightMoveTheCaretInACell();
    void heldKeysKeepTheCycle_data();
    void heldKeysKeepTheCycle();

private:
    MainWindow* window() const { return Form1().window(); }
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

void NavigationTest::init()
{
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

void NavigationTest::moves_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Enter in cell 1") << "Text1" << int(Qt::Key_Return) << none << "Text2";
    QTest::newRow("keypad Enter in cell 1") << "Text1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Text2";
    QTest::newRow("Down in cell 1") << "Text1" << int(Qt::Key_Down) << none << "Text2";
    QTest::newRow("Enter in cell 7") << "Text7" << int(Qt::Key_Return) << none << "Text8";
    QTest::newRow("Down in cell 7") << "Text7" << int(Qt::Key_Down) << none << "Text8";
    QTest::newRow("Enter in cell 12") << "Text12" << int(Qt::Key_Return) << none << "Text13";
    QTest::newRow("Down in cell 12") << "Text12" << int(Qt::Key_Down) << none << "Text13";
    QTest::newRow("Enter in cell 58") << "Text58" << int(Qt::Key_Return) << none << "Check1";
    QTest::newRow("Down in cell 58") << "Text58" << int(Qt::Key_Down) << none << "Check1";
    QTest::newRow("Up in cell 1") << "Text1" << int(Qt::Key_Up) << none << "Check12";
    QTest::newRow("Up in cell 2") << "Text2" << int(Qt::Key_Up) << none << "Text1";
    QTest::newRow("Shift+Up in cell 30") << "Text30" << int(Qt::Key_Up) << shift << "Text29";
    QTest::newRow("Shift+Down in cell 30") << "Text30" << int(Qt::Key_Down) << shift << "Text31";
    QTest::newRow("Enter on Check1") << "Check1" << int(Qt::Key_Return) << none << "Check2";
    QTest::newRow("Enter on Check12") << "Check12" << int(Qt::Key_Return) << none << "Text1";
    QTest::newRow("Up on Check1") << "Check1" << int(Qt::Key_Up) << none << "Text58";
    QTest::newRow("Down on Check6") << "Check6" << int(Qt::Key_Down) << none << "Check7";
    QTest::newRow("Left in cell 3") << "Text3" << int(Qt::Key_Left) << none << "Text3";
    QTest::newRow("Right in cell 3") << "Text3" << int(Qt::Key_Right) << none << "Text3";
}

void NavigationTest::moves()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QWidget* start = support::child(window(), from);
    start->setFocus();
    QCOMPARE(focused(), from);
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The move is a queued Tab: it arrives after the key's handler returns.
    QTRY_COMPARE(focused(), to);
    QCoreApplication::processEvents();
    QCOMPARE(focused(), to);
    // No key here runs a check.
    QVERIFY(!window()->Label(1)->isVisible() && !window()->Label(2)->isVisible());
}

void NavigationTest::enterNeverReachesTheControl()
{
    QLineEdit* cell = window()->Text(9);
    cell->setFocus();
    QTest::keyClicks(cell, "ab");
    QTest::keyClick(cell, Qt::Key_Return);
    QCOMPARE(cell->text(), "ab");
    QTRY_COMPARE(focused(), "Text10");

    toolkit::CheckBox* clue = window()->Check(4);
    clue->setFocus();
    QTest::keyClick(clue, Qt::Key_Return);
    QTRY_COMPARE(focused(), "Check5");
    QVERIFY(!clue->isChecked());
    QVERIFY(!window()->Label(2)->isVisible());
}

void NavigationTest::spaceBarOnAClueRunsItsCheck()
{
    toolkit::CheckBox* clue = window()->Check(5);
    clue->setFocus();
    QTest::keyClick(clue, Qt::Key_Space);
    QVERIFY(clue->isChecked());
    QVERIFY(window()->Label(2)->isVisible());
    QCOMPARE(focused(), "Check5");
}

void NavigationTest::leftAndRightMoveTheCaretInACell()
{
    QLineEdit* cell = window()->Text(3);
    cell->setFocus();
    QTest::keyClicks(cell, "abc");
    QTest::keyClick(cell, Qt::Key_Left);
    QTest::keyClick(cell, Qt::Key_Left);
    QCOMPARE(cell->cursorPosition(), 1);
    QTest::keyClick(cell, Qt::Key_Right);
    QCOMPARE(cell->cursorPosition(), 2);
    QTest::keyClick(cell, 'X');
    QCOMPARE(cell->text(), "abXc");
    QCoreApplication::processEvents();
    QCOMPARE(focused(), "Text3");
}

void NavigationTest::heldKeysKeepTheCycle_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("to");
    // 70 controls in the cycle: 58 cells and 12 clues.
    QTest::newRow("Enter held") << int(Qt::Key_Return) << 500 << "Text11"; // 500 % 70 = 10
    QTest::newRow("Down held") << int(Qt::Key_Down) << 141 << "Text2";
    QTest::newRow("Up held") << int(Qt::Key_Up) << 72 << "Check11";
}

// A held key repeats faster than a person types: every repeat still moves
// exactly once, and nothing is typed or checked on the way.
void NavigationTest::heldKeysKeepTheCycle()
{
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, to);
    window()->Text(1)->setFocus();
    for (int i = 0; i < presses; ++i) {
        QWidget* target = QApplication::focusWidget();
        QTest::simulateEvent(target, true, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "", true);
        QCoreApplication::processEvents();
    }
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key));
    QTRY_COMPARE(focused(), to);
    for (int c = 1; c <= puzzle::cellCount; ++c)
        QVERIFY(window()->Text(c)->text().isEmpty());
    QVERIFY(!window()->Label(1)->isVisible() && !window()->Label(2)->isVisible());
}

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
