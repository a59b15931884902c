#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace controls {

// A click as controls take it: the left button pressed and released on the
// same control, the pointer still over it.
class ClickTracker {
public:
    void press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

    // Whether this release completes a click on `control`.
    bool release(const QMouseEvent* event, const QWidget* control)
    {
        const bool click = pressed_ && event->button() == Qt::LeftButton
                        && control->rect().contains(event->position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

} // namespace controls
