#include "main_window/main_window.h"
#include "support.h"
#include "toolkit/check_box.h"
#include "toolkit/menu_bar.h"

#include <QAction>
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

    void keysPutTheKeyboardOnTheMenuBar_data();
    void keysPutTheKeyboardOnTheMenuBar();
    void enterRunsTheHighlightedCommand_data();
    void enterRunsTheHighlightedCommand();
    void otherKeysLeaveTheMenuBarForTheCell_data();
    void otherKeysLeaveTheMenuBarForTheCell();
    void altWithAnotherKeyIsNoTap();
    void theBarLetsGoWhenItsWindowIsLeft();
    void aClickRunsTheCommandUnderTheMouse_data();
    void aClickRunsTheCommandUnderTheMouse();

private:
    MainWindow* window() const { return Form1().window(); }
    toolkit::MenuBar* bar() const { return qobject_cast<toolkit::MenuBar*>(window()->menuWidget()); }
    // How many pixels of `command` on the bar differ from the idle bar.
    int changedPixels(const QImage& idle, QAction* command) const;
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

int NavigationTest::changedPixels(const QImage& idle, QAction* command) const
{
    const QImage now = bar()->grab().toImage();
    const QRect box = bar()->actionGeometry(command);
    int changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            changed += idle.pixel(x, y) != now.pixel(x, y);
    return changed;
}

// Each row is a key sequence from cell 9 and the command it leaves
// highlighted; an empty command means the bar has handed the keyboard back.
void NavigationTest::keysPutTheKeyboardOnTheMenuBar_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("highlighted");
    QTest::newRow("F10") << QList<int>{Qt::Key_F10} << "SAL";
    QTest::newRow("Alt") << QList<int>{Qt::Key_Alt} << "SAL";
    QTest::newRow("Alt, Right") << QList<int>{Qt::Key_Alt, Qt::Key_Right} << "mnuautor";
    QTest::newRow("F10, Right, Right wraps") << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right} << "SAL";
    QTest::newRow("F10, Left wraps") << QList<int>{Qt::Key_F10, Qt::Key_Left} << "mnuautor";
    QTest::newRow("Alt, Right, Left") << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Left} << "SAL";
    QTest::newRow("F10, Esc") << QList<int>{Qt::Key_F10, Qt::Key_Escape} << "";
    QTest::newRow("Alt, Right, Esc") << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Escape} << "";
    QTest::newRow("F10, F10") << QList<int>{Qt::Key_F10, Qt::Key_F10} << "";
    QTest::newRow("Alt, Alt") << QList<int>{Qt::Key_Alt, Qt::Key_Alt} << "";
    QTest::newRow("F10, Alt") << QList<int>{Qt::Key_F10, Qt::Key_Alt} << "";
}

// The highlight must be seen, not only held: the highlighted command looks
// different from the idle bar, the other one does not. The cell keeps the
// focus throughout and gets the next letter once the bar lets go.
void NavigationTest::keysPutTheKeyboardOnTheMenuBar()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, highlighted);
    QLineEdit* cell = window()->Text(9);
    cell->setFocus();
    const QImage idle = bar()->grab().toImage();

    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCoreApplication::processEvents();

    QCOMPARE(focused(), "Text9");
    QCOMPARE(bar()->hasKeyboard(), !highlighted.isEmpty());
    for (QAction* command : {window()->SAL(), window()->mnuautor()}) {
        const int changed = changedPixels(idle, command);
        if (command->objectName() == highlighted)
            QVERIFY2(changed > bar()->actionGeometry(command).width() * 4, qPrintable(command->text()));
        else
            QCOMPARE(changed, 0);
    }
    if (!highlighted.isEmpty())
        QTest::keyClick(cell, Qt::Key_Escape);
    QTest::keyClick(cell, Qt::Key_K);
    QCOMPARE(cell->text(), "k");
    QVERIFY(Form1().isOpen() && !Form2().isOpen());
}

void NavigationTest::enterRunsTheHighlightedCommand_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("aboutOpen");
    QTest::addColumn<bool>("crosswordOpen");
    QTest::newRow("Alt, Right, Enter runs AUTOR") << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Return} << true << false;
    QTest::newRow("F10, Left, keypad Enter runs AUTOR") << QList<int>{Qt::Key_F10, Qt::Key_Left, Qt::Key_Enter} << true << false;
    QTest::newRow("F10, Enter runs SALIR") << QList<int>{Qt::Key_F10, Qt::Key_Return} << false << false;
    QTest::newRow("Alt, Right, Right, Enter runs SALIR")
        << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return} << false << false;
    QTest::newRow("Enter after Esc moves on") << QList<int>{Qt::Key_F10, Qt::Key_Escape, Qt::Key_Return} << false << true;
}

void NavigationTest::enterRunsTheHighlightedCommand()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, aboutOpen);
    QFETCH(bool, crosswordOpen);
    window()->Text(9)->setFocus();
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    support::settle();
    QCOMPARE(Form2().isOpen(), aboutOpen);
    QCOMPARE(Form1().isOpen(), crosswordOpen);
    if (crosswordOpen)
        QTRY_COMPARE(focused(), "Text10");
    Form2().unload();
}

// After a stray Alt or F10, a key that is not the bar's goes where it would
// have gone without it; Space runs nothing.
void NavigationTest::otherKeysLeaveTheMenuBarForTheCell_data()
{
    QTest::addColumn<int>("arming");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QString>("to");
    const int alt = Qt::Key_Alt;
    const int f10 = Qt::Key_F10;
    QTest::newRow("Alt, letter") << alt << int(Qt::Key_Q) << "q" << "q" << "Text9";
    QTest::newRow("F10, capital") << f10 << int(Qt::Key_S) << "S" << "S" << "Text9";
    QTest::newRow("Alt, n tilde") << alt << 0 << QString::fromUtf8("ñ") << QString::fromUtf8("ñ") << "Text9";
    QTest::newRow("Alt, Space") << alt << int(Qt::Key_Space) << " " << " " << "Text9";
    QTest::newRow("F10, Space") << f10 << int(Qt::Key_Space) << " " << " " << "Text9";
    QTest::newRow("Alt, digit") << alt << int(Qt::Key_1) << "1" << "1" << "Text9";
    QTest::newRow("Alt, Backspace") << alt << int(Qt::Key_Backspace) << "" << "" << "Text9";
    QTest::newRow("Alt, Tab") << alt << int(Qt::Key_Tab) << "" << "" << "Text10";
    QTest::newRow("Alt, Down") << alt << int(Qt::Key_Down) << "" << "" << "Text10";
    QTest::newRow("F10, Up") << f10 << int(Qt::Key_Up) << "" << "" << "Text8";
}

void NavigationTest::otherKeysLeaveTheMenuBarForTheCell()
{
    QFETCH(int, arming);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, cellText);
    QFETCH(QString, to);
    QLineEdit* cell = window()->Text(9);
    cell->setFocus();
    const QImage idle = bar()->grab().toImage();

    QTest::keyClick(cell, Qt::Key(arming));
    QVERIFY(bar()->hasKeyboard());
    QTest::simulateEvent(cell, true, key, Qt::NoModifier, text, false);
    QTest::simulateEvent(cell, false, key, Qt::NoModifier, text, false);
    support::settle();

    QCOMPARE(cell->text(), cellText);
    QTRY_COMPARE(focused(), to);
    QVERIFY(!bar()->hasKeyboard());
    QCOMPARE(changedPixels(idle, window()->SAL()), 0);
    QVERIFY(Form1().isOpen() && !Form2().isOpen());
    QVERIFY(!window()->Label(1)->isVisible() && !window()->Label(2)->isVisible());
}

// Alt held while another key is pressed is a chord for that key, not a tap,
// and a click ends keyboard use of the bar.
void NavigationTest::altWithAnotherKeyIsNoTap()
{
    QLineEdit* cell = window()->Text(9);
    cell->setFocus();
    QTest::keyPress(cell, Qt::Key_Alt);
    QTest::keyClick(cell, Qt::Key_S, Qt::AltModifier);
    QTest::keyRelease(cell, Qt::Key_Alt);
    QVERIFY(!bar()->hasKeyboard());

    QTest::keyClick(cell, Qt::Key_F10);
    QVERIFY(bar()->hasKeyboard());
    QTest::mouseClick(window()->Text(20), Qt::LeftButton);
    QVERIFY(!bar()->hasKeyboard());
    QCOMPARE(focused(), "Text20");
    QVERIFY(Form1().isOpen() && !Form2().isOpen());
}

// Coming back to the window after working elsewhere, the player types into
// the cell again; nothing is left highlighted from before.
void NavigationTest::theBarLetsGoWhenItsWindowIsLeft()
{
    QTest::keyClick(window()->Text(1), Qt::Key_F10);
    QVERIFY(bar()->hasKeyboard());
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!bar()->hasKeyboard());
    elsewhere.hide();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    QCOMPARE(window()->Text(1)->text(), "z");
}

void NavigationTest::aClickRunsTheCommandUnderTheMouse_data()
{
    QTest::addColumn<bool>("barHasKeyboard");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("AUTOR") << false << "mnuautor";
    QTest::newRow("SALIR") << false << "SAL";
    QTest::newRow("AUTOR while SALIR is highlighted") << true << "mnuautor";
    QTest::newRow("SALIR while SALIR is highlighted") << true << "SAL";
}

void NavigationTest::aClickRunsTheCommandUnderTheMouse()
{
    QFETCH(bool, barHasKeyboard);
    QFETCH(QString, clicked);
    if (barHasKeyboard)
        QTest::keyClick(window()->Text(1), Qt::Key_F10);
    QAction* command = clicked == "SAL" ? window()->SAL() : window()->mnuautor();
    QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, bar()->actionGeometry(command).center());
    support::settle();
    QVERIFY(!Form1().isOpen());
    QCOMPARE(Form2().isOpen(), clicked == "mnuautor");
    Form2().unload();
}

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
