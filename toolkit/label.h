#pragma once

#include "toolkit/click.h"

#include <QLabel>

namespace toolkit {

// A caption that can be clicked: a press and a release on it.
class Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker click_;
};

} // namespace toolkit
