#pragma once

#include "puzzle/puzzle.h"
#include "toolkit/records.h"

#include <array>

namespace main_window {

inline constexpr int imageCount = 30; // Image1 to Image30

// The crossword window as stored: everything it is built from, each time it
// opens. Numbered families are indexed by number - 1.
struct MainLayout {
    toolkit::WindowRecord window;
    std::array<toolkit::TextBoxRecord, puzzle::cellCount> cells;
    std::array<toolkit::FrameRecord, 2> frames;
    std::array<toolkit::CheckBoxRecord, puzzle::wordCount> checks;
    std::array<toolkit::LabelRecord, 2> labels;
    std::array<toolkit::ImageRecord, imageCount> images;
    std::array<toolkit::MenuRecord, 2> menu; // left to right
};

const MainLayout& mainLayout();

} // namespace main_window
