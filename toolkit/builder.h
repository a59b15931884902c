#pragma once

// Turns control records into widgets. Each control gets its record's name as
// its Qt object name; widgets are stacked in the order they are built, so a
// table built front to back draws back to front.

#include "toolkit/records.h"

#include <QString>
#include <utility>
#include <vector>

class QAction;
class QLineEdit;
class QMenuBar;
class QTimer;
class QWidget;

namespace toolkit {

class CheckBox;
class Frame;
class Label;
class ImageBox;
class Line;
class Shape;

QString nameOf(const Name& name);

QLineEdit* build(QWidget* parent, const TextBoxRecord& record);
Frame* build(QWidget* parent, const FrameRecord& record);
CheckBox* build(QWidget* frame, const CheckBoxRecord& record);
Label* build(QWidget* parent, const LabelRecord& record);
ImageBox* build(QWidget* parent, const ImageRecord& record);
Shape* build(QWidget* parent, const ShapeRecord& record);
Line* build(QWidget* parent, const LineRecord& record);
QTimer* build(QObject* parent, const TimerRecord& record);
QAction* build(QMenuBar* menuBar, const MenuRecord& record);

// Chains the focus order by tab index; controls that take no focus are
// skipped, and Tab from the last control wraps to the first.
using TabStop = std::pair<int, QWidget*>;
void setTabOrder(std::vector<TabStop> stops);

} // namespace toolkit
