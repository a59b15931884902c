/*
 * Checks the crossword's fixed data against the expected answers. The data covers the twelve
 * words' cells and answers, where each cell sits on the grid and in tab order, its colour class,
 * the lines of cells through it, and the decision whether typed cell texts are right. Every slot
 * reads the same constant tables through free functions such as word, place, cellAt, runsThrough
 * and isRight, so the slots share no state and may run in any order. Each slot ending in _data
 * supplies rows that the slot of the same name fetches.
 */
#include "puzzle/puzzle.h"
#include "puzzle/word_check.h"

#include <QTest>
#include <map>
#include <set>

using namespace puzzle;

class PuzzleTest : public QObject {
    Q_OBJECT
private slots:
    void lengthsCoverEveryCellWithElevenShared();
    void sharedCellsHaveOneLetter();
    void answersAreUpperCaseLettersOfTheRightLength();
    void wordsAreRunsOfAdjacentCellsOnTheGrid();
    void columnNineRunIsSplitIntoWordsNineAndTen();
    void everyRunOnTheGridIsAWord();
    void classDCellsAreExactlyTheDownOnlyCells();
    void placesAndTabIndexesFollowTheGridMap();
    void runsThroughACell_data();
    void runsThroughACell();
    void everyWordLiesAlongOneRun();
    void decision_data();
    void decision();
};

// No cell may lie in more than two words, so the 69 word slots minus the 11 shared cells give 58
// distinct cells. Equal size together with first key 1 and last key cellCount shows the numbering
// runs from 1 to cellCount without gaps.
void PuzzleTest::lengthsCoverEveryCellWithElevenShared()
{
    std::map<int, int> wordsOfCell;
    std::size_t total = 0;
    for (int w = 1; w <= wordCount; ++w) {
        total += word(w).cells.size();
        for (int c : word(w).cells)
            ++wordsOfCell[c];
    }
    QCOMPARE(total, std::size_t(69));
    QCOMPARE(int(wordsOfCell.size()), cellCount);
    QCOMPARE(wordsOfCell.begin()->first, 1);
    QCOMPARE(wordsOfCell.rbegin()->first, cellCount);
    std::set<int> shared;
    for (auto [cell, count] : wordsOfCell) {
        QVERIFY2(count <= 2, qPrintable(QString("cell %1 in %2 words").arg(cell).arg(count)));
        if (count == 2)
            shared.insert(cell);
    }
    QCOMPARE(shared, (std::set<int>{1, 5, 12, 15, 21, 29, 31, 35, 42, 44, 46}));
}

void PuzzleTest::sharedCellsHaveOneLetter()
{
    std::map<int, std::string_view> letterOfCell;
    for (int w = 1; w <= wordCount; ++w) {
        const auto& cells = word(w).cells;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // emplace keeps the letter from the first word that reaches a cell. Any later word
            // through the same cell must carry that same letter, otherwise the crossing is
            // inconsistent.
            auto [it, fresh] = letterOfCell.emplace(cells[i], answerLetter(w, int(i)));
            QVERIFY2(fresh || it->second == answerLetter(w, int(i)),
                     qPrintable(QString("cell %1 differs in word %2").arg(cells[i]).arg(w)));
        }
    }
    // The letters other words depend on.
    QCOMPARE(letterOfCell[5], "S");
    QCOMPARE(letterOfCell[21], "M");
    QCOMPARE(letterOfCell[29], "I");
    QCOMPARE(letterOfCell[31], "A");
    QCOMPARE(letterOfCell[35], "T");
    QCOMPARE(letterOfCell[46], "R");
    QCOMPARE(word(4).answer, "ESGRIMA");
    QCOMPARE(word(7).answer, "VALIENTE");
    QCOMPARE(word(12).answer, "RUGEMAS");
}

void PuzzleTest::answersAreUpperCaseLettersOfTheRightLength()
{
    // Lengths of words 1 to 12 in order; they sum to 69, the total checked in
    // lengthsCoverEveryCellWithElevenShared.
    const std::size_t lengths[] = {7, 6, 5, 7, 5, 4, 8, 7, 3, 4, 6, 7};
    for (int w = 1; w <= wordCount; ++w) {
        QCOMPARE(word(w).cells.size(), lengths[w - 1]);
        QCOMPARE(word(w).answer.size(), word(w).cells.size());
        for (char c : word(w).answer)
            QVERIFY(c >= 'A' && c <= 'Z');
        QCOMPARE(isLastWord(w), w == 12);
    }
}

void PuzzleTest::wordsAreRunsOfAdjacentCellsOnTheGrid()
{
    for (int w = 1; w <= wordCount; ++w) {
        const Word& wd = word(w);
        // An Across word steps one column right per letter, a Down word one row down; dr is the
        // complement of dc, so exactly one of them is 1.
        const int dc = wd.direction == Direction::Across ? 1 : 0;
        const int dr = 1 - dc;
        for (std::size_t i = 1; i < wd.cells.size(); ++i) {
            const GridPlace a = place(wd.cells[i - 1]);
            const GridPlace b = place(wd.cells[i]);
            QVERIFY2(b.column == a.column + dc && b.row == a.row + dr,
                     qPrintable(QString("word %1 breaks at cell %2").arg(w).arg(wd.cells[i])));
        }
        // Frames: odd words on the left, even on the right; images as the table pairs them.
        QCOMPARE(int(wd.frame), w % 2 ? 1 : 2);
        // For example, word 3 expects wrongSource 2 and statusImage 5, and word 7 expects
        // wrongSource 10 and statusImage 11: the offset jumps from +2 to +4 after word 6.
        QCOMPARE(wd.wrongSource, w <= 6 ? 2 : 10);
        QCOMPARE(wd.statusImage, w <= 6 ? w + 2 : w + 4);
    }
}

void PuzzleTest::columnNineRunIsSplitIntoWordsNineAndTen()
{
    std::vector<int> run;
    // cellAt returns 0 on an empty square. Only rows from 8 down are taken, so any cell of column
    // 9 above row 8 is left out of this run.
    for (int row = 0; row < rowCount; ++row)
        if (int c = cellAt({9, row}); c && row >= 8)
            run.push_back(c);
    QCOMPARE(run, (std::vector<int>{35, 43, 44, 45, 46, 47}));
    QCOMPARE(std::vector<int>(word(9).cells.begin(), word(9).cells.end()), (std::vector<int>{35, 43, 44}));
    QCOMPARE(std::vector<int>(word(10).cells.begin(), word(10).cells.end()), (std::vector<int>{44, 45, 46, 47}));
    // Cell 44 is the third letter of word 9 and the first of word 10, so both words must give it
    // the same letter.
    QCOMPARE(answerLetter(9, 2), answerLetter(10, 0));
    QCOMPARE(answerLetter(10, 2), "R");
    QCOMPARE(answerLetter(12, 0), "R");
}

// Apart from column 9, every maximal run of two or more cells in a row or a
// column is exactly one word, in the right direction.
void PuzzleTest::everyRunOnTheGridIsAWord()
{
    std::set<std::vector<int>> words;
    for (int w = 1; w <= wordCount; ++w)
        words.emplace(word(w).cells.begin(), word(w).cells.end());

    std::set<std::vector<int>> runs;
    auto collect = [&](bool across) {
        const int outer = across ? rowCount : columnCount;
        const int inner = across ? columnCount : rowCount;
        for (int o = 0; o < outer; ++o) {
            std::vector<int> run;
            // i runs one step past the last square and reads 0 there, so a run that reaches the
            // grid's edge is still flushed into runs.
            for (int i = 0; i <= inner; ++i) {
                const int c = i < inner ? cellAt(across ? GridPlace{i, o} : GridPlace{o, i}) : 0;
                if (c) {
                    run.push_back(c);
                } else {
                    if (run.size() >= 2)
                        runs.insert(run);
                    run.clear();
                }
            }
        }
    };
    collect(true);
    collect(false);
    // Column 9's six-cell run is not one word; it is swapped for words 9 and 10, which overlap at
    // cell 44, before comparing with the words.
    runs.erase({35, 43, 44, 45, 46, 47});
    runs.insert({35, 43, 44});
    runs.insert({44, 45, 46, 47});
    QCOMPARE(runs, words);
}

void PuzzleTest::classDCellsAreExactlyTheDownOnlyCells()
{
    std::set<int> classD;
    for (int c = 1; c <= cellCount; ++c) {
        if (colourClass(c) == ColourClass::D) {
            classD.insert(c);
            // Class D cells must map to one colour value and every other class to a second value.
            // The expected set below lists the cells of class D.
            QCOMPARE(classColour(c), 0x000000FFu);
        } else {
            QCOMPARE(classColour(c), 0x00FF0000u);
        }
    }
    const std::set<int> expected{8, 9, 10, 11, 17, 18, 19, 20, 22, 27, 28, 37, 38, 39, 40, 41, 43, 44, 45, 47};
    QCOMPARE(classD, expected);
}

void PuzzleTest::placesAndTabIndexesFollowTheGridMap()
{
    struct Case {
        int cell, column, row;
    };
    const Case cases[] = {{1, 8, 1}, {8, 8, 0}, {17, 12, 0}, {26, 16, 5}, {44, 9, 10}, {48, 0, 13}, {58, 15, 12}};
    for (const Case& c : cases) {
        QCOMPARE(place(c.cell).column, c.column);
        QCOMPARE(place(c.cell).row, c.row);
        // Pixel position grows linearly with the grid place. For example, cell 26 at column 16,
        // row 5 gives left 120 + 480·16 = 7800 and top 120 + 360·5 = 1920.
        QCOMPARE(cellLeft(c.cell), 120 + 480 * c.column);
        QCOMPARE(cellTop(c.cell), 120 + 360 * c.row);
        QCOMPARE(cellAt({c.column, c.row}), c.cell);
    }
    std::set<std::pair<int, int>> squares;
    for (int c = 1; c <= cellCount; ++c) {
        // Tab order is the cell number minus one, so cell 1 is focused first at index 0.
        QCOMPARE(tabIndex(c), c - 1);
        const GridPlace p = place(c);
        QVERIFY(p.column >= 0 && p.column < columnCount && p.row >= 0 && p.row < rowCount);
        QVERIFY2(squares.emplace(p.column, p.row).second, "two cells on one square");
    }
    // Row 0 holds only cells 8 and 17; column 16 only cell 26.
    for (int col = 0; col < columnCount; ++col)
        QCOMPARE(cellAt({col, 0}) != 0, col == 8 || col == 12);
    for (int row = 0; row < rowCount; ++row)
        QCOMPARE(cellAt({16, row}) != 0, row == 5);
}

void PuzzleTest::runsThroughACell_data()
{
    QTest::addColumn<int>("cell");
    // Each list holds the run's length and the cell's 1-based position in it. Cell 1, for example,
    // is first of seven across and second of six down.
    QTest::addColumn<QList<int>>("across"); // length, position; empty: none
    QTest::addColumn<QList<int>>("down");
    QTest::newRow("1: first of the top row, second of column 8") << 1 << QList<int>{7, 1} << QList<int>{6, 2};
    QTest::newRow("5: crossing below the top of column 12") << 5 << QList<int>{7, 5} << QList<int>{7, 2};
    QTest::newRow("8: top of column 8, alone in its row") << 8 << QList<int>{} << QList<int>{6, 1};
    QTest::newRow("12: end of both its lines") << 12 << QList<int>{5, 5} << QList<int>{6, 6};
    QTest::newRow("26: last of a row, alone in its column") << 26 << QList<int>{5, 5} << QList<int>{};
    QTest::newRow("29: where row 8 meets column 6") << 29 << QList<int>{8, 4} << QList<int>{4, 4};
    QTest::newRow("35: top of column 9's six") << 35 << QList<int>{8, 7} << QList<int>{6, 1};
    QTest::newRow("36: last of row 8, nothing above or below") << 36 << QList<int>{8, 8} << QList<int>{};
    QTest::newRow("44: middle of column 9, shared by two words") << 44 << QList<int>{} << QList<int>{6, 3};
    QTest::newRow("46: column 9 meets row 12") << 46 << QList<int>{7, 1} << QList<int>{6, 5};
    QTest::newRow("47: bottom of column 9") << 47 << QList<int>{} << QList<int>{6, 6};
    QTest::newRow("42: bottom row meets column 4") << 42 << QList<int>{6, 5} << QList<int>{7, 7};
    QTest::newRow("48: bottom left corner") << 48 << QList<int>{6, 1} << QList<int>{};
}

// What a player sees through a cell: the lines of cells it stands in.
void PuzzleTest::runsThroughACell()
{
    QFETCH(int, cell);
    QFETCH(QList<int>, across);
    QFETCH(QList<int>, down);
    // A length of 0 means no run of that direction passes through the cell, which the rows express
    // as an empty list.
    auto asList = [](RunPlace r) { return r.length ? QList<int>{r.length, r.position} : QList<int>{}; };
    const Runs runs = runsThrough(cell);
    QCOMPARE(asList(runs.across), across);
    QCOMPARE(asList(runs.down), down);
}

// Every word reads along one run, place after place; the run is the word
// itself everywhere but in column 9, where two words share one run.
void PuzzleTest::everyWordLiesAlongOneRun()
{
    std::set<int> inRuns;
    for (int w = 1; w <= wordCount; ++w) {
        const Word& wd = word(w);
        auto along = [&](int cell) {
            const Runs r = runsThrough(cell);
            return wd.direction == Direction::Across ? r.across : r.down;
        };
        const RunPlace first = along(wd.cells.front());
        // The run can be longer than the word: words 9 and 10 lie inside column 9's run of six.
        QVERIFY2(first.length >= int(wd.cells.size()), qPrintable(QString("word %1").arg(w)));
        for (std::size_t i = 0; i < wd.cells.size(); ++i) {
            const RunPlace p = along(wd.cells[i]);
            QCOMPARE(p.length, first.length);
            // Positions must rise by one per letter from the first cell's position. Word 10, for
            // example, starts at cell 44, position 3 of 6, and ends at 47, position 6.
            QCOMPARE(p.position, first.position + int(i));
            inRuns.insert(wd.cells[i]);
        }
        const bool columnNine = w == 9 || w == 10;
        // Only words 9 and 10 may sit in a run longer than themselves, and that run must be the
        // six-cell one. Every other word fills its run exactly.
        QCOMPARE(first.length == int(wd.cells.size()), !columnNine);
        if (columnNine)
            QCOMPARE(first.length, 6);
    }
    // Together with the checks above, this shows every cell lies in at least one word's run.
    QCOMPARE(int(inRuns.size()), cellCount);
}

void PuzzleTest::decision_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("right");
    const QStringList esgrima{"E", "S", "G", "R", "I", "M", "A"};
    // Copies the right answer ESGRIMA and replaces one cell's text, so each row differs from the
    // right answer in a single way.
    auto with = [&](int index, const QString& text) {
        QStringList t = esgrima;
        t[index] = text;
        return t;
    };
    QTest::newRow("word 4 all empty") << 4 << QStringList(7, QString()) << false;
    QTest::newRow("word 4 right") << 4 << esgrima << true;
    QTest::newRow("lower-case e") << 4 << with(0, "e") << false;
    QTest::newRow("A with a trailing space") << 4 << with(6, "A ") << false;
    QTest::newRow("E with a leading space") << 4 << with(0, " E") << false;
    QTest::newRow("two characters in one cell") << 4 << with(1, "SG") << false;
    QTest::newRow("one cell empty") << 4 << with(3, "") << false;
    QTest::newRow("accented letter") << 4 << with(0, QString::fromUtf8("É")) << false;
    // Six texts for a seven-letter word must be rejected, not read past the end.
    QTest::newRow("too few cells") << 4 << esgrima.mid(0, 6) << false;
    for (int w = 1; w <= wordCount; ++w) {
        QStringList answer;
        for (char c : word(w).answer)
            answer << QString(QChar(c));
        // Adds one right row for every word, built one letter per cell from its stored answer.
        QTest::addRow("word %d right", w) << w << answer << true;
    }
}

// The decision reads whole cell texts: exact, case-sensitive, untrimmed.
void PuzzleTest::decision()
{
    QFETCH(int, word);
    QFETCH(QStringList, texts);
    QFETCH(bool, right);
    // toStdString gives UTF-8, so "É" becomes two bytes and cannot match a one-byte letter. The
    // views point into bytes, which must stay alive until isRight returns.
    std::vector<std::string> bytes;
    for (const QString& t : texts)
        bytes.push_back(t.toStdString());
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    QCOMPARE(isRight(word, views), right);
}

// Creates no application object, which is enough because these tests only read data.
QTEST_APPLESS_MAIN(PuzzleTest)
#include "puzzle_test.moc"
