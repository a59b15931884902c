#pragma once

// Turns control records into widgets. Each control gets its record's name as
// its Qt object name; widgets are stacked in the order they are built, so a
// table built front to back draws back to front.

#include "form/records.h"
#include "pictures/batch.h"

#include <QSize>
#include <QString>
#include <span>
#include <utility>
#include <vector>

class QAction;
class QMenuBar;
class QTimer;
class QWidget;

namespace controls {
class CheckBox;
class Frame;
class Label;
class ImageBox;
class Line;
class Shape;
class TextBox;
} // namespace controls

namespace form {

// The controls a layout's records become.
using controls::CheckBox;
using controls::Frame;
using controls::ImageBox;
using controls::Label;
using controls::Line;
using controls::Shape;
using controls::TextBox;

QString nameOf(const Name& name);

TextBox* build(QWidget* parent, const TextBoxRecord& record);
Frame* build(QWidget* parent, const FrameRecord& record);
CheckBox* build(QWidget* frame, const CheckBoxRecord& record);
Label* build(QWidget* parent, const LabelRecord& record);
// `picture` is the record's picture, decoded (see PictureBatch).
ImageBox* build(QWidget* parent, const ImageRecord& record, pictures::PictureRef picture);
Shape* build(QWidget* parent, const ShapeRecord& record);
Line* build(QWidget* parent, const LineRecord& record);
QTimer* build(QObject* parent, const TimerRecord& record);
QAction* build(QMenuBar* menuBar, const MenuRecord& record);

// The pictures of a window's image boxes, decoded side by side while the
// window builds its other controls (see pictures::Batch).
class PictureBatch {
public:
    // Decodes for the application's device pixel ratio.
    explicit PictureBatch(std::span<const ImageRecord> boxes);
    // The picture of boxes[index], or null for a box without one. Waits for
    // it; a picture that fails to decode ends the program with the toolkit's
    // error report: no box may silently stay empty.
    pictures::PictureRef take(std::size_t index);

    // Starts decoding a window's pictures before the application exists
    // (see pictures::Batch::startEarly()). The device pixel ratio is not
    // known yet: this decodes for the scale factor the environment asks Qt
    // for, and the window's own batch decodes again what that got wrong.
    static void startEarly(std::span<const ImageRecord> boxes);

private:
    std::vector<pictures::Request> requests_;
    pictures::Batch batch_;
};

// Chains the focus order by tab index; controls that take no focus are
// skipped, and Tab from the last control wraps to the first.
using TabStop = std::pair<int, QWidget*>;
void setTabOrder(std::vector<TabStop> stops);

} // namespace form
