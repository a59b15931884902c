#pragma once

// Control records: one small aggregate per kind of control. A window's layout
// is a table of these, turned into widgets by the builder (builder.h).

#include "controls/shape.h"
#include "form/colour.h"
#include "form/font_spec.h"
#include "form/units.h"

#include <optional>

namespace form {

// A control's name: a family and, for numbered families, the number
// ("Text" 17 is Text17; "imgSalir" has none). It becomes the Qt object name.
struct Name {
    const char* family;
    int number = 0;
};

enum class Align { Left, Right, Centre };

struct WindowRecord {
    Name name;
    const char* caption;
    int clientWidth; // twips
    int clientHeight;
    std::optional<Colour> back; // none: the toolkit's default
};

struct TextBoxRecord {
    Name name;
    TwipsRect rect;
    Colour fore;
    FontSpec font;
    Align align;
    int tabIndex;
    const char* accessibleName;        // where a screen reader says the box is
    const char* accessibleDescription; // and what more it says of its place
};

struct FrameRecord {
    Name name;
    TwipsRect rect;
    const char* caption;
    Colour back;
    Colour fore; // caption colour
    FontSpec font;
    int tabIndex;
};

struct CheckBoxRecord {
    Name name;
    int frame; // index into the window's frames
    TwipsRect rect; // from the frame's top left corner
    const char* caption;
    Colour back;
    FontSpec font;
    bool boxAtRight; // the box after the caption instead of before it
    int tabIndex;
    bool markSpoken = true; // false: screen readers hear a button, the mark meaning nothing
};

struct LabelRecord {
    Name name;
    TwipsRect rect;
    const char* caption;
    Align align;
    std::optional<Colour> back; // none: transparent
    Colour fore;
    FontSpec font;
    bool visible;
    bool wordWrap;
    const char* toolTip; // may be null
    int tabIndex;
    bool announced = false; // a screen reader says the caption each time it is shown
};

struct ImageRecord {
    Name name;
    TwipsRect rect;
    const char* picture; // resource path, or null for an empty box
    bool visible;
    bool border;
    bool enabled = true;
    const char* cursor = nullptr; // resource path of a .cur file
    const char* toolTip = nullptr;
    const char* accessibleName = nullptr; // what the picture shows, for screen readers
};

struct LineRecord {
    Name name;
    int x1, y1, x2, y2; // twips
};

using controls::ShapeKind;

struct ShapeRecord {
    Name name;
    TwipsRect rect;
    ShapeKind kind;
    std::optional<Colour> fill;   // none: not filled
    std::optional<Colour> border; // none: no border
    int borderWidth;              // pixels, centred on the edge
};

struct TimerRecord {
    Name name;
    int interval; // milliseconds
    bool enabled;
};

struct MenuRecord {
    Name name;
    const char* caption;
};

} // namespace form
