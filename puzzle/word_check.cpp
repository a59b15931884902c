/*
 * Checks a word by comparing each cell's text with its one-letter answer; a mismatched cell count
 * fails at once.
 */
#include "puzzle/word_check.h"

#include "puzzle/puzzle.h"

namespace puzzle {

bool isRight(int number, std::span<const std::string_view> cellTexts)
{
    const Word& w = word(number);
    if (cellTexts.size() != w.cells.size())
        return false;
    bool right = true;
    for (std::size_t i = 0; i < cellTexts.size(); ++i)
        right &= cellTexts[i] == answerLetter(number, static_cast<int>(i));
    return right;
}

} // namespace puzzle
