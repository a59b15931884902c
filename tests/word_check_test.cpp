/*
 * Drives the crossword window's word checks through real mouse clicks and checks their feedback:
 * which of labels 1 and 2 is visible, and which picture each status image holds. Each test opens
 * the form in init() and releases the forms in cleanup(), so no cell text or picture carries over
 * to the next test. fill() writes an answer one letter per cell of a word, and click() presses
 * that word's check box. Pictures are compared by pointer, because a status image is expected to
 * hold the very object its source image holds.
 */
#include "controls/check_box.h"
#include "controls/image_box.h"
#include "support.h"
#include "windows/main_window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <array>
#include <optional>

using main_window::MainWindow;

// The feedback of a check, driven through real clicks on the built window.
class WordCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void init();
    void cleanup() { releaseForms(); }

    void rightThenWrongOfAnotherWord();
    void rightWordTurnsWrongWhenACellIsCleared();
    void statusImageSharesTheSourcePicture_data();
    void statusImageSharesTheSourcePicture();
    void sharedCellCountsForBothWordsOnly();
    void everyClickRunsTheCheckWhateverTheMark();
    void lastWordEndsWithTheMessageBox_data();
    void lastWordEndsWithTheMessageBox();
    void rapidClicksStayConsistent();

private:
    MainWindow* window() const { return Form1().window(); }
    void fill(int word, const QString& answer);
    void click(int word) { QTest::mouseClick(window()->Check(word), Qt::LeftButton); }
    bool showsRight() const { return window()->Label(1)->isVisible() && !window()->Label(2)->isVisible(); }
    bool showsWrong() const { return window()->Label(2)->isVisible() && !window()->Label(1)->isVisible(); }
    const pictures::Picture* pictureOf(int image) const { return window()->Image(image)->picture().get(); }
};

void WordCheckTest::init()
{
    Form1().show();
    QVERIFY(QTest::qWaitForWindowActive(window(), support::patience));
}

void WordCheckTest::fill(int word, const QString& answer)
{
    // answer.mid(i, 1) is empty past the answer's end, so a short answer clears the remaining
    // cells and an empty one clears them all.
    const puzzle::Word& w = puzzle::word(word);
    for (std::size_t i = 0; i < w.cells.size(); ++i)
        window()->Text(w.cells[i])->setText(answer.mid(int(i), 1));
}

void WordCheckTest::rightThenWrongOfAnotherWord()
{
    // Word 1 right: its status image 3 takes image 1's picture.
    fill(1, "NERISSA");
    click(1);
    QVERIFY(showsRight());
    QCOMPARE(pictureOf(3), pictureOf(1));

    click(2); // cell 1 holds its N, the rest is empty
    QVERIFY(showsWrong());
    QCOMPARE(pictureOf(3), pictureOf(1));
    QCOMPARE(pictureOf(4), pictureOf(2));
}

void WordCheckTest::rightWordTurnsWrongWhenACellIsCleared()
{
    fill(4, "ESGRIMA");
    click(4);
    QVERIFY(showsRight());
    QCOMPARE(pictureOf(6), pictureOf(19));
    // Clearing this one cell is enough to turn word 4 wrong on the next click, and its status
    // image 6 moves from image 19's picture to image 2's.
    window()->Text(20)->clear();
    click(4);
    QVERIFY(showsWrong());
    QCOMPARE(pictureOf(6), pictureOf(2));
}

void WordCheckTest::statusImageSharesTheSourcePicture_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("right");
    // Starts at 1 and stops before wordCount, so the last word, which opens a message box, is left
    // out.
    for (int w = 1; w < puzzle::wordCount; ++w) {
        QTest::addRow("word %d right", w) << w << true;
        QTest::addRow("word %d wrong", w) << w << false;
    }
}

// One picture object, shared: no pixels are copied, and the source keeps it.
void WordCheckTest::statusImageSharesTheSourcePicture()
{
    QFETCH(int, word);
    QFETCH(bool, right);
    const puzzle::Word& w = puzzle::word(word);
    // The wrong case fills an empty string, which clears every cell of the word.
    fill(word, right ? QString::fromLatin1(w.answer.data(), qsizetype(w.answer.size())) : QString());
    const int source = right ? w.rightSource : w.wrongSource;
    const pictures::PictureRef held = window()->Image(source)->picture();
    QVERIFY(held);
    // Counted before the click, so that after it exactly one more owner, the status image, shows
    // the object was shared and not copied.
    const long owners = held.use_count();

    click(word);
    QCOMPARE(right ? showsRight() : showsWrong(), true);
    QCOMPARE(window()->Image(w.statusImage)->picture(), held);
    QCOMPARE(window()->Image(source)->picture(), held);
    QCOMPARE(held.use_count(), owners + 1);
    // The source image stays hidden although it keeps its picture.
    QVERIFY(window()->Image(source)->isHidden());
}

void WordCheckTest::sharedCellCountsForBothWordsOnly()
{
    fill(4, "ESGRIMA"); // cell 5 is also word 1's fifth letter
    click(4);
    QVERIFY(showsRight());
    // Checking word 4 leaves word 1's status image 3 without a picture.
    QVERIFY(!pictureOf(3));

    // Word 1 holds only the shared fifth letter, so it is wrong, while word 4's status image keeps
    // its right picture.
    click(1);
    QVERIFY(showsWrong());
    QCOMPARE(pictureOf(3), pictureOf(2));
    QCOMPARE(pictureOf(6), pictureOf(19));

    fill(1, "NERISSA");
    click(1);
    QVERIFY(showsRight());
    QCOMPARE(pictureOf(3), pictureOf(1));
    QCOMPARE(pictureOf(6), pictureOf(19));
}

void WordCheckTest::everyClickRunsTheCheckWhateverTheMark()
{
    controls::CheckBox* box = window()->Check(3);
    fill(3, "RUSSO");
    click(3);
    // The box's mark follows the outcome of the check: marked after a right word, unmarked after a
    // wrong one.
    QVERIFY(box->isChecked());
    QVERIFY(showsRight());
    // A lowercase letter counts as wrong, as "RUGEMAs" does below.
    window()->Text(13)->setText("r");
    click(3);
    QVERIFY(!box->isChecked());
    QVERIFY(showsWrong());
    QCOMPARE(pictureOf(5), pictureOf(2));
}

void WordCheckTest::lastWordEndsWithTheMessageBox_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << "RUGEMAS" << true;
    QTest::newRow("wrong") << "RUGEMAs" << false;
}

void WordCheckTest::lastWordEndsWithTheMessageBox()
{
    QFETCH(QString, answer);
    QFETCH(bool, right);
    fill(12, answer);
    const pictures::Picture* expected = pictureOf(right ? 26 : 10);
    // whileOpen runs while the box is up, so feedbackFirst records whether the labels and status
    // image 16 were already set before the box appeared.
    auto seen = support::closeNextMessageBox();
    bool feedbackFirst = false;
    seen->whileOpen = [&] {
        feedbackFirst = (right ? showsRight() : showsWrong()) && pictureOf(16) == expected;
    };
    click(12);
    QVERIFY(seen->shown);
    QVERIFY(feedbackFirst);
    QCOMPARE(seen->title, "VASTRELO");
    QCOMPARE(seen->text, "GANASTES");
    QCOMPARE(seen->buttons, QStringList{"Aceptar"});
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QVERIFY(seen->applicationModal);
    QVERIFY(Form1().isOpen());
    // Once it is closed, the player goes on in the crossword window.
    WAIT_COMPARE(QApplication::activeWindow(), window());
}

// Many checks in a row, of words whose cells change in between: each check
// shows its own outcome, and each status image keeps its word's latest one.
void WordCheckTest::rapidClicksStayConsistent()
{
    // A fixed seed makes the sequence of checks the same on every run.
    QRandomGenerator random(1234);
    // One more slot than words so a word number indexes it directly; slot 0 stays unused.
    std::array<std::optional<bool>, puzzle::wordCount + 1> latest{}; // by word; none: never checked
    for (int i = 0; i < 300; ++i) {
        // bounded(wordCount - 1) yields 0 to wordCount - 2, so the words run from 1 to wordCount -
        // 1.
        const int word = 1 + int(random.bounded(puzzle::wordCount - 1)); // not the last, which opens a box
        const bool right = random.bounded(2) == 1;
        if (right)
            fill(word, QString::fromLatin1(puzzle::word(word).answer.data()));
        else
            window()->Text(puzzle::word(word).cells[0])->setText("x");
        click(word);
        QVERIFY2(right ? showsRight() : showsWrong(), qPrintable(QStringLiteral("check %1, word %2").arg(i).arg(word)));
        latest[std::size_t(word)] = right;
    }
    for (int w = 1; w < puzzle::wordCount; ++w) {
        const puzzle::Word& wd = puzzle::word(w);
        const std::optional<bool> outcome = latest[std::size_t(w)];
        // A word never checked expects an empty status image; otherwise the picture of its source
        // for the latest outcome.
        const pictures::Picture* expected =
            !outcome ? nullptr : *outcome ? pictureOf(wd.rightSource) : pictureOf(wd.wrongSource);
        QVERIFY2(pictureOf(wd.statusImage) == expected, qPrintable(QStringLiteral("word %1").arg(w)));
    }
}

QTEST_MAIN(WordCheckTest)
#include "word_check_test.moc"
