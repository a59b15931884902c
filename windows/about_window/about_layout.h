#pragma once

#include "form/records.h"

#include <array>
#include <variant>

namespace about_window {

using Control = std::variant<form::ShapeRecord, form::LabelRecord, form::LineRecord, form::ImageRecord>;

// The About window as stored. Its controls are listed back to front, the
// order they are drawn in.
struct AboutLayout {
    form::WindowRecord window;
    std::array<Control, 11> controls;
    form::TimerRecord timer;
    // What screen readers say of the window as it activates, after its
    // title: the program, its version, who made it and when, as the labels
    // show them, in words that read well aloud and fit in the window's five
    // seconds at a screen reader's usual rate.
    const char* spoken;
};

const AboutLayout& aboutLayout();

} // namespace about_window
