#pragma once

#include "toolkit/records.h"

#include <QWidget>

namespace toolkit {

// Decorations that take no input: a rectangle or rounded rectangle with an
// optional fill and border, and a straight line.
class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(const ShapeRecord& record, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ShapeRecord record_;
    QRect shapeRect_; // the stored rectangle, in this widget's coordinates
};

class Line : public QWidget {
    Q_OBJECT
public:
    Line(const LineRecord& record, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint from_;
    QPoint to_;
};

} // namespace toolkit
