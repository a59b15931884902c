/*
 * Holds the one crossword as constant tables. `places` gives the grid square of each cell number,
 * and `words` gives each word's direction, cells, answer, clue and display numbers. The functions
 * turn 1-based cell and word numbers into twip positions, tab order, colour class and answer
 * letters. `runThrough` finds the unbroken lines of cells through a square by probing neighbouring
 * squares with `cellAt`, which searches `places` linearly. Nothing here changes at run time.
 */
#include "puzzle/puzzle.h"

#include <cassert>

namespace puzzle {
namespace {

// Index = cell number - 1. The numbering follows the puzzle, not the grid.
constexpr std::array<GridPlace, cellCount> places{{
    {8, 1},  {9, 1},  {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, // 1-7
    {8, 0},  {8, 2},  {8, 3},  {8, 4},  {8, 5},                    // 8-12
    {4, 5},  {5, 5},  {6, 5},  {7, 5},                             // 13-16
    {12, 0}, {12, 2}, {12, 3}, {12, 4}, {12, 5}, {12, 6},          // 17-22
    {13, 5}, {14, 5}, {15, 5}, {16, 5},                            // 23-26
    {6, 6},  {6, 7},  {6, 8},                                      // 27-29
    {3, 8},  {4, 8},  {5, 8},  {7, 8},  {8, 8},  {9, 8},  {10, 8}, // 30-36
    {4, 7},  {4, 9},  {4, 10}, {4, 11}, {4, 12}, {4, 13},          // 37-42
    {9, 9},  {9, 10}, {9, 11}, {9, 12}, {9, 13},                   // 43-47
    {0, 13}, {1, 13}, {2, 13}, {3, 13}, {5, 13},                   // 48-52
    {10, 12}, {11, 12}, {12, 12}, {13, 12}, {14, 12}, {15, 12},    // 53-58
}};

// Each word's cell numbers in reading order. A cell shared by two words is listed in both: cell 1
// is first in word 1 and second in word 2, and cell 12 ends both word 2 and word 3.
constexpr int cells1[] = {1, 2, 3, 4, 5, 6, 7};
constexpr int cells2[] = {8, 1, 9, 10, 11, 12};
constexpr int cells3[] = {13, 14, 15, 16, 12};
constexpr int cells4[] = {17, 5, 18, 19, 20, 21, 22};
constexpr int cells5[] = {21, 23, 24, 25, 26};
constexpr int cells6[] = {15, 27, 28, 29};
constexpr int cells7[] = {30, 31, 32, 29, 33, 34, 35, 36};
constexpr int cells8[] = {37, 31, 38, 39, 40, 41, 42};
constexpr int cells9[] = {35, 43, 44};
constexpr int cells10[] = {44, 45, 46, 47};
constexpr int cells11[] = {48, 49, 50, 51, 42, 52};
constexpr int cells12[] = {46, 53, 54, 55, 56, 57, 58};

using enum Direction;
using enum ClueFrame;

// Words 1-6 fall back on Image2 when wrong, words 7-12 on Image10.
const std::array<Word, wordCount> words{{
    {Across, cells1, "NERISSA", "Nombre de la hermana menor de Selvana", Left, 3, 1, 2},
    {Down, cells2, "UNBESO", "Con que esta firmada la carta que recibe Brondo", Right, 4, 17, 2},
    {Across, cells3, "RUSSO", "Cual es el apellido de kestia", Left, 5, 18, 2},
    {Down, cells4, "ESGRIMA", "En que deporte es una experta Kestia", Right, 6, 19, 2},
    {Across, cells5, "MUSGO", "Cual es el apodo de Oduvia", Left, 7, 20, 2},
    {Down, cells6, "SELI", "Sobre Nombre de Selvana", Right, 8, 21, 2},
    {Across, cells7, "VALIENTE", "como nombra kestia a oduvia despues de contarles su historia", Left, 11, 9, 10},
    {Down, cells8, "DANIELA", "Fue dada en adopcion al nacer", Right, 12, 22, 10},
    {Down, cells9, "TED", "Hermano mayor de Selvana", Left, 13, 23, 10},
    {Down, cells10, "DORA", "Es su nueva compañera de cuarto", Right, 14, 24, 10},
    {Across, cells11, "VARGAS", "Cual es apellido de Selvana", Left, 15, 25, 10},
    {Across, cells12, "RUGEMAS", "Frase favorita de Kestia", Right, 16, 26, 10},
}};

// Linear scan of every across word's cells. A cell that lies only in down words, such as cell 8
// (first of word 2), gives false.
bool inAcrossWord(int cell)
{
    for (const Word& w : words)
        if (w.direction == Across)
            for (int c : w.cells)
                if (c == cell)
                    return true;
    return false;
}

} // namespace

// Precondition: 1 <= cell <= cellCount, checked by assert; cell N is stored at index N - 1.
GridPlace place(int cell)
{
    assert(cell >= 1 && cell <= cellCount);
    return places[cell - 1];
}

// Worked example: cell 1 sits at column 8, row 1, so its left is 120 + 480 * 8 = 3960 twips and
// its top is 120 + 360 * 1 = 480 twips.
int cellLeft(int cell) { return gridLeft + columnPitch * place(cell).column; }
int cellTop(int cell) { return gridTop + rowPitch * place(cell).row; }
// Tab order follows cell numbering, starting from 0 for cell 1.
int tabIndex(int cell) { return cell - 1; }

// Across takes precedence: cell 12 lies in down word 2 and in across word 3, so it is class A.
ColourClass colourClass(int cell)
{
    return inAcrossWord(cell) ? ColourClass::A : ColourClass::D;
}

std::uint32_t classColour(int cell)
{
    return colourClass(cell) == ColourClass::A ? classAColour : classDColour;
}

// Precondition: 1 <= number <= wordCount, checked by assert.
const Word& word(int number)
{
    assert(number >= 1 && number <= wordCount);
    return words[number - 1];
}

bool isLastWord(int number) { return number == wordCount; }

// A one-character view into the answer. An index equal to the answer's length gives an empty view;
// a larger one makes substr throw std::out_of_range.
std::string_view answerLetter(int number, int index)
{
    return word(number).answer.substr(index, 1);
}

// Linear search, so the lowest-numbered cell at the square wins. Squares outside the grid simply
// match nothing and give 0.
int cellAt(GridPlace square)
{
    for (int cell = 1; cell <= cellCount; ++cell)
        if (places[cell - 1].column == square.column && places[cell - 1].row == square.row)
            return cell;
    return 0;
}

namespace {

// Counts occupied squares stepping backwards from `square`, then forwards, stopping at the grid
// edge or an empty square. For cell 44 at (9, 10) going down, cells 43 and 35 lie above (before =
// 2) and cells 45, 46 and 47 below (after = 3). The result is length 6 at position 3: one column
// holding words 9 and 10.
RunPlace runThrough(GridPlace square, int columnStep, int rowStep)
{
    // The bounds are tested before cellAt, so probes past the grid edge end the run.
    auto occupied = [](GridPlace p) {
        return p.column >= 0 && p.column < columnCount && p.row >= 0 && p.row < rowCount && cellAt(p) != 0;
    };
    int before = 0;
    while (occupied({square.column - columnStep * (before + 1), square.row - rowStep * (before + 1)}))
        ++before;
    int after = 0;
    while (occupied({square.column + columnStep * (after + 1), square.row + rowStep * (after + 1)}))
        ++after;
    const int length = before + 1 + after;
    // A cell with no neighbour this way yields {0, 0} rather than a run of length 1.
    if (length < 2)
        return {};
    return {length, before + 1};
}

} // namespace

// The across run steps by columns (1, 0); the down run steps by rows (0, 1).
Runs runsThrough(int cell)
{
    const GridPlace square = place(cell);
    return {runThrough(square, 1, 0), runThrough(square, 0, 1)};
}

} // namespace puzzle
