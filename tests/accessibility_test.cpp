#include "controls/check_box.h"
#include "controls/image_box.h"
#include "controls/text_box.h"
#include "form/clock.h"
#include "support.h"
#include "windows/about_window/about_window.h"
#include "windows/main_window/main_window.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QLineEdit>
#include <QRegularExpression>

using main_window::MainWindow;

namespace {

// What the About window may say after its title and stay within its five
// seconds: at Orca's default rate its Spanish voice takes 2.6 s for these
// 43 characters, after 2.4 s for the window's title, its role and state.
constexpr int aboutSpokenLimit = 43;

// What screen readers were told, as the platform bridge would be told it.
struct Told {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name; // of the event's object, or of its child when it names one
};

std::vector<Told>& told()
{
    static std::vector<Told> events;
    return events;
}

void recordEvent(QAccessibleEvent* event)
{
    // Told from the widget's destructor, once its own parts are gone: its
    // interface can no longer say what it was.
    if (event->type() == QAccessible::ObjectDestroyed)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface)
        return;
    if (event->child() >= 0 && iface->child(event->child()))
        iface = iface->child(event->child());
    told().push_back({event->type(), event->object(), iface->role(), iface->text(QAccessible::Name)});
}

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// What a screen reader learns from the windows: the place of each cell, what
// each visible picture shows, and the outcome of each check.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init();
    void cleanup()
    {
        releaseForms();
        form::setClock(nullptr);
    }

    void cellsSayTheirPlaceAndRuns_data();
    void cellsSayTheirPlaceAndRuns();
    void everyCellSaysWhatIsDrawnAroundIt();
    void cellsSayWhatTheyHold_data();
    void cellsSayWhatTheyHold();
    void aMoveSaysWhatChanged_data();
    void aMoveSaysWhatChanged();
    void whatIsTypedIsDescribedOnceTheKeyboardLeaves();
    void theSelectionArrivalMakesIsNotTold();
    void aClickedCellHasItsTextRead();
    void cluesAreButtonsThatSayTheirOutcome();
    void aClueSaysItsColumnOnlyOnEnteringTheClues_data();
    void aClueSaysItsColumnOnlyOnEnteringTheClues();
    void backFromTheLastBoxTheClueSaysItsOutcome();
    void checkBoxesAreHeardWithTheirMarkWhereItCounts_data();
    void checkBoxesAreHeardWithTheirMarkWhereItCounts();
    void picturesAreNamedGraphics_data();
    void picturesAreNamedGraphics();
    void hiddenPictureSourcesAreNotShown();
    void aboutWindowPictures();
    void checksAreAnnouncedAndNameTheStatusImage_data();
    void checksAreAnnouncedAndNameTheStatusImage();
    void screenReadersFollowTheKeyboardOntoTheMenuBar();
    void aboutWindowAndHandOverAreDescribed();

private:
    MainWindow* window() const { return Form1().window(); }
    // Types the answer of `word` into its cells, or a wrong one.
    void fill(int word, bool right);
};

void AccessibilityTest::initTestCase()
{
    support::prepare();
    // A steady caret, so that two pictures of the same window compare equal
    // whenever they are taken.
    QApplication::setCursorFlashTime(0);
    QAccessible::installUpdateHandler(recordEvent);
    // As when a screen reader listens: only then does Qt send events.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
}

void AccessibilityTest::init()
{
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
    told().clear();
}

void AccessibilityTest::fill(int word, bool right)
{
    const puzzle::Word& w = puzzle::word(word);
    for (std::size_t i = 0; i < w.cells.size(); ++i)
        window()->Text(w.cells[i])->setText(right ? QString::fromUtf8(puzzle::answerLetter(word, int(i))) : "x");
}

void AccessibilityTest::cellsSayTheirPlaceAndRuns_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("runs");
    QTest::newRow("first letter of the top row") << 1 << "fila 2, columna 9"
                                                 << "horizontal, 1 de 7. vertical, 2 de 6";
    QTest::newRow("above it, alone in the top row") << 8 << "fila 1, columna 9" << "vertical, 1 de 6";
    QTest::newRow("bottom row, leftmost column") << 48 << "fila 14, columna 1" << "horizontal, 1 de 6";
    QTest::newRow("rightmost column") << 26 << "fila 6, columna 17" << "horizontal, 5 de 5";
    QTest::newRow("where two lines cross") << 29 << "fila 9, columna 7"
                                           << "horizontal, 4 de 8. vertical, 4 de 4";
    // Rows 9 to 14 of column 10 hold two words, which meet in one cell;
    // they are one line of six, as drawn.
    QTest::newRow("column 10, one line of six") << 44 << "fila 11, columna 10" << "vertical, 3 de 6";
    QTest::newRow("column 10 meets row 13") << 46 << "fila 13, columna 10"
                                            << "horizontal, 1 de 7. vertical, 5 de 6";
    QTest::newRow("last cell") << 58 << "fila 13, columna 16" << "horizontal, 7 de 7";
}

// A cell is an editable table cell named by what it shows; without the
// keyboard, or reached from outside the grid, its description is its whole
// place: where it is, then the lines of cells through it.
void AccessibilityTest::cellsSayTheirPlaceAndRuns()
{
    QFETCH(int, cell);
    QFETCH(QString, place);
    QFETCH(QString, runs);
    QAccessibleInterface* iface = accessible(window()->Text(cell));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Cell);
    QVERIFY(iface->editableTextInterface());
    QCOMPARE(iface->text(QAccessible::Name), "vacía");
    QCOMPARE(iface->text(QAccessible::Description), place + ". " + runs);
}

// What every cell says matches the grid as drawn: rows and columns counted
// from 1 at the top left cell position, one step per grid pitch, and each
// line the unbroken row or column of cells a sighted player sees through it.
// No word, clue or number beyond these is in it.
void AccessibilityTest::everyCellSaysWhatIsDrawnAroundIt()
{
    const int columnPitch = form::twips(puzzle::columnPitch);
    const int rowPitch = form::twips(puzzle::rowPitch);
    int left = INT_MAX, top = INT_MAX;
    QSet<QPoint> drawn;
    for (int c = 1; c <= puzzle::cellCount; ++c) {
        left = std::min(left, window()->Text(c)->x());
        top = std::min(top, window()->Text(c)->y());
        drawn.insert(window()->Text(c)->pos());
    }
    // The line of drawn cells through `at`, one pitch apart: its length and
    // the place of `at` in it, or empty where `at` stands alone.
    auto lineThrough = [&](QPoint at, QPoint step) {
        int before = 0, after = 0;
        while (drawn.contains(at - step * (before + 1)))
            ++before;
        while (drawn.contains(at + step * (after + 1)))
            ++after;
        if (before + after == 0)
            return QString();
        return QStringLiteral("%1 de %2").arg(before + 1).arg(before + after + 1);
    };

    const QRegularExpression form(QStringLiteral("^(fila (\\d+), columna (\\d+))\\. (.*)$"));
    QSet<QString> names;
    for (int c = 1; c <= puzzle::cellCount; ++c) {
        QLineEdit* cell = window()->Text(c);
        QAccessibleInterface* iface = accessible(cell);
        const QString description = iface->text(QAccessible::Description);
        const QRegularExpressionMatch m = form.match(description);
        QVERIFY2(m.hasMatch(), qPrintable(description));
        const QString name = m.captured(1);
        QCOMPARE(m.captured(2).toInt(), 1 + (cell->y() - top) / rowPitch);
        QCOMPARE(m.captured(3).toInt(), 1 + (cell->x() - left) / columnPitch);
        names.insert(name);

        QStringList lines;
        if (const QString across = lineThrough(cell->pos(), QPoint(columnPitch, 0)); !across.isEmpty())
            lines << "horizontal, " + across;
        if (const QString down = lineThrough(cell->pos(), QPoint(0, rowPitch)); !down.isEmpty())
            lines << "vertical, " + down;
        QVERIFY2(!lines.isEmpty(), qPrintable(name));
        QCOMPARE(m.captured(4), lines.join(". "));
    }
    QCOMPARE(names.size(), puzzle::cellCount);
}

void AccessibilityTest::cellsSayWhatTheyHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing") << "" << "vacía" << "";
    QTest::newRow("a capital") << "N" << "N" << "";
    QTest::newRow("a small letter") << "n" << "n" << "minúsculas. ";
    QTest::newRow("a small letter with a tilde") << "ñ" << "ñ" << "minúsculas. ";
    QTest::newRow("a capital with a tilde") << "Ñ" << "Ñ" << "";
    QTest::newRow("both") << "Ñu" << "Ñu" << "mayúsculas y minúsculas. ";
    QTest::newRow("small, then a capital") << "aB" << "aB" << "mayúsculas y minúsculas. ";
    QTest::newRow("no letter") << "1" << "1" << "";
    QTest::newRow("a space") << " " << " " << "";
}

// A cell's name is what it shows, which a screen reader reads for it, or
// that it is empty; what reading it aloud does not tell, that its letters
// are small, comes first in the description. Whether they are right does
// not.
void AccessibilityTest::cellsSayWhatTheyHold()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, said);
    controls::TextBox* cell = window()->Text(8);
    QVERIFY(!cell->hasFocus());
    cell->setText(text);
    QCOMPARE(accessible(cell)->text(QAccessible::Name), name);
    QCOMPARE(accessible(cell)->text(QAccessible::Description), said + "fila 1, columna 9. vertical, 1 de 6");
}

void AccessibilityTest::aMoveSaysWhatChanged_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("said");
    const int next = Qt::Key_Tab, previous = Qt::Key_Backtab;
    QTest::newRow("along a row") << 1 << next << 2 << "2 de 7";
    QTest::newRow("back along a row") << 3 << previous << 2 << "2 de 7";
    QTest::newRow("down a column") << 9 << next << 10 << "4 de 6";
    QTest::newRow("into a cell two lines cross") << 4 << next << 5 << "5 de 7";
    QTest::newRow("a jump back to the start of a row")
        << 12 << next << 13 << "fila 6, columna 5. horizontal, 1 de 5";
    QTest::newRow("a jump over a cell of the same column")
        << 17 << next << 18 << "fila 3, columna 13. vertical, 3 de 7";
    QTest::newRow("from the end of a row to another line")
        << 7 << next << 8 << "fila 1, columna 9. vertical, 1 de 6";
    QTest::newRow("round from the last clue to the first cell")
        << -12 << next << 1 << "fila 2, columna 9. horizontal, 1 de 7. vertical, 2 de 6";
}

// Moving on to the next cell of a line the player is in says the place in
// that line; anywhere else the whole place again. Asked later, without the
// keyboard, a cell says its whole place.
void AccessibilityTest::aMoveSaysWhatChanged()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QString, said);
    QWidget* start = from > 0 ? static_cast<QWidget*>(window()->Text(from)) : window()->Check(-from);
    start->setFocus();
    QVERIFY(start->hasFocus());
    QTest::keyClick(start, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    controls::TextBox* cell = window()->Text(to);
    QVERIFY(cell->hasFocus());
    QAccessibleInterface* iface = accessible(cell);
    QCOMPARE(iface->text(QAccessible::Name), "vacía");
    QCOMPARE(iface->text(QAccessible::Description), said);
    // A change is told before the keyboard's arrival, for a screen reader
    // that keeps what it was told, which takes it for news of a cell it has
    // not reached yet.
    const form::TextBoxRecord& record = main_window::mainLayout().cells[to - 1];
    const QString whole = QString::fromUtf8(record.accessibleName) + ". " + QString::fromUtf8(record.accessibleDescription);
    std::vector<QAccessible::Event> order;
    for (const Told& t : told())
        if (t.object == cell && (t.type == QAccessible::Focus || t.type == QAccessible::DescriptionChanged))
            order.push_back(t.type);
    const std::vector<QAccessible::Event> expected =
        said == whole ? std::vector{QAccessible::Focus} : std::vector{QAccessible::DescriptionChanged, QAccessible::Focus};
    QCOMPARE(order, expected);

    window()->Text(20)->setFocus();
    QVERIFY(!cell->hasFocus());
    QCOMPARE(iface->text(QAccessible::Description), whole);
}

// A description that screen readers hear changed while the cell has the
// keyboard is read out at once, after every letter: they hear of the change
// once the keyboard has left, after hearing of the cell it reached. Asked,
// the description is always what the cell holds now, as a screen reader
// busy with earlier news asks after the player has typed on.
void AccessibilityTest::whatIsTypedIsDescribedOnceTheKeyboardLeaves()
{
    controls::TextBox* cell = window()->Text(1);
    QVERIFY(cell->hasFocus());
    const QString runs = "fila 2, columna 9. horizontal, 1 de 7. vertical, 2 de 6";
    const auto toldOf = [&] {
        std::vector<QAccessible::Event> order;
        for (const Told& t : told())
            if ((t.type == QAccessible::DescriptionChanged && t.object == cell)
                || (t.type == QAccessible::Focus && t.object == window()->Text(2)))
                order.push_back(t.type);
        return order;
    };
    QTest::keyClicks(cell, "n");
    QCOMPARE(cell->text(), "n");
    QCOMPARE(accessible(cell)->text(QAccessible::Description), "minúsculas. " + runs);
    QCoreApplication::processEvents();
    QCOMPARE(toldOf(), std::vector<QAccessible::Event>{});
    QTest::keyClick(cell, Qt::Key_Tab);
    QVERIFY(window()->Text(2)->hasFocus());
    WAIT_COMPARE(toldOf(), (std::vector<QAccessible::Event>{QAccessible::Focus, QAccessible::DescriptionChanged}));
    QCOMPARE(accessible(cell)->text(QAccessible::Description), "minúsculas. " + runs);
}

// The keyboard's arrival selects a cell's text so that typing replaces it;
// nobody chose that, and a screen reader that heard of it would say
// "selected" on arrival and "not selected" on leaving. A selection the
// player makes is told.
void AccessibilityTest::theSelectionArrivalMakesIsNotTold()
{
    controls::TextBox* cell = window()->Text(2);
    cell->setText("N");
    QTest::keyClick(window()->Text(1), Qt::Key_Tab);
    QVERIFY(cell->hasFocus());
    QCOMPARE(cell->selectedText(), "N"); // still drawn selected
    QAccessibleTextInterface* text = accessible(cell)->textInterface();
    QCOMPARE(text->selectionCount(), 0);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 0));

    QTest::keyClick(cell, Qt::Key_Home);
    QTest::keyClick(cell, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(cell->selectedText(), "N");
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 1));
}

// A click into a cell has a screen reader read the cell's text, as the
// keyboard does; the caret event it needs comes after the focus, and only
// for a click.
void AccessibilityTest::aClickedCellHasItsTextRead()
{
    auto caretEventsFor = [](QObject* cell) {
        QList<QAccessible::Event> types;
        for (const Told& t : told())
            if (t.object == cell && (t.type == QAccessible::Focus || t.type == QAccessible::TextCaretMoved))
                types << t.type;
        return types;
    };
    for (int c : {2, 9}) {
        controls::TextBox* cell = window()->Text(c);
        cell->setText(c == 9 ? QStringLiteral("N") : QString());
        told().clear();
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(2, cell->height() / 2));
        QVERIFY(cell->hasFocus());
        WAIT_VERIFY(caretEventsFor(cell).contains(QAccessible::TextCaretMoved));
        QCOMPARE(caretEventsFor(cell).first(), QAccessible::Focus);
    }
    controls::TextBox* next = window()->Text(10);
    told().clear();
    QTest::keyClick(window()->Text(9), Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QCoreApplication::processEvents();
    QCOMPARE(caretEventsFor(next), QList<QAccessible::Event>{QAccessible::Focus});
}

// A clue is heard as the button it works as: its text and its word's latest
// outcome, nothing of where its word lies, and no mark, which means nothing.
void AccessibilityTest::cluesAreButtonsThatSayTheirOutcome()
{
    for (int word = 1; word <= puzzle::wordCount; ++word) {
        controls::CheckBox* clue = window()->Check(word);
        QAccessibleInterface* iface = accessible(clue);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), clue->text());
        QCOMPARE(iface->text(QAccessible::Description), "sin comprobar");
        QVERIFY(!iface->state().checkable && !iface->state().checked);
    }
    const int word = 4;
    controls::CheckBox* clue = window()->Check(word);
    QAccessibleInterface* iface = accessible(clue);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
    for (bool right : {false, true, false}) {
        fill(word, right);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(iface->text(QAccessible::Description), right ? "bien" : "mal");
        QVERIFY(window()->Label(right ? 1 : 2)->isVisible());
        QVERIFY(!iface->state().checked);
    }
    // The mark still flips for the eye, three presses from unchecked.
    QVERIFY(clue->isChecked());
}

void AccessibilityTest::aClueSaysItsColumnOnlyOnEnteringTheClues_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("said");
    QTest::newRow("from the last cell") << "Text58" << int(Qt::Key_Tab) << 1 << "VERTICALES. sin comprobar";
    QTest::newRow("back from the first cell") << "Text1" << int(Qt::Key_Backtab) << 12 << "HORIZONTALES. sin comprobar";
    QTest::newRow("from the other column") << "Check1" << int(Qt::Key_Tab) << 2 << "sin comprobar";
    QTest::newRow("back from the other column") << "Check4" << int(Qt::Key_Backtab) << 3 << "sin comprobar";
}

// The order of the clues alternates between the two columns: a clue says
// its column's caption as the keyboard enters the clues, not on every move.
void AccessibilityTest::aClueSaysItsColumnOnlyOnEnteringTheClues()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, word);
    QFETCH(QString, said);
    QWidget* start = support::child(window(), from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    controls::CheckBox* clue = window()->Check(word);
    QVERIFY(clue->hasFocus());
    QCOMPARE(accessible(clue)->text(QAccessible::Name), clue->text());
    QCOMPARE(accessible(clue)->text(QAccessible::Description), said);
    // The frames themselves go unnamed, so a screen reader does not say
    // them as the keyboard crosses from one to the other.
    QCOMPARE(accessible(clue->parentWidget())->text(QAccessible::Name), QString());
}

// The "GANASTES" box hands the keyboard back to the clue it came from: the
// player hears the clue and its outcome, and no column, as nothing was
// entered.
void AccessibilityTest::backFromTheLastBoxTheClueSaysItsOutcome()
{
    controls::CheckBox* clue = window()->Check(12);
    window()->Text(1)->setFocus();
    QTest::keyClick(window()->Text(1), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(clue->hasFocus());
    QCOMPARE(accessible(clue)->text(QAccessible::Description), "HORIZONTALES. sin comprobar");
    auto seen = support::closeNextMessageBox();
    QTest::keyClick(clue, Qt::Key_Space);
    WAIT_VERIFY(seen->shown && clue->hasFocus());
    QCOMPARE(accessible(clue)->text(QAccessible::Description), "mal");
}

void AccessibilityTest::checkBoxesAreHeardWithTheirMarkWhereItCounts_data()
{
    QTest::addColumn<bool>("markSpoken");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("action");
    QTest::newRow("a mark that counts") << true << int(QAccessible::CheckBox)
                                        << QAccessibleActionInterface::toggleAction();
    QTest::newRow("a mark that means nothing") << false << int(QAccessible::Button)
                                               << QAccessibleActionInterface::pressAction();
}

// The toolkit's check box, outside the crossword: heard as a check box with
// its state where the mark counts, as a button where it does not; its
// action clicks it either way.
void AccessibilityTest::checkBoxesAreHeardWithTheirMarkWhereItCounts()
{
    QFETCH(bool, markSpoken);
    QFETCH(int, role);
    QFETCH(QString, action);
    controls::CheckBox box;
    box.setText(QStringLiteral("Casilla"));
    box.setMarkSpoken(markSpoken);
    int clicks = 0;
    connect(&box, &QAbstractButton::clicked, this, [&] { ++clicks; });
    QAccessibleInterface* iface = accessible(&box);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), "Casilla");
    QCOMPARE(iface->actionInterface()->actionNames().value(0), action);
    for (bool checked : {true, false}) {
        iface->actionInterface()->doAction(action);
        QCOMPARE(box.isChecked(), checked);
        QCOMPARE(iface->state().checkable, markSpoken);
        QCOMPARE(iface->state().checked, markSpoken && checked);
    }
    QCOMPARE(clicks, 2);
}

void AccessibilityTest::picturesAreNamedGraphics_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("name");
    QTest::newRow("woodland") << "Image29" << "Foto: tres personas en un sendero del bosque";
    QTest::newRow("bedroom") << "Image28" << "Foto: tres personas en un dormitorio";
    QTest::newRow("roof") << "Image30" << "Foto: dos personas en una azotea al atardecer";
    QTest::newRow("porch") << "Image27" << "Foto: porche con barandilla blanca ante un edificio de ladrillo";
    QTest::newRow("status of word 1") << "Image3" << "Palabra 1: sin comprobar";
    QTest::newRow("status of word 6") << "Image8" << "Palabra 6: sin comprobar";
    QTest::newRow("status of word 7") << "Image11" << "Palabra 7: sin comprobar";
    QTest::newRow("status of word 12") << "Image16" << "Palabra 12: sin comprobar";
}

void AccessibilityTest::picturesAreNamedGraphics()
{
    QFETCH(QString, image);
    QFETCH(QString, name);
    QAccessibleInterface* iface = accessible(support::child(window(), image));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(!iface->state().invisible);
}

// The pictures a check copies from are never on the screen: a screen reader
// must not offer them as graphics the player could see.
void AccessibilityTest::hiddenPictureSourcesAreNotShown()
{
    int sources = 0;
    for (int n = 1; n <= main_window::imageCount; ++n) {
        controls::ImageBox* box = window()->Image(n);
        QAccessibleInterface* iface = accessible(box);
        if (box->isVisible()) {
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(box->objectName()));
            continue;
        }
        ++sources;
        QVERIFY2(iface->state().invisible, qPrintable(box->objectName()));
        QVERIFY2(iface->text(QAccessible::Name).isEmpty(), qPrintable(box->objectName()));
    }
    QCOMPARE(sources, 14);
}

void AccessibilityTest::aboutWindowPictures()
{
    Form2().show();
    about_window::AboutWindow* about = Form2().window();
    QAccessibleInterface* close = accessible(about->imgSalir());
    QCOMPARE(close->role(), QAccessible::Graphic);
    QCOMPARE(close->text(QAccessible::Name), "Cerrar");
    QAccessibleInterface* flag = accessible(about->Image9());
    QCOMPARE(flag->role(), QAccessible::Graphic);
    QCOMPARE(flag->text(QAccessible::Name), "Bandera verde, crema y morada con un carrete de cine dorado");
    Form2().unload();
}

// Each row checks one word several times in a row, right or wrong; every
// check is announced, also when the outcome was showing already.
void AccessibilityTest::checksAreAnnouncedAndNameTheStatusImage_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QList<bool>>("answers");
    QTest::newRow("word 4 wrong, wrong, right") << 4 << QList<bool>{false, false, true};
    QTest::newRow("word 1 right, right, wrong") << 1 << QList<bool>{true, true, false};
    QTest::newRow("word 9 right, wrong, right") << 9 << QList<bool>{true, false, true};
    QTest::newRow("word 12 right") << 12 << QList<bool>{true};
}

void AccessibilityTest::checksAreAnnouncedAndNameTheStatusImage()
{
    QFETCH(int, word);
    QFETCH(QList<bool>, answers);
    controls::ImageBox* status = window()->Image(puzzle::word(word).statusImage);
    for (bool right : answers) {
        fill(word, right);
        const QString before = accessible(status)->text(QAccessible::Name);
        told().clear();
        if (puzzle::isLastWord(word) && right)
            support::closeNextMessageBox();
        QTest::mouseClick(window()->Check(word), Qt::LeftButton);

        const QString outcome = right ? "MUY BIEN" : "MUY MAL";
        QStringList announced;
        for (const Told& t : told())
            if (t.type == QAccessible::ObjectShow && t.role == QAccessible::Notification)
                announced << t.name;
        QCOMPARE(announced, QStringList{outcome});
        QCOMPARE(accessible(window()->Label(right ? 1 : 2))->text(QAccessible::Name), outcome);

        const QString name = QString("Palabra %1: %2").arg(word).arg(right ? "bien" : "mal");
        QCOMPARE(accessible(status)->text(QAccessible::Name), name);
        // A new name is told; the same name set again is no news, which
        // only Qt 6.8 and older still tell.
        const bool renamed = std::any_of(told().begin(), told().end(), [&](const Told& t) {
            return t.type == QAccessible::NameChanged && t.object == status;
        });
        QVERIFY(renamed || name == before);
    }
}

// The focus never leaves the cell while the bar has the keyboard, so the bar
// tells screen readers itself which command is highlighted, and hands back.
void AccessibilityTest::screenReadersFollowTheKeyboardOntoTheMenuBar()
{
    QLineEdit* cell = window()->Text(1);
    cell->setFocus();
    told().clear();
    for (Qt::Key key : {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Escape})
        QTest::keyClick(cell, key);
    QStringList focus;
    for (const Told& t : told())
        if (t.type == QAccessible::Focus)
            focus << t.name;
    QCOMPARE(focus, (QStringList{"SALIR", "AUTOR", "SALIR", "vacía"}));
    // Back in the cell it never left, the player hears what it holds, and
    // no more.
    QCOMPARE(accessible(cell)->text(QAccessible::Description), QString());
    cell->setText("n");
    QTest::keyClick(cell, Qt::Key_F10);
    QTest::keyClick(cell, Qt::Key_Escape);
    QCOMPARE(accessible(cell)->text(QAccessible::Name), "n");
    QCOMPARE(accessible(cell)->text(QAccessible::Description), "minúsculas");
}

// The About window takes no input, so a screen reader reads its text as the
// window activates, after its title; when the crossword comes back, it says
// the crossword is new and empty, until the player acts. Nothing is drawn
// for either.
void AccessibilityTest::aboutWindowAndHandOverAreDescribed()
{
    auto description = [](QWidget* w) { return accessible(w)->text(QAccessible::Description); };
    QCOMPARE(description(window()), QString()); // not at start-up

    support::SetClock clock;
    clock.now = 1000;
    form::setClock(&clock);
    window()->mnuautor_Click();
    about_window::AboutWindow* about = Form2().window();
    QVERIFY(QTest::qWaitForWindowActive(about, support::patience));

    // What matters first, as the labels show it: the program, its version,
    // who made it and when; short enough for the window's five seconds.
    const QString said = description(about);
    const QString version = about->Label(1)->toolTip().section(' ', -1);
    const QStringList credits = about->Label(2)->text().split(QRegularExpression(" {2,}"), Qt::SkipEmptyParts);
    QCOMPARE(credits.size(), 3);
    qsizetype from = 0;
    for (const QString& part : {QStringLiteral("VASTRELO"), version, credits[1].trimmed(), credits[2].section(' ', -1)}) {
        const qsizetype at = said.indexOf(part, from, Qt::CaseInsensitive);
        QVERIFY2(at >= from, qPrintable(part + " in " + said));
        from = at + part.size();
    }
    QVERIFY2(said.size() <= aboutSpokenLimit, qPrintable(said));
    QVERIFY(!about->isEnabled());

    clock.now = 1005;
    about->Timer1_Timer();
    support::settle();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
    QCOMPARE(description(window()), "Crucigrama nuevo, con todas las casillas vacías");
    const QImage back = window()->grab().toImage();
    // Once the player acts, the crossword is no longer new.
    QTest::keyClick(window()->Text(1), Qt::Key_Tab);
    QCOMPARE(description(window()), QString());

    Form1().unload();
    support::settle();
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
    QCOMPARE(description(window()), QString());
    QCOMPARE(window()->grab().toImage(), back);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
