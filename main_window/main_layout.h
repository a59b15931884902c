#pragma once

#include "puzzle/puzzle.h"
#include "toolkit/records.h"

#include <array>

namespace main_window {

inline constexpr int imageCount = 30; // Image1 to Image30

// What a screen reader says of a word's latest check, on its clue and on
// its status image.
struct Outcomes {
    const char* unchecked;
    const char* right;
    const char* wrong;
};

// What a screen reader adds about what a cell holds, before the lines of
// cells through it, where its text read aloud does not say it.
struct Holdings {
    const char* empty;
    const char* lowerCase;
    const char* mixedCase;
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
    Outcomes outcomes;
    Holdings holdings;
    const char* statusName; // %1 the word's number, %2 its outcome
    const char* newCrossword; // what screen readers say when the window comes back
};

const MainLayout& mainLayout();

} // namespace main_window
