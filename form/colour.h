#pragma once

#include <QColor>
#include <cstdint>

namespace form {

// Colours as layouts store them: 0x00BBGGRR, red in the low byte. A value
// with the top bit set names a system colour by its index in the low byte.
struct Colour {
    std::uint32_t value;
};

inline constexpr Colour systemColour(int index) { return {0x80000000u | std::uint32_t(index)}; }

QColor toQColor(Colour c);

} // namespace form
