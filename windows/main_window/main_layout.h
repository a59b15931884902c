#pragma once

#include "form/records.h"
#include "puzzle/puzzle.h"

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

// What a screen reader hears of what a cell holds where its text read aloud
// does not say it: an empty cell's name, and the case of small letters.
struct Holdings {
    const char* empty;
    const char* lowerCase;
    const char* mixedCase;
};

// The crossword window as stored: everything it is built from, each time it
// opens. Numbered families are indexed by number - 1.
struct MainLayout {
    form::WindowRecord window;
    std::array<form::TextBoxRecord, puzzle::cellCount> cells;
    std::array<form::FrameRecord, 2> frames;
    std::array<form::CheckBoxRecord, puzzle::wordCount> checks;
    std::array<form::LabelRecord, 2> labels;
    std::array<form::ImageRecord, imageCount> images;
    std::array<form::MenuRecord, 2> menu; // left to right
    Outcomes outcomes;
    Holdings holdings;
    const char* runPlace; // %1 a cell's place in a line of cells, %2 the line's length
    const char* statusName; // %1 the word's number, %2 its outcome
    const char* newCrossword; // what screen readers say when the window comes back
};

const MainLayout& mainLayout();

} // namespace main_window
