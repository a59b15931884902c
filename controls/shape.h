#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace controls {

enum class ShapeKind { Rectangle, RoundedRectangle };

// Decorations that take no input: a rectangle or rounded rectangle with an
// optional fill and border, and a straight line.
class Shape : public QWidget {
    Q_OBJECT
public:
    struct Style {
        ShapeKind kind;
        std::optional<QColor> fill;   // none: not filled
        std::optional<QColor> border; // none: no border
        int borderWidth;              // pixels, centred on the edge
    };
    // `rect` is in the parent's pixels.
    Shape(QRect rect, const Style& style, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Style style_;
    QRect shapeRect_; // the stored rectangle, in this widget's coordinates
};

class Line : public QWidget {
    Q_OBJECT
public:
    // From `a` to `b`, in the parent's pixels.
    Line(QPoint a, QPoint b, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint from_;
    QPoint to_;
};

} // namespace controls
