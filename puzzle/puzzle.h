#pragma once

// The one crossword this program holds: its grid of cells and its twelve
// words, as constant data. Nothing here changes while the program runs; the
// letters the player types live only in the main window's cells.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace puzzle {

inline constexpr int cellCount = 58;
inline constexpr int wordCount = 12;
inline constexpr int columnCount = 17;
inline constexpr int rowCount = 14;

// Cell boxes in twips; the gaps between them come from the grid pitch.
inline constexpr int cellWidth = 375;
inline constexpr int cellHeight = 285;
inline constexpr int gridLeft = 120;
inline constexpr int gridTop = 120;
inline constexpr int columnPitch = 480;
inline constexpr int rowPitch = 360;

enum class Direction { Across, Down };

// Class A cells belong to an across word, class D cells to down words only;
// the class decides the colour of the letters typed into the cell.
enum class ColourClass { A, D };
inline constexpr std::uint32_t classAColour = 0x00FF0000; // blue, 0x00BBGGRR
inline constexpr std::uint32_t classDColour = 0x000000FF; // red

struct GridPlace {
    int column;
    int row;
};

enum class ClueFrame { Left = 1, Right = 2 }; // Frame1, Frame2

struct Word {
    Direction direction;
    std::span<const int> cells; // cell numbers in reading order
    std::string_view answer;    // one upper-case letter per cell
    std::string_view clue;      // UTF-8
    ClueFrame frame;
    int statusImage;            // number N of the main window's ImageN
    int rightSource;
    int wrongSource;
};

// Cell numbers run 1..58, word numbers 1..12.
GridPlace place(int cell);
int cellLeft(int cell);
int cellTop(int cell);
int tabIndex(int cell);
ColourClass colourClass(int cell);
std::uint32_t classColour(int cell);

const Word& word(int number);
bool isLastWord(int number);
// The answer letter of word `number` at position `index` in reading order.
std::string_view answerLetter(int number, int index);

// The cell number at a grid square, or 0 where the square holds no cell.
int cellAt(GridPlace square);

// Where a cell stands in the line of cells a player sees through it one way:
// an unbroken line of two or more cells in a row or a column. Such a line
// may hold more than one word (column 9 holds two), and says nothing of
// which word is which.
struct RunPlace {
    int length = 0;   // 0 where the cell has no neighbour this way
    int position = 0; // from 1, left to right or top to bottom
};

struct Runs {
    RunPlace across;
    RunPlace down;
};

Runs runsThrough(int cell);

} // namespace puzzle
