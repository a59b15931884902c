/*
 * Checks the crossword main window against fixed expectations: where each control sits, its
 * colours and fonts, its starting state, the menu bar, tab order, typed and pasted text, closing,
 * and a saved screenshot whose pixels are sampled. Before each slot, init shows Form1 and waits
 * for the window to become active, and after each slot cleanup calls releaseForms. Each
 * data-driven slot has a _data function that adds named rows, and its body fetches one row per
 * run. Controls are reached by object name through support::child, or by number through the
 * window's Text, Check, Frame, Label and Image accessors.
 */
#include "controls/check_box.h"
#include "controls/frame.h"
#include "controls/image_box.h"
#include "support.h"
#include "windows/main_window/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>

using main_window::MainWindow;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any slot, so support::prepare is called before the first window is shown.
    void initTestCase() { support::prepare(); }
    void init();
    void cleanup() { releaseForms(); }

    void geometry_data();
    void geometry();
    void coloursAndFonts();
    void substituteFontsAreInstalled();
    void opensEmptyWithFocusInFirstCell();
    void visibleControlsDoNotOverlap();
    void clueCaptionsWrapAsTheirHeightsExpect();
    void menuBarHoldsTheTwoCommands();
    void tabCycles_data();
    void tabCycles();
    void typedTextIsKeptWhole();
    void pastedTextIsKeptAsGiven();
    void closingTheWindowEndsTheProgram();
    void grabToPicture();

private:
    // Goes through Form1() on every call instead of keeping a pointer, so each slot reaches
    // whatever window Form1 holds after the latest init.
    MainWindow* window() const { return Form1().window(); }
};

void MainWindowTest::init()
{
    Form1().show();
    // A failure here stops the slot before its body runs; the focus and key checks below need an
    // active window, because QApplication::focusWidget only reports focus inside the active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
}

void MainWindowTest::geometry_data()
{
    // QWidget::geometry is relative to the parent, so rows marked "in Frame1" or "in Frame2" give
    // positions inside that frame: Check1 at (8, 16) is measured from Frame1's corner, not from
    // the client area.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // pixels at 96 dots per inch
    QTest::newRow("Text1") << "Text1" << QRect(264, 32, 25, 19);
    QTest::newRow("Text8") << "Text8" << QRect(264, 8, 25, 19);
    QTest::newRow("Text26") << "Text26" << QRect(520, 128, 25, 19);
    QTest::newRow("Text44") << "Text44" << QRect(296, 248, 25, 19);
    QTest::newRow("Text48") << "Text48" << QRect(8, 320, 25, 19);
    QTest::newRow("Frame1") << "Frame1" << QRect(8, 344, 257, 121);
    QTest::newRow("Frame2") << "Frame2" << QRect(296, 344, 257, 121);
    QTest::newRow("Check1 in Frame1") << "Check1" << QRect(8, 16, 233, 13);
    QTest::newRow("Check7 in Frame1") << "Check7" << QRect(8, 64, 233, 21);
    QTest::newRow("Check2 in Frame2") << "Check2" << QRect(8, 16, 233, 25);
    QTest::newRow("Check12 in Frame2") << "Check12" << QRect(8, 104, 233, 13);
    QTest::newRow("Label1") << "Label1" << QRect(304, 64, 73, 17);
    QTest::newRow("Label2") << "Label2" << QRect(304, 96, 73, 17);
    QTest::newRow("Image3") << "Image3" << QRect(8, 16, 33, 33);
    QTest::newRow("Image8") << "Image8" << QRect(208, 16, 33, 33);
    QTest::newRow("Image16") << "Image16" << QRect(8, 264, 33, 33);
    QTest::newRow("Image1") << "Image1" << QRect(240, 152, 49, 41);
    QTest::newRow("Image27") << "Image27" << QRect(400, 208, 137, 81);
    QTest::newRow("Image28") << "Image28" << QRect(440, 64, 105, 57);
    QTest::newRow("Image29") << "Image29" << QRect(80, 56, 129, 65);
    QTest::newRow("Image30") << "Image30" << QRect(168, 232, 121, 73);
}

void MainWindowTest::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // QVERIFY stops the row before a null control is dereferenced. The comparison is exact, so a
    // one-pixel shift or a one-pixel change in size fails the row.
    QWidget* control = support::child(window(), name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

void MainWindowTest::coloursAndFonts()
{
    // The client area is measured, not the whole window, so the menu bar and window decorations
    // play no part in the 556 by 473 size.
    QCOMPARE(window()->client()->size(), QSize(556, 473));
    QCOMPARE(window()->windowTitle(), "VASTRELO # 1 KESTIA, LUVEN Y GRISOL");
    QCOMPARE(window()->client()->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0x80));

    struct Case {
        int cell;
        QColor colour;
    };
    // Cells 1 and 5 are expected blue, and cells 8 and 44 red. The alignment is masked to its
    // horizontal bits because a QLineEdit alignment also carries a vertical flag, AlignVCenter by
    // default.
    for (const Case& c : {Case{5, Qt::blue}, Case{44, Qt::red}, Case{1, Qt::blue}, Case{8, Qt::red}}) {
        QLineEdit* cell = window()->Text(c.cell);
        QCOMPARE(cell->palette().color(QPalette::Text), c.colour);
        QCOMPARE(cell->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(cell->font().pixelSize(), 15); // 12 points, drawn a little smaller for the wider face
        QVERIFY(cell->font().bold());

    }
    QCOMPARE(window()->Frame(1)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(window()->Frame(2)->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Both inner parts are 14 characters long (10 letters and 4 spaces, 12 letters and 2 spaces),
    // so with 13 quotes before and 11 or 9 after, the first caption is two characters longer than
    // the second.
    QCOMPARE(window()->Frame(1)->caption(), QString(13, '"') + "  VERTICALES  " + QString(11, '"'));
    QCOMPARE(window()->Frame(2)->caption(), QString(13, '"') + " HORIZONTALES " + QString(9, '"'));
    QVERIFY(window()->Frame(1)->font().bold());
    // The frame caption is bold, while the clue check boxes inside it stay regular weight.
    QVERIFY(!window()->Check(1)->font().bold());
    // fromUtf8 makes the ñ one character from a UTF-8 literal, so the comparison is on the text
    // the user sees.
    QCOMPARE(window()->Check(10)->text(), QString::fromUtf8("Es su nueva compañera de cuarto"));
    QCOMPARE(window()->Check(3)->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0x80));
    QCOMPARE(window()->Label(1)->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
    QCOMPARE(window()->Label(2)->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    QVERIFY(window()->Label(1)->autoFillBackground());
    QCOMPARE(window()->Label(1)->text(), "MUY BIEN");
    QCOMPARE(window()->Label(2)->text(), "MUY MAL");
}

// The layouts name fonts this system lacks; the stand-ins must be there, or
// the captions fall back to whatever the machine has and may not fit.
void MainWindowTest::substituteFontsAreInstalled()
{
    // QFontInfo reports the family that was actually resolved, not the one requested, so each
    // comparison fails if the system substituted another face.
    QCOMPARE(QFontInfo(window()->Text(1)->font()).family(), "Comfortaa");
    QCOMPARE(QFontInfo(window()->Label(1)->font()).family(), "Comfortaa");
    QCOMPARE(QFontInfo(window()->Check(1)->font()).family(), "Liberation Sans");
    QCOMPARE(QFontInfo(window()->Frame(1)->font()).family(), "Liberation Sans");
    // The feedback captions fit their labels.
    for (int n : {1, 2}) {
        QLabel* label = window()->Label(n);
        // The caption's full advance must not exceed the label's width, so neither feedback text
        // is clipped on the right.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    }
}

void MainWindowTest::opensEmptyWithFocusInFirstCell()
{
    // Every one of the cellCount cells starts with no text.
    for (int c = 1; c <= puzzle::cellCount; ++c)
        QVERIFY(window()->Text(c)->text().isEmpty());
    QVERIFY(!window()->Label(1)->isVisible());
    QVERIFY(!window()->Label(2)->isVisible());
    // The twelve status images are shown but hold no picture, the fourteen listed below are
    // hidden, and photographs 27 to 30 are shown; these 12 and 4 are the image counts expected by
    // the overlap test.
    for (int n : {3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16}) {
        QVERIFY(window()->Image(n)->isVisible());
        QVERIFY(!window()->Image(n)->picture());
    }
    for (int n : {1, 2, 9, 10, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26})
        QVERIFY2(!window()->Image(n)->isVisible(), qPrintable(QString("Image%1").arg(n)));
    for (int n : {27, 28, 29, 30})
        QVERIFY(window()->Image(n)->isVisible());
    for (int w = 1; w <= puzzle::wordCount; ++w)
        QVERIFY(!window()->Check(w)->isChecked());
    // Focus is taken straight after init, with no click or key sent first.
    QCOMPARE(QApplication::focusWidget(), window()->Text(1));
}

void MainWindowTest::visibleControlsDoNotOverlap()
{
    QList<QWidget*> visible;
    // Only direct children of the client are collected, so check boxes inside a frame are left
    // out; they lie inside their frame's rectangle and would otherwise count as overlapping it.
    // isHidden tests each widget's own hidden state.
    for (QWidget* w : window()->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            visible << w;
    QCOMPARE(visible.size(), 58 + 2 + 12 + 4); // cells, frames, status images, photographs
    // Each control must lie wholly inside the client rectangle, and j starts after i, so each pair
    // is compared once: 76 controls give 76 × 75 / 2 = 2850 pairs.
    for (int i = 0; i < visible.size(); ++i) {
        QVERIFY(window()->client()->rect().contains(visible[i]->geometry()));
        for (int j = i + 1; j < visible.size(); ++j)
            QVERIFY2(!visible[i]->geometry().intersects(visible[j]->geometry()),
                     qPrintable(visible[i]->objectName() + " overlaps " + visible[j]->objectName()));
    }
}

// Long clues wrap onto a second line, and no caption is cut off: the top and
// bottom pixel rows of every box show only its background.
void MainWindowTest::clueCaptionsWrapAsTheirHeightsExpect()
{
    for (int w = 1; w <= puzzle::wordCount; ++w) {
        controls::CheckBox* box = window()->Check(w);
        const QFontMetrics metrics = box->fontMetrics();
        const QRect caption = box->captionRect();
        const QRect needed = metrics.boundingRect(caption, controls::CheckBox::captionFlags, box->text());
        // boundingRect wraps the text within the caption's width and returns the height it needs;
        // dividing by the line spacing and rounding gives the line count, so a height of 31 with a
        // spacing of 15 rounds 2.07 to 2.
        const int lines = qRound(double(needed.height()) / metrics.lineSpacing());
        QCOMPARE(lines, (w == 2 || w == 7) ? 2 : 1);

        const QImage drawn = box->grab().toImage();
        const QColor background = box->palette().color(QPalette::Window);
        // Only the first and last pixel rows of the grab, across the caption's horizontal span,
        // are read; a glyph reaching either edge means the caption is taller than its box, and the
        // message names the box and the pixel.
        for (int y : {0, drawn.height() - 1})
            for (int x = caption.left(); x <= caption.right(); ++x)
                QVERIFY2(drawn.pixelColor(x, y) == background,
                         qPrintable(QString("%1 cut at (%2, %3)").arg(box->objectName()).arg(x).arg(y)));
    }
}

void MainWindowTest::menuBarHoldsTheTwoCommands()
{
    // The actions that sit directly on the menu bar, in the order they are shown.
    const QList<QAction*> actions = window()->menuBar()->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->objectName(), "SAL");
    QCOMPARE(actions[0]->text(), "SALIR");
    QCOMPARE(actions[1]->objectName(), "mnuautor");
    QCOMPARE(actions[1]->text(), "AUTOR");
    for (QAction* a : actions) {
        // Both are plain commands: enabled, visible, with no submenu and no keyboard shortcut.
        QVERIFY(a->isEnabled() && a->isVisible() && !a->menu());
        QVERIFY(a->shortcut().isEmpty());
    }
}

void MainWindowTest::tabCycles_data()
{
    // Each row focuses one control, presses Tab or Shift+Tab, and names the control expected to
    // have focus next; the order runs through cells 1 to 58, then Check1 to Check12, and wraps
    // both ways.
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    QTest::newRow("Text1 Tab") << "Text1" << false << "Text2";
    QTest::newRow("Text7 Tab") << "Text7" << false << "Text8";
    QTest::newRow("Text58 Tab") << "Text58" << false << "Check1";
    QTest::newRow("Check1 Tab") << "Check1" << false << "Check2";
    QTest::newRow("Check2 Tab") << "Check2" << false << "Check3";
    QTest::newRow("Check12 Tab") << "Check12" << false << "Text1";
    QTest::newRow("Text1 Shift+Tab") << "Text1" << true << "Check12";
    QTest::newRow("Check1 Shift+Tab") << "Check1" << true << "Text58";
    QTest::newRow("Check3 Shift+Tab") << "Check3" << true << "Check2";
}

void MainWindowTest::tabCycles()
{
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    QWidget* start = support::child(window(), from);
    start->setFocus();
    // Confirming the starting focus first means a failure at the end is about the key, not about
    // setFocus.
    QCOMPARE(QApplication::focusWidget(), start);
    if (backwards)
        QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(start, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void MainWindowTest::typedTextIsKeptWhole()
{
    QLineEdit* cell = window()->Text(44);
    cell->setFocus();
    // All three letters must stay, so the cell does not keep only the latest key. Cell 5 then
    // receives non-ASCII letters, a capital and a space through support::type, and must hold all
    // four characters unchanged.
    QTest::keyClicks(cell, "abc");
    QCOMPARE(cell->text(), "abc");
    window()->Text(5)->setFocus();
    support::type(window()->Text(5), QString::fromUtf8("ñX é"));
    QCOMPARE(window()->Text(5)->text(), QString::fromUtf8("ñX é"));
}

void MainWindowTest::pastedTextIsKeptAsGiven()
{
    // Cases: a 10000-character run, tab and control characters, and CJK, symbols, an emoji and a
    // right-to-left override; each must come back exactly as it was put on the clipboard.
    const QString cases[] = {
        QString(10000, 'w'),
        QString::fromUtf8("a\tb\x01" "c\x7f"),
        QString::fromUtf8("日本語 ñ © 😀 \u202e"),
    };
    for (const QString& text : cases) {
        QLineEdit* cell = window()->Text(17);
        // The cell is cleared before each paste, so the comparison is on the pasted text alone.
        cell->clear();
        cell->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(cell, QKeySequence::Paste);
        QCOMPARE(cell->text(), text);
    }
}

void MainWindowTest::closingTheWindowEndsTheProgram()
{
    QVERIFY(support::endsTheProgram([] { Form1()->close(); }));
    // After support::endsTheProgram reports success for the close, Form1 must no longer count as
    // open.
    QVERIFY(!Form1().isOpen());
}

// The window's picture, kept for a person to look at, shows what the layout
// puts where: each letter in its cell's colour, no ink in an empty cell, a
// photograph in each of its boxes, and empty bordered status images.
void MainWindowTest::grabToPicture()
{
    // One letter goes in a blue cell and one in a red cell, while Text2 stays empty to show that
    // an empty cell has no ink.
    window()->Text(1)->setText("N");
    window()->Text(44)->setText("D");
    window()->Check(1)->setFocus(); // no caret or selection in the cells looked at
    // The whole window is saved as an artefact; the pixel checks below read only the client grab.
    QVERIFY(window()->grab().save(support::artefact("main_window.png")));
    const QImage client = window()->client()->grab().toImage();
    // A grab is sized in device pixels: a 556 by 473 client at a ratio of 2 gives 1112 by 946.
    QCOMPARE(client.size(), window()->client()->size() * client.devicePixelRatio());

    // Maps the control's top-left corner into client coordinates, then counts the pixels in its
    // rectangle for which the predicate holds; the generic parameter lets each colour test below
    // be passed in.
    const auto count = [this, &client](QWidget* control, auto&& counts) {
        const QRect box(control->mapTo(window()->client(), QPoint(0, 0)), control->size());
        int found = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                found += counts(client.pixelColor(x, y)) ? 1 : 0;
        return found;
    };
    // Anti-aliased edges give mixed colours that match neither test, which is why a letter must
    // give at least 10 matching pixels instead of an exact count, while the other colour must give
    // none.
    const auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    QVERIFY(count(window()->Text(1), blue) >= 10);
    QCOMPARE(count(window()->Text(1), red), 0);
    QVERIFY(count(window()->Text(44), red) >= 10);
    QCOMPARE(count(window()->Text(44), blue), 0);
    QCOMPARE(count(window()->Text(2), [&](QColor c) { return blue(c) || red(c); }), 0);

    const QColor orange(0xFF, 0xC0, 0x80);
    for (int n : {27, 28, 29, 30}) {
        controls::ImageBox* photo = window()->Image(n);
        // Every pixel of each photograph must differ from the orange background, so each picture
        // fills its whole box.
        const int shown = count(photo, [&](QColor c) { return c != orange; });
        QVERIFY2(shown == photo->width() * photo->height(), qPrintable(photo->objectName()));
    }
    // For each status image, the corner pixel must not be orange, which shows a border is drawn,
    // and the centre pixel must be orange, which shows no picture is inside.
    for (int n : {3, 16}) {
        controls::ImageBox* status = window()->Image(n);
        const QPoint corner = status->mapTo(window()->client(), QPoint(0, 0));
        QVERIFY2(client.pixelColor(corner) != orange, "no border");
        QCOMPARE(client.pixelColor(corner + QPoint(status->width() / 2, status->height() / 2)), orange);
    }
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
