/*
 * A QLabel that also emits clicked when ClickTracker reports a press and release on it.
 */
#include "toolkit/label.h"


namespace toolkit {

void Label::mousePressEvent(QMouseEvent* event)
{
    click_.press(event);
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = click_.release(event, this);
    QLabel::mouseReleaseEvent(event);
    // The signal comes after QLabel has finished its own release handling.
    if (click)
        emit clicked();
}

} // namespace toolkit
