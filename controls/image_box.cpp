/*
 * Shows a picture stretched to fill the box's device pixels, inside an optional one-line border. A
 * left press and release on the box emits clicked(). Painting keeps a pixmap at the target size
 * and rescales only when that size changes.
 */
#include "controls/image_box.h"

#include "controls/device_pixels.h"

#include <QPainter>

namespace controls {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ImageBox::setPicture(pictures::PictureRef picture)
{
    picture_ = std::move(picture);
    // An empty pixmap never matches a non-empty target's size, so the next paint rescales.
    scaled_ = QPixmap();
    update();
}

void ImageBox::setBorder(bool border)
{
    border_ = border;
    update();
}

void ImageBox::mousePressEvent(QMouseEvent* event)
{
    click_.press(event);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (click_.release(event, this))
        emit clicked();
}

// The border is whole device pixels on the box's outer edge, and the
// picture fills all that lies inside it, at every density.
void ImageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DevicePixels device(painter);
    const QRect box = device.map(rect());
    const int border = border_ ? device.lineWidth() : 0;
    const QRect target = box.adjusted(border, border, -border, -border);
    if (picture_ && !target.isEmpty()) {
        // Device-pixel size, so a resize, a new density or a border toggle forces a rescale.
        if (scaled_.size() != target.size()) {
            QImage ready = picture_->stretchedTo(target.size());
            // A null result from the picture's own stretch falls back to stretching its image.
            scaled_ = QPixmap::fromImage(ready.isNull() ? pictures::Picture::stretched(picture_->image(), target.size())
                                                        : std::move(ready));
        }
        painter.drawPixmap(target.topLeft(), scaled_);
    }
    // Drawn last, on the outer device pixels the picture leaves free.
    if (border_)
        device.drawBorder(box, border, palette().color(QPalette::WindowText));
}

} // namespace controls
