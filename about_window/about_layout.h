#pragma once

#include "toolkit/records.h"

#include <array>
#include <variant>

namespace about_window {

using Control = std::variant<toolkit::ShapeRecord, toolkit::LabelRecord, toolkit::LineRecord, toolkit::ImageRecord>;

// The About window as stored. Its controls are listed back to front, the
// order they are drawn in.
struct AboutLayout {
    toolkit::WindowRecord window;
    std::array<Control, 11> controls;
    toolkit::TimerRecord timer;
};

const AboutLayout& aboutLayout();

} // namespace about_window
