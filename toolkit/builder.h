#pragma once

// Turns control records into widgets. Each control gets its record's name as
// its Qt object name; widgets are stacked in the order they are built, so a
// table built front to back draws back to front.

#include "toolkit/picture.h"
#include "toolkit/records.h"

#include <QFuture>
#include <QSize>
#include <QString>
#include <span>
#include <utility>
#include <vector>

class QAction;
class QMenuBar;
class QThreadPool;
class QTimer;
class QWidget;

namespace toolkit {

class CheckBox;
class Frame;
class Label;
class ImageBox;
class Line;
class Shape;
class TextBox;

QString nameOf(const Name& name);

TextBox* build(QWidget* parent, const TextBoxRecord& record);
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
    // Decodes for the application's device pixel ratio. The first batch for
    // the boxes of a startEarly() call takes over what that call decoded for
    // the same sizes; any later batch decodes afresh.
    explicit PictureBatch(std::span<const ImageRecord> boxes);
    // The picture of boxes[index], or null for a box without one. Waits for
    // it; a picture that fails to decode ends the program, as loadPicture().
    PictureRef take(std::size_t index);

    // Starts decoding a window's pictures before the application exists, so
    // that they decode while the platform starts up, on one thread to leave
    // the other core to that start-up. Only those that need no image plugin:
    // the rest wait for the window. The device pixel ratio is not known yet:
    // this decodes for the scale factor the environment asks Qt for.
    static void startEarly(std::span<const ImageRecord> boxes);

private:
    struct Decoded {
        PictureRef picture;
        QString error;
    };
    struct Decoding {
        QString path;
        QSize drawnAt;
        QFuture<Decoded> future;
    };
    static Decoding start(const ImageRecord& box, qreal ratio, QThreadPool* pool);
    struct Early;
    static Early& early();

    std::vector<Decoding> decoding_;
};

// Chains the focus order by tab index; controls that take no focus are
// skipped, and Tab from the last control wraps to the first.
using TabStop = std::pair<int, QWidget*>;
void setTabOrder(std::vector<TabStop> stops);

} // namespace toolkit
