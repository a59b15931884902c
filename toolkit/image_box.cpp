/*
 * Shows a shared picture stretched to fill the widget inside an optional one-pixel border, and
 * emits clicked for a press and release that ClickTracker accepts. paintEvent keeps the scaled
 * pixmap in scaled_ and scales again only when the target's size in device pixels changes;
 * setPicture empties that cache.
 */
#include "toolkit/image_box.h"

#include <QPainter>

namespace toolkit {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ImageBox::setPicture(PictureRef picture)
{
    picture_ = std::move(picture);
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

QRect ImageBox::pictureRect() const
{
    return border_ ? rect().adjusted(1, 1, -1, -1) : rect();
}

void ImageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect target = pictureRect();
    if (picture_ && !target.isEmpty()) {
        const qreal ratio = devicePixelRatioF();
        // Example: a 100 by 50 target at ratio 1.5 needs a 150 by 75 pixmap.
        const QSize devicePixels = (QSizeF(target.size()) * ratio).toSize();
        if (scaled_.isNull() || scaled_.size() != devicePixels) {
            scaled_ = QPixmap::fromImage(picture_->image().scaled(
                devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            // With the ratio set, the pixmap is drawn at the target's logical size.
            scaled_.setDevicePixelRatio(ratio);
        }
        painter.drawPixmap(target.topLeft(), scaled_);
    }
    if (border_) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace toolkit
