#pragma once

// Turns control records into widgets. Each control gets its record's name as
// its Qt object name; widgets are stacked in the order they are built, so a
// table built front to back draws back to front.

#include "toolkit/picture.h"
#include "toolkit/records.h"

#include <QFuture>
#include <QString>
#include <span>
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
// `picture` is the record's picture, decoded (see PictureBatch).
ImageBox* build(QWidget* parent, const ImageRecord& record, PictureRef picture);
Shape* build(QWidget* parent, const ShapeRecord& record);
Line* build(QWidget* parent, const LineRecord& record);
QTimer* build(QObject* parent, const TimerRecord& record);
QAction* build(QMenuBar* menuBar, const MenuRecord& record);

// The pictures of a window's image boxes, decoded side by side on Qt's thread
// pool while the window builds its other controls: building a window is
// mostly decoding its photographs.
class PictureBatch {
public:
    explicit PictureBatch(std::span<const ImageRecord> boxes);
    // The picture of boxes[index], or null for a box without one. Waits for
    // it; a picture that fails to decode ends the program, as loadPicture().
    PictureRef take(std::size_t index);

private:
    struct Decoded {
        PictureRef picture;
        QString error;
    };
    std::vector<QString> paths_;
    std::vector<QFuture<Decoded>> decoding_;
};

// Chains the focus order by tab index; controls that take no focus are
// skipped, and Tab from the last control wraps to the first.
using TabStop = std::pair<int, QWidget*>;
void setTabOrder(std::vector<TabStop> stops);

} // namespace toolkit
