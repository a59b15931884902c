#pragma once

#include "puzzle/puzzle.h"
#include "toolkit/records.h"

#include <array>

namespace main_window {

inline constexpr int imageCount = 30; // Image1 to Image30

// What a screen reader calls a word's status image before and after its
// check; %1 stands for the word's number.
struct StatusNames {
    const char* unchecked;
    const char* right;
    const char* wrong;
};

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
    StatusNames statusNames;
};

const MainLayout& mainLayout();

} // namespace main_window
