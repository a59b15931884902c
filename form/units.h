#pragma once

#include <QRect>

namespace form {

// Layouts are stored in twips (1/1440 inch). Qt works in device-independent
// pixels of 1/96 inch and scales those to the screen's density itself, so a
// twip is always a fifteenth of such a pixel; this is the one place that knows.
inline constexpr int twipsPerPixel = 15;

// Layouts place everything at or right of and below the client area's corner.
constexpr int twips(int value)
{
    return (value + twipsPerPixel / 2) / twipsPerPixel;
}

// A rectangle as layouts store it: left, top, width and height in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

inline QRect toPixels(const TwipsRect& r)
{
    return QRect(twips(r.left), twips(r.top), twips(r.width), twips(r.height));
}

} // namespace form
