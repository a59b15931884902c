#include "controls/label.h"

#include <QAccessible>

namespace controls {

// The text is set once the label knows whether it is announced: setting it
// already asks for the label's accessible interface, which Qt keeps.
Label::Label(const QString& text, QWidget* parent, bool announced) : QLabel(parent), announced_(announced)
{
    setText(text);
}

void Label::announce()
{
    if (isHidden()) {
        show(); // showing tells screen readers by itself
        return;
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    click_.press(event);
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = click_.release(event, this);
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace controls
