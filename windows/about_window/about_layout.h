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
};

const AboutLayout& aboutLayout();

} // namespace about_window
