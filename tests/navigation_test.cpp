#include "controls/check_box.h"
#include "controls/menu_bar.h"
#include "support.h"
#include "windows/main_window/main_window.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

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
    void inputTypedAheadFollowsTheMoves_data();
    void inputTypedAheadFollowsTheMoves();
    void nothingWaitsForAWindowThatWentAway();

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
    controls::MenuBar* bar() const { return qobject_cast<controls::MenuBar*>(window()->menuWidget()); }
    // How many pixels of `command` on the bar differ from the idle bar.
    int changedPixels(const QImage& idle, QAction* command) const;
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Queues `input` as a busy program finds it once it gets round to it.
    void typeAhead(const QStringList& input);
};

void NavigationTest::init()
{
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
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
    WAIT_COMPARE(focused(), to);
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
    WAIT_COMPARE(focused(), "Text10");

    controls::CheckBox* clue = window()->Check(4);
    clue->setFocus();
    QTest::keyClick(clue, Qt::Key_Return);
    WAIT_COMPARE(focused(), "Check5");
    QVERIFY(!clue->isChecked());
    QVERIFY(!window()->Label(2)->isVisible());
}

void NavigationTest::spaceBarOnAClueRunsItsCheck()
{
    controls::CheckBox* clue = window()->Check(5);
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
    WAIT_COMPARE(focused(), to);
    for (int c = 1; c <= puzzle::cellCount; ++c)
        QVERIFY(window()->Text(c)->text().isEmpty());
    QVERIFY(!window()->Label(1)->isVisible() && !window()->Label(2)->isVisible());
}

// What the player typed, all of it waiting before the program handles any:
// keys go to the window, which hands each to whatever has the focus when it
// is handled, as typed keys do; text from an input method goes to the
// focused control at that moment; a click lands on the window, over the
// named control, as the platform delivers it. Keys
// are single characters or "Enter", "Down", "Up", "Right", "Alt", "F10", "Esc";
// "ime:" and "click:" prefix the other two.
void NavigationTest::typeAhead(const QStringList& input)
{
    QWindow* handle = window()->windowHandle();
    const QMap<QString, int> named{{"Enter", Qt::Key_Return}, {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
                                   {"Right", Qt::Key_Right},  {"Alt", Qt::Key_Alt},   {"F10", Qt::Key_F10},
                                   {"Esc", Qt::Key_Escape}};
    for (const QString& item : input) {
        if (item.startsWith("ime:")) {
            QMetaObject::invokeMethod(qApp, [text = item.mid(4)] {
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
            }, Qt::QueuedConnection);
        } else if (item.startsWith("click:")) {
            QWidget* target = support::child(window(), item.mid(6));
            const QPoint at = target->mapTo(window(), target->rect().center());
            QMetaObject::invokeMethod(qApp, [handle, at] { QTest::mouseClick(handle, Qt::LeftButton, {}, at); },
                                      Qt::QueuedConnection);
        } else {
            const int key = named.value(item, item.at(0).toUpper().unicode());
            const QString text = item == "Enter" ? "\r" : named.contains(item) ? QString() : item;
            const Qt::KeyboardModifiers modifiers = key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier;
            QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
            QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
        }
    }
}

void NavigationTest::inputTypedAheadFollowsTheMoves_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("cells"); // "Text18=G": what the named cells then hold
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("feedback"); // the caption showing afterwards, if any
    const auto split = [](const char* s) { return QString::fromUtf8(s).split(' '); };
    QTest::newRow("a word with Enter between the letters")
        << "Text18" << split("G Enter R Enter I Enter M Enter A")
        << split("Text18=G Text19=R Text20=I Text21=M Text22=A Text23=") << "Text22" << "";
    QTest::newRow("a word with Down between the letters")
        << "Text18" << split("G Down R Down I Down M Down A")
        << split("Text18=G Text19=R Text20=I Text21=M Text22=A") << "Text22" << "";
    QTest::newRow("a word backwards with Up")
        << "Text22" << split("A Up M Up I Up R Up G")
        << split("Text22=A Text21=M Text20=I Text19=R Text18=G Text17=") << "Text18" << "";
    QTest::newRow("letters an input method commits")
        << "Text18" << split("ime:G Enter ime:R Enter ime:I Enter ime:M Enter ime:A")
        << split("Text18=G Text19=R Text20=I Text21=M Text22=A") << "Text22" << "";
    QTest::newRow("accents and lower case, as typed")
        << "Text30" << split("ñ Enter É Enter ime:Ü Enter e")
        << split("Text30=ñ Text31=É Text32=Ü Text33=e") << "Text33" << "";
    QTest::newRow("a tap of Alt after Enter waits for the move")
        << "Text18" << split("G Enter Alt R Enter I")
        << split("Text18=G Text19=R Text20=I") << "Text20" << "";
    QTest::newRow("F10 and Esc after Enter wait for the move")
        << "Text18" << split("G Enter F10 Esc R") << split("Text18=G Text19=R") << "Text19" << "";
    QTest::newRow("Enter on the clues moves on and checks nothing")
        << "Check11" << split("Enter Enter X") << split("Text1=X") << "Text1" << "";
    QTest::newRow("Up in the first cell goes to the last clue")
        << "Text1" << split("Up Down Enter Z") << split("Text1= Text2=Z") << "Text2" << "";
    QTest::newRow("Down on the last clue goes to the first cell")
        << "Check12" << split("Down Y Enter W") << split("Text1=Y Text2=W") << "Text2" << "";
    QTest::newRow("a click while a move waits comes after it")
        << "Text18" << split("G Enter R click:Text30 X Enter V")
        << split("Text18=G Text19=R Text30=X Text31=V") << "Text31" << "";
    QTest::newRow("a clue clicked right after the last letter checks the whole word")
        << "Text17" << split("E Enter G Enter R Enter I Enter M Enter A click:Check4")
        << split("Text17=E Text18=G Text22=A") << "Check4" << "MUY BIEN";
}

// A busy program finds a whole word waiting, Enter, Down or Up between the
// letters. Each move is a synthesized keystroke handled after the key that
// asked for it; what was typed after that key still goes where the move
// leads, in the order it was typed.
void NavigationTest::inputTypedAheadFollowsTheMoves()
{
    QFETCH(QString, from);
    QFETCH(QStringList, input);
    QFETCH(QStringList, cells);
    QFETCH(QString, to);
    QFETCH(QString, feedback);
    window()->Text(5)->setText("S"); // word 4's other cell
    support::child(window(), from)->setFocus();
    typeAhead(input);

    const auto cellText = [this](const QString& cell) {
        return support::child<QLineEdit>(window(), cell.section('=', 0, 0))->text();
    };
    const auto feedbackShown = [this] {
        for (int n : {1, 2})
            if (window()->Label(n)->isVisible())
                return window()->Label(n)->text();
        return QString();
    };
    // The moves come one event loop round after another; settled or not,
    // the comparisons below say what differs.
    (void)QTest::qWaitFor([&] {
        return focused() == to && feedbackShown() == feedback
            && std::all_of(cells.begin(), cells.end(),
                           [&](const QString& cell) { return cellText(cell) == cell.section('=', 1); });
    }, support::patience);
    for (const QString& cell : cells)
        QCOMPARE(cellText(cell), cell.section('=', 1));
    QCOMPARE(focused(), to);
    QCOMPARE(feedbackShown(), feedback);
    QVERIFY(!bar()->hasKeyboard());
    // Nothing was left waiting.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    QCoreApplication::processEvents();
    QCOMPARE(focused(), to);
}

// The window closes (AUTOR, run from the keyboard) while letters and moves
// typed after the command still wait: they go with the window, and the next
// crossword window starts empty.
void NavigationTest::nothingWaitsForAWindowThatWentAway()
{
    window()->Text(18)->setFocus();
    typeAhead(QString("G Enter Alt Right Enter R Enter I").split(' '));
    WAIT_VERIFY(!Form1().isOpen());
    support::settle();
    QVERIFY(Form2().isOpen());
    Form2().unload();
    support::settle();
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
    for (int c = 1; c <= puzzle::cellCount; ++c)
        QVERIFY2(window()->Text(c)->text().isEmpty(), qPrintable(QString("Text%1").arg(c)));
    QCOMPARE(focused(), "Text1");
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
        WAIT_COMPARE(focused(), "Text10");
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
    WAIT_COMPARE(focused(), to);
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
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere, support::patience));
    QVERIFY(!bar()->hasKeyboard());
    elsewhere.hide();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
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
