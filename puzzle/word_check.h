#pragma once

#include <span>
#include <string_view>

namespace puzzle {

// Whether the texts of word `number`'s cells, in reading order, spell its
// answer. A cell counts only if its whole text is exactly its upper-case
// letter: no trimming, no case folding; every cell is compared.
bool isRight(int number, std::span<const std::string_view> cellTexts);

} // namespace puzzle
