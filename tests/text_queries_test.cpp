#include "controls/text_box.h"
#include "support.h"
#include "windows/about_window/about_window.h"
#include "windows/main_window/main_window.h"

#include <QAccessible>
#include <QImage>
#include <climits>
#include <functional>
#include <typeinfo>

using main_window::MainWindow;

namespace {

using Unit = QAccessible::TextBoundaryType;
const Unit units[] = {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                      QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

enum class Side { Before, At, After };
const Side sides[] = {Side::Before, Side::At, Side::After};

struct Answer {
    QString text;
    int start;
    int end;
    bool operator==(const Answer&) const = default;
};

Answer ask(QAccessibleTextInterface* text, Side side, int offset, Unit unit)
{
    Answer a{QString(), -7, -7}; // neither a valid offset nor the "outside" mark
    switch (side) {
    case Side::Before: a.text = text->textBeforeOffset(offset, unit, &a.start, &a.end); break;
    case Side::At: a.text = text->textAtOffset(offset, unit, &a.start, &a.end); break;
    case Side::After: a.text = text->textAfterOffset(offset, unit, &a.start, &a.end); break;
    }
    return a;
}

QString describe(const Answer& a)
{
    return QStringLiteral("'%1' [%2, %3)").arg(a.text.left(20)).arg(a.start).arg(a.end);
}

} // namespace

Q_DECLARE_METATYPE(Answer)

// Everything a screen reader may ask a cell about its text, with any
// content and any offset, answers at once and consistently. A query that
// loops would stall this test until its time limit fails it.
class TextQueriesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void init();
    void cleanup() { releaseForms(); }

    void everyQueryAnswersConsistently_data();
    void everyQueryAnswersConsistently();
    void itemsFollowEachOtherThroughTheText_data();
    void itemsFollowEachOtherThroughTheText();
    void answersWhereTheCaretStands_data();
    void answersWhereTheCaretStands();
    void everyTextOnTheScreenAnswersAtItsEnd();
    void characterRectanglesCoverTheLetters();
    void editingAndSelectionStayInsideTheText();
    void aCellIsAnEditableText();

private:
    MainWindow* window() const { return Form1().window(); }
    QAccessibleInterface* cellWith(const QString& text, int caret = -1);
};

void TextQueriesTest::init()
{
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
}

// Cell 1, holding `text` with the caret at `caret` (the end by default).
QAccessibleInterface* TextQueriesTest::cellWith(const QString& text, int caret)
{
    controls::TextBox* cell = window()->Text(1);
    cell->setText(text);
    cell->setCursorPosition(caret < 0 ? int(text.size()) : caret);
    return QAccessible::queryAccessibleInterface(cell);
}

void TextQueriesTest::everyQueryAnswersConsistently_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("empty") << QString();
    QTest::newRow("one letter") << "N";
    QTest::newRow("several letters") << "ESGRIMA";
    QTest::newRow("two words and two sentences") << "UNA PALABRA. OTRA FRASE";
    QTest::newRow("Ñ") << QString::fromUtf8("Ñ");
    QTest::newRow("letter and combining accent") << QString::fromUtf8("E\u0301");
    QTest::newRow("emoji") << QString::fromUtf8("\U0001F600");
    QTest::newRow("spaces only") << "   ";
    QString paste;
    while (paste.size() < 10000)
        paste += QStringLiteral("Una frase pegada, larga. ");
    QTest::newRow("10,000-character paste") << paste.left(10000);
}

void TextQueriesTest::everyQueryAnswersConsistently()
{
    QFETCH(QString, content);
    const int n = int(content.size());
    for (int caret : {0, n}) {
        QAccessibleTextInterface* text = cellWith(content, caret)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), n);
        QCOMPARE(text->text(0, n), content);
        const int offsets[] = {-2, -1, 0, 1, n / 2, n - 1, n, n + 1, INT_MAX, INT_MIN, -3};
        for (Unit unit : units) {
            for (int offset : offsets) {
                const int resolved = offset == -2 ? caret : offset == -1 ? n : offset;
                const bool inside = resolved >= 0 && resolved <= n;
                const Answer at = ask(text, Side::At, offset, unit);
                const Answer before = ask(text, Side::Before, offset, unit);
                const Answer after = ask(text, Side::After, offset, unit);
                const QString where = QStringLiteral("unit %1, offset %2: at %3, before %4, after %5")
                                          .arg(unit).arg(offset).arg(describe(at), describe(before), describe(after));
                if (!inside) {
                    for (const Answer& a : {at, before, after})
                        QVERIFY2((a == Answer{QString(), -1, -1}), qPrintable(where));
                    continue;
                }
                for (const Answer& a : {at, before, after}) {
                    QVERIFY2(0 <= a.start && a.start <= a.end && a.end <= n, qPrintable(where));
                    QVERIFY2(a.text == content.mid(a.start, a.end - a.start), qPrintable(where));
                }
                // The item at an offset holds it; past the last character
                // only a character is nothing, a larger unit is the last.
                if (resolved < n)
                    QVERIFY2(at.start <= resolved && resolved < at.end, qPrintable(where));
                else if (unit == QAccessible::CharBoundary || n == 0)
                    QVERIFY2(at.start == n && at.end == n, qPrintable(where));
                else
                    QVERIFY2(at.start < n && at.end == n, qPrintable(where));
                // The items before and after touch it, and are empty only at the ends.
                QVERIFY2(before.end == at.start && (before.start < before.end || at.start == 0), qPrintable(where));
                QVERIFY2(after.start == at.end && (after.start < after.end || at.end == n), qPrintable(where));
            }
        }
        for (int offset : {-1, 0, n - 1, n, n + 1, INT_MAX}) {
            const QRect r = text->characterRect(offset);
            QCOMPARE(r.isNull(), offset < 0 || offset >= n);
        }
        QCOMPARE(text->text(-5, INT_MAX), content);
        QCOMPARE(text->text(INT_MAX, 0), QString());
    }
}

void TextQueriesTest::itemsFollowEachOtherThroughTheText_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("one letter") << "N" << QStringList{"N"} << QStringList{"N"} << QStringList{"N"};
    QTest::newRow("Ñ and a combining accent")
        << QString::fromUtf8("ÑE\u0301") << QStringList{QString::fromUtf8("Ñ"), QString::fromUtf8("E\u0301")}
        << QStringList{QString::fromUtf8("ÑE\u0301")} << QStringList{QString::fromUtf8("ÑE\u0301")};
    QTest::newRow("emoji between letters")
        << QString::fromUtf8("A\U0001F600B") << QStringList{"A", QString::fromUtf8("\U0001F600"), "B"}
        << QStringList{"A", QString::fromUtf8("\U0001F600"), "B"} << QStringList{QString::fromUtf8("A\U0001F600B")};
    QTest::newRow("words, spaces and sentences")
        << "SI. NO  YA" << QStringList{"S", "I", ".", " ", "N", "O", " ", " ", "Y", "A"}
        << QStringList{"SI", ". ", "NO", "  ", "YA"} << QStringList{"SI. ", "NO  YA"};
    QTest::newRow("spaces only") << "   " << QStringList{" ", " ", " "} << QStringList{"   "} << QStringList{"   "};
}

// Walking from the start, item after item, reads the whole text once, in
// the pieces a player would expect.
void TextQueriesTest::itemsFollowEachOtherThroughTheText()
{
    QFETCH(QString, content);
    QFETCH(QStringList, characters);
    QFETCH(QStringList, words);
    QFETCH(QStringList, sentences);
    QAccessibleTextInterface* text = cellWith(content)->textInterface();
    const std::pair<Unit, QStringList> walks[] = {{QAccessible::CharBoundary, characters},
                                                  {QAccessible::WordBoundary, words},
                                                  {QAccessible::SentenceBoundary, sentences},
                                                  {QAccessible::LineBoundary, {content}}};
    for (const auto& [unit, expected] : walks) {
        QStringList pieces;
        Answer a = ask(text, Side::At, 0, unit);
        while (!a.text.isEmpty() && pieces.size() <= content.size()) {
            pieces << a.text;
            a = ask(text, Side::After, a.start, unit);
        }
        QVERIFY2(pieces == expected, qPrintable(QStringLiteral("unit %1: '%2'").arg(unit).arg(pieces.join("|"))));
        // And backwards from the end, the same pieces.
        QStringList back;
        a = ask(text, Side::Before, int(content.size()), unit);
        if (unit != QAccessible::CharBoundary)
            a = ask(text, Side::At, int(content.size()), unit);
        while (!a.text.isEmpty() && back.size() <= content.size()) {
            back.prepend(a.text);
            a = ask(text, Side::Before, a.start, unit);
        }
        QCOMPARE(back, expected);
    }
}

void TextQueriesTest::answersWhereTheCaretStands_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("side");
    QTest::addColumn<Answer>("answer");
    const int word = QAccessible::WordBoundary;
    const int character = QAccessible::CharBoundary;
    const int line = QAccessible::LineBoundary;
    const int at = int(Side::At), before = int(Side::Before), after = int(Side::After);
    QTest::newRow("word at the caret after typing one letter") << "N" << 1 << word << at << Answer{"N", 0, 1};
    QTest::newRow("character at the caret after typing") << "N" << 1 << character << at << Answer{"", 1, 1};
    QTest::newRow("character before the caret after typing") << "N" << 1 << character << before << Answer{"N", 0, 1};
    QTest::newRow("word at the caret before the letter") << "N" << 0 << word << at << Answer{"N", 0, 1};
    QTest::newRow("word after the caret in an empty cell") << "" << 0 << word << after << Answer{"", 0, 0};
    QTest::newRow("line at the caret in an empty cell") << "" << 0 << line << at << Answer{"", 0, 0};
    QTest::newRow("line at the caret") << "AB CD" << 2 << line << at << Answer{"AB CD", 0, 5};
    QTest::newRow("word before the caret between words") << "AB CD" << 3 << word << before << Answer{" ", 2, 3};
    QTest::newRow("word after the caret in the first word") << "AB CD" << 1 << word << after << Answer{" ", 2, 3};
    QTest::newRow("accented letter at the caret")
        << QString::fromUtf8("E\u0301") << 1 << character << at << Answer{QString::fromUtf8("E\u0301"), 0, 2};
}

// A screen reader names the caret -2; every unit answers there.
void TextQueriesTest::answersWhereTheCaretStands()
{
    QFETCH(QString, content);
    QFETCH(int, caret);
    QFETCH(int, unit);
    QFETCH(int, side);
    QFETCH(Answer, answer);
    QAccessibleTextInterface* text = cellWith(content, caret)->textInterface();
    const Answer got = ask(text, Side(side), -2, Unit(unit));
    QVERIFY2(got == answer, qPrintable(describe(got)));
    QVERIFY2(ask(text, Side(side), caret, Unit(unit)) == answer, "the caret's own offset");
}

// Whatever on the screen offers its text to screen readers answers a query
// at the end of its text: where the looping code would never return. In
// the crossword window that is the 58 cells; the "GANASTES" box and the
// About window offer none, their captions being names, so the cells are all
// there is to ask.
void TextQueriesTest::everyTextOnTheScreenAnswersAtItsEnd()
{
    QStringList askedOf;
    auto askAll = [&](QWidget* top) {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
            if (!text)
                continue;
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->setText(QStringLiteral("N"));
            const int n = text->characterCount();
            const QString whole = text->text(0, n);
            for (Unit unit : units)
                for (Side side : sides)
                    for (int offset : {n, -1, -2}) {
                        const Answer a = ask(text, side, offset, unit);
                        const bool piece = 0 <= a.start && a.start <= a.end && a.end <= n
                                        && a.text == whole.mid(a.start, a.end - a.start);
                        QVERIFY2(piece, qPrintable(w->objectName() + ": " + describe(a)));
                    }
            askedOf << w->objectName();
        }
    };
    askAll(window());
    QCOMPARE(askedOf.size(), puzzle::cellCount);
    for (int c = 1; c <= puzzle::cellCount; ++c)
        QVERIFY(askedOf.contains(QStringLiteral("Text%1").arg(c)));

    askedOf.clear();
    auto seen = support::closeNextMessageBox();
    seen->whileOpen = [&] { askAll(QApplication::activeModalWidget()); };
    window()->Check_Click(12);
    QVERIFY(seen->shown);

    Form2().show();
    askAll(Form2().window());
    Form2().unload();
    QVERIFY2(askedOf.isEmpty(), qPrintable(QStringLiteral("also offer text: ") + askedOf.join(' ')));
}

// Where a screen reader or a magnifier is told each letter is: side by side
// across the cell, around the ink that is drawn for it.
void TextQueriesTest::characterRectanglesCoverTheLetters()
{
    const QString letters = QStringLiteral("LI");
    QAccessibleTextInterface* text = cellWith(letters)->textInterface();
    controls::TextBox* box = window()->Text(1);
    box->clearFocus();
    const QPoint origin = box->mapToGlobal(QPoint(0, 0));
    // The box around the ink drawn between two columns of the cell.
    auto inkIn = [box](int from, int to) {
        const QImage picture = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = picture.devicePixelRatio();
        const QColor ink = box->palette().color(QPalette::Text);
        QRect found;
        for (int x = std::max(0, from); x < std::min(box->width(), to); ++x)
            for (int y = 0; y < box->height(); ++y) {
                const QColor c = picture.pixelColor(int(x * ratio), int(y * ratio));
                const int distance = std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green())
                                   + std::abs(c.blue() - ink.blue());
                if (distance < 200)
                    found |= QRect(x, y, 1, 1);
            }
        return found;
    };

    // The box places its text as it paints it, as a screen reader finds it.
    const QRect drawn = inkIn(0, box->width());
    QRect all;
    for (int i = 0; i < letters.size(); ++i) {
        const QRect r = text->characterRect(i).translated(-origin);
        const QString which = QStringLiteral("%1 at %2, %3 wide").arg(letters[i]).arg(r.left()).arg(r.width());
        QVERIFY2(r.width() > 0 && r.height() > 0 && box->rect().contains(r.center()), qPrintable(which));
        if (!all.isNull())
            QVERIFY2(std::abs(r.left() - (all.left() + all.width())) <= 1, qPrintable(which));
        all |= r;
        QVERIFY2(!inkIn(r.left(), r.left() + r.width()).isNull(), qPrintable(which));
        // Left of a letter's middle the caret goes before it, right of it after.
        const int y = r.center().y();
        QCOMPARE(text->offsetAtPoint(origin + QPoint(r.left() + r.width() / 4, y)), i);
        QCOMPARE(text->offsetAtPoint(origin + QPoint(r.left() + r.width() * 3 / 4, y)), i + 1);
    }
    // All the ink lies within the letters' rectangles, give or take a pixel
    // of antialiasing.
    QVERIFY2(all.adjusted(-2, -2, 2, 2).contains(drawn),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside %5,%6 %7x%8")
                            .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                            .arg(all.x()).arg(all.y()).arg(all.width()).arg(all.height())));
    QVERIFY(text->characterRect(int(letters.size())).isNull());
    QCOMPARE(text->offsetAtPoint(origin - QPoint(5, 5)), -1);

    // Text wider than the cell scrolls to show the caret; the rectangles
    // scroll with it, so the letter before the caret is the one drawn there.
    // A letter scrolled out of sight is told at the edge it went past,
    // without width, so that reviewing the window by place reads it within
    // its cell and not in the cell to the left.
    const QString wide = QStringLiteral("WIMWIM");
    text = cellWith(wide)->textInterface();
    QVERIFY(!inkIn(0, box->width()).isNull());
    const QRect last = text->characterRect(int(wide.size()) - 1).translated(-origin);
    QVERIFY(box->rect().contains(last.center()));
    QVERIFY(!inkIn(last.left(), last.left() + last.width()).isNull());
    const QRect first = text->characterRect(0).translated(-origin);
    QCOMPARE(first.left(), 1); // inside the border
    QCOMPARE(first.width(), 0);
}

// A screen reader may edit and select too; whatever offsets it sends, the
// cell keeps a whole text and a caret inside it.
void TextQueriesTest::editingAndSelectionStayInsideTheText()
{
    QAccessibleInterface* cell = cellWith(QStringLiteral("AB"));
    QAccessibleTextInterface* text = cell->textInterface();
    QAccessibleEditableTextInterface* edit = cell->editableTextInterface();
    QVERIFY(edit);
    controls::TextBox* box = window()->Text(1);

    struct Case {
        const char* what;
        std::function<void()> act;
        QString expected;
    };
    const Case cases[] = {
        {"insert at the end", [&] { edit->insertText(-1, "C"); }, "ABC"},
        {"insert far past the end", [&] { edit->insertText(INT_MAX, "C"); }, "ABC"},
        {"insert before the start", [&] { edit->insertText(-9, "C"); }, "CAB"},
        {"delete backwards range", [&] { edit->deleteText(2, 1); }, "A"},
        {"delete everything", [&] { edit->deleteText(0, -1); }, ""},
        {"replace past the end", [&] { edit->replaceText(1, 99, "Ñ"); }, QString::fromUtf8("AÑ")},
    };
    for (const Case& c : cases) {
        box->setText(QStringLiteral("AB"));
        c.act();
        QVERIFY2(box->text() == c.expected, qPrintable(QStringLiteral("%1: '%2'").arg(c.what, box->text())));
    }

    box->setText(QStringLiteral("ABCD"));
    text->setSelection(0, 1, 3);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE((std::pair(start, end)), std::pair(1, 3));
    QCOMPARE(box->selectedText(), QStringLiteral("BC"));
    QCOMPARE(text->selectionCount(), 1);
    text->setSelection(0, -50, INT_MAX);
    QCOMPARE(box->selectedText(), QStringLiteral("ABCD"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->selection(0, &start, &end);
    QCOMPARE((std::pair(start, end)), std::pair(0, 0));
    text->setCursorPosition(INT_MAX);
    QCOMPARE(text->cursorPosition(), 4);
    text->setCursorPosition(-9);
    QCOMPARE(text->cursorPosition(), 0);
    text->scrollToSubstring(-3, 99);
    QCOMPARE(text->cursorPosition(), 0);
    const QString none = text->attributes(2, &start, &end);
    QVERIFY(none.isEmpty());
    QCOMPARE((std::pair(start, end)), std::pair(0, 4));
}

void TextQueriesTest::aCellIsAnEditableText()
{
    QAccessibleInterface* cell = cellWith(QStringLiteral("ñ"));
    QCOMPARE(cell->role(), QAccessible::Cell); // a grid's, as a spreadsheet's is
    QVERIFY(cell->editableTextInterface());
    QCOMPARE(cell->text(QAccessible::Value), QString::fromUtf8("ñ"));
    const QAccessible::State state = cell->state();
    QVERIFY(state.editable && state.focusable && state.selectableText);
    QVERIFY(!state.readOnly && !state.passwordEdit);
    cell->setText(QAccessible::Value, QStringLiteral("Z"));
    QCOMPARE(window()->Text(1)->text(), QStringLiteral("Z"));
    // A text box outside a grid is an editable text.
    controls::TextBox alone;
    QCOMPARE(QAccessible::queryAccessibleInterface(&alone)->role(), QAccessible::EditableText);
    // A line edit of any other class keeps Qt's own interface.
    QLineEdit other;
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(&other);
    QVERIFY(plain->textInterface());
    QVERIFY(typeid(*plain) != typeid(*cell));
}

QTEST_MAIN(TextQueriesTest)
#include "text_queries_test.moc"
