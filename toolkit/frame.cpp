/*
 * A group frame: an etched rectangle whose top edge runs through the middle of the caption's line,
 * with the caption drawn over that edge on the window colour.
 */
#include "toolkit/frame.h"

#include <QPainter>

namespace toolkit {
namespace {
constexpr int captionIndent = 8;
constexpr int captionPadding = 2;
}

Frame::Frame(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(caption);
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lineY = metrics.height() / 2;
    // Two pixels come off the right and bottom so that the light copy, shifted one pixel, still
    // lies inside the widget.
    const QRect box = rect().adjusted(0, lineY, -2, -2);

    // Etched: a dark line with a light one just below and to the right.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(box.translated(1, 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(box);

    const int textWidth = metrics.horizontalAdvance(caption_);
    // The caption sits captionIndent pixels in, with captionPadding on each side so the line stops
    // short of the text.
    const QRect captionRect(captionIndent, 0, textWidth + 2 * captionPadding, metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter, caption_);
}

} // namespace toolkit
