#include "form/colour.h"

#include "form/classic_palette.h"

namespace form {
namespace {

// The system colours the layouts name, mapped to the role that plays the same
// part in the palette the windows were designed on; the desktop's own
// palette may well be dark.
QPalette::ColorRole roleOf(int index)
{
    switch (index) {
    case 13: return QPalette::Highlight;  // selected item background
    case 18: return QPalette::ButtonText; // button text
    default: return QPalette::WindowText;
    }
}

} // namespace

QColor toQColor(Colour c)
{
    if (c.value & 0x80000000u)
        return classicPalette().color(roleOf(int(c.value & 0xFF)));
    return QColor(int(c.value & 0xFF), int((c.value >> 8) & 0xFF), int((c.value >> 16) & 0xFF));
}

} // namespace form
