#include "controls/device_pixels.h"

#include <QtMath>

#include <algorithm>

namespace controls {

DevicePixels::DevicePixels(QPainter& painter)
    : painter_(painter), toDevice_(painter.deviceTransform()), lineWidth_(width(1))
{
    painter_.save();
    // What the painter's world transform leaves to the device (the density,
    // the widget's place in its window) is undone, so coordinates are the
    // device's own.
    painter_.setWorldTransform(toDevice_.inverted() * painter_.worldTransform());
}

DevicePixels::~DevicePixels()
{
    painter_.restore();
}

int DevicePixels::width(int pixels) const
{
    return width(toDevice_, pixels);
}

int DevicePixels::width(const QTransform& toDevice, int pixels)
{
    return std::max(1, qRound(pixels * toDevice.m11()));
}

int DevicePixels::fittingWidth(int pixels) const
{
    return std::max(1, qFloor(pixels * toDevice_.m11() + 1e-9));
}

// Each edge rounded on its own, as Qt rounds the rectangle it clips a widget
// to, so a border drawn on the edge is never cut off.
QRect DevicePixels::map(const QTransform& toDevice, const QRect& rect)
{
    const QRectF device = toDevice.mapRect(QRectF(rect));
    const QPoint topLeft(qRound(device.left()), qRound(device.top()));
    const QPoint bottomRight(qRound(device.right()), qRound(device.bottom()));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

QPoint DevicePixels::map(const QPoint& point) const
{
    return toDevice_.map(QPointF(point)).toPoint();
}

void DevicePixels::drawBevel(const QRect& rect, int width, const QColor& topLeft, const QColor& bottomRight)
{
    painter_.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), bottomRight);
    painter_.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), bottomRight);
    painter_.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), topLeft);
    painter_.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), topLeft);
}

void DevicePixels::drawLine(QPoint from, QPoint to, int width, const QColor& colour)
{
    // A square cap half the width beyond each end's centre covers both end
    // pixels whole.
    const QPointF centre(width / 2.0, width / 2.0);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    painter_.drawLine(QPointF(from) + centre, QPointF(to) + centre);
    painter_.restore();
}

} // namespace controls
