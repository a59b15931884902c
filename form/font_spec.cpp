#include "form/font_spec.h"

#include <cstring>

namespace form {
namespace {

struct Substitute {
    const char* designed;  // name in the layouts
    const char* installed; // family from Debian's font packages
    bool alwaysBold;       // the designed face is bold whatever the weight says
    double scale;          // keeps captions inside the boxes sized for the original
};

// Comfortaa is a rounded face like the one the grid was designed with, but
// wider, so it is drawn a little smaller. Liberation Sans matches the width of
// the small dialog face closely enough at its own size.
constexpr Substitute substitutes[] = {
    {"Arial Rounded MT Bold", "Comfortaa", true, 0.92},
    {"MS Sans Serif", "Liberation Sans", false, 1.0},
};

} // namespace

QFont toQFont(const FontSpec& spec)
{
    QFont font;
    double points = spec.points;
    bool bold = spec.weight >= 600;
    font.setFamily(QString::fromUtf8(spec.name));
    for (const Substitute& s : substitutes) {
        if (std::strcmp(s.designed, spec.name) == 0) {
            font.setFamily(QString::fromUtf8(s.installed));
            points *= s.scale;
            bold = bold || s.alwaysBold;
        }
    }
    // Point sizes are meant at 96 dots per inch, as the layouts are.
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace form
