#include "controls/shape.h"

#include "controls/device_pixels.h"

#include <QPainter>

namespace controls {

Shape::Shape(QRect rect, const Style& style, QWidget* parent) : QWidget(parent), style_(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A wide border is centred on the edge, so half of it lies outside the
    // stored rectangle; the widget grows to hold it.
    const int outside = style.border ? (style.borderWidth + 1) / 2 : 0;
    setGeometry(rect.adjusted(-outside, -outside, outside, outside));
    shapeRect_ = QRect(QPoint(outside, outside), rect.size());
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DevicePixels device(painter);
    QRectF shape = device.map(shapeRect_);
    painter.setBrush(style_.fill ? QBrush(*style_.fill) : QBrush(Qt::NoBrush));
    if (style_.border) {
        const int width = device.width(style_.borderWidth);
        QPen pen(*style_.border, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // An odd width centred on the edge would end half way into a device
        // pixel and blur; the extra half pixel goes inside.
        if (width % 2)
            shape.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    if (style_.kind == ShapeKind::RoundedRectangle) {
        // Corners are a quarter of the shorter side across.
        const qreal radius = std::min(shape.width(), shape.height()) / 8.0;
        painter.drawRoundedRect(shape, radius, radius);
    } else {
        painter.drawRect(shape);
    }
}

Line::Line(QPoint a, QPoint b, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect bounds = QRect(a, b).normalized(); // the pixels the line covers
    setGeometry(bounds);
    from_ = a - bounds.topLeft();
    to_ = b - bounds.topLeft();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DevicePixels device(painter);
    // Drawn alike whether or not the window takes input.
    device.drawLine(device.map(from_), device.map(to_), device.lineWidth(),
                    palette().color(QPalette::Active, QPalette::WindowText));
}

} // namespace controls
