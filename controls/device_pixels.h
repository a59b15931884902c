#pragma once

#include <QPainter>
#include <QRect>

namespace controls {

// Paints a widget's lines in the device's own pixels. At 125 % or 150 % a
// line one pixel wide falls between device pixels, and the rasteriser drops
// or doubles it; here every line is a whole number of device pixels wide and
// starts on one, and a widget's rectangle maps to the device pixels Qt gives
// the widget. For its lifetime the painter draws in device pixels.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // One pixel, in whole device pixels: at least one.
    int lineWidth() const { return lineWidth_; }
    // `pixels` pixels, in whole device pixels: at least one.
    int width(int pixels) const;
    // `pixels` pixels, in the whole device pixels that fit within them: at
    // least one.
    int fittingWidth(int pixels) const;
    // A rectangle in the widget's pixels, as the device pixels it covers.
    QRect map(const QRect& rect) const { return map(toDevice_, rect); }
    QPoint map(const QPoint& point) const;

    // A border `width` device pixels wide, just inside `rect`.
    void drawBorder(const QRect& rect, int width, const QColor& colour) { drawBevel(rect, width, colour, colour); }
    // The same, its top and left sides in one colour, bottom and right in another.
    void drawBevel(const QRect& rect, int width, const QColor& topLeft, const QColor& bottomRight);
    // A line `width` device pixels wide between two squares of that side,
    // both included, with their top left corners at `from` and `to`.
    void drawLine(QPoint from, QPoint to, int width, const QColor& colour);

    // The same for a painter that will map the widget with `toDevice`, worked
    // out before painting.
    static int lineWidth(const QTransform& toDevice) { return width(toDevice, 1); }
    static QRect map(const QTransform& toDevice, const QRect& rect);

private:
    static int width(const QTransform& toDevice, int pixels);

    QPainter& painter_;
    QTransform toDevice_;
    int lineWidth_;
};

} // namespace controls
