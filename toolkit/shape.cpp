#include "toolkit/shape.h"

#include "toolkit/device_pixels.h"

#include <QPainter>

namespace toolkit {

Shape::Shape(const ShapeRecord& record, QWidget* parent) : QWidget(parent), record_(record)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A wide border is centred on the edge, so half of it lies outside the
    // stored rectangle; the widget grows to hold it.
    const int outside = record.border ? (record.borderWidth + 1) / 2 : 0;
    const QRect stored = toPixels(record.rect);
    setGeometry(stored.adjusted(-outside, -outside, outside, outside));
    shapeRect_ = QRect(QPoint(outside, outside), stored.size());
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DevicePixels device(painter);
    QRectF shape = device.map(shapeRect_);
    painter.setBrush(record_.fill ? QBrush(toQColor(*record_.fill)) : QBrush(Qt::NoBrush));
    if (record_.border) {
        const int width = device.width(record_.borderWidth);
        QPen pen(toQColor(*record_.border), width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // An odd width centred on the edge would end half way into a device
        // pixel and blur; the extra half pixel goes inside.
        if (width % 2)
            shape.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    if (record_.kind == ShapeKind::RoundedRectangle) {
        // Corners are a quarter of the shorter side across.
        const qreal radius = std::min(shape.width(), shape.height()) / 8.0;
        painter.drawRoundedRect(shape, radius, radius);
    } else {
        painter.drawRect(shape);
    }
}

Line::Line(const LineRecord& record, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint a(twips(record.x1), twips(record.y1));
    const QPoint b(twips(record.x2), twips(record.y2));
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

} // namespace toolkit
