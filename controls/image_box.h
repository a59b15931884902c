#pragma once

#include "controls/click.h"
#include "pictures/picture.h"

#include <QPixmap>
#include <QWidget>

namespace controls {

// A box that stretches its picture to fill it exactly, width and height
// separately, and draws a single-line border if it has one.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    const pictures::PictureRef& picture() const { return picture_; }
    void setPicture(pictures::PictureRef picture);
    void setBorder(bool border);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    pictures::PictureRef picture_;
    bool border_ = false;
    ClickTracker click_;
    // The picture at the device pixel size it is drawn at, so painting is a copy.
    QPixmap scaled_;
};

} // namespace controls
