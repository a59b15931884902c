/*
 * Paints a container's etched border with its caption set into the top edge. The border is drawn
 * in device pixels inside a scoped block, and DevicePixels' destructor restores the painter when
 * that block ends. The caption is then painted in widget pixels, over a patch of window colour
 * that hides the border behind it.
 */
#include "controls/frame.h"

#include "controls/device_pixels.h"

#include <QPainter>

namespace controls {
namespace {
constexpr int captionIndent = 8;
constexpr int captionPadding = 2;
} // namespace

Frame::Frame(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    setFocusPolicy(Qt::NoFocus);
}

QString Frame::captionWords() const
{
    // Removes every double quote mark, then collapses runs of whitespace and trims the ends, so
    // `"Down"  clues` becomes `Down clues`.
    return QString(caption_).remove(QLatin1Char('"')).simplified();
}

QRect Frame::captionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    return QRect(captionIndent, 0, metrics.horizontalAdvance(caption_) + 2 * captionPadding, metrics.height());
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    {
        // Etched: a dark line with a light one just below and to the right,
        // together filling the frame to its right and bottom edges.
        DevicePixels device(painter);
        const int line = device.lineWidth();
        const QRect whole = device.map(rect());
        // Half the font's height puts the border's top edge through the caption's middle.
        const int top = device.map(QPoint(0, metrics.height() / 2)).y();
        // The light copy, shifted one line down and right, ends on the frame's edge. For example,
        // with a 100-pixel width and a one-pixel line, the dark border is 99 wide.
        const QRect dark(whole.left(), top, whole.width() - line, whole.bottom() + 1 - line - top);
        device.drawBorder(dark.translated(line, line), line, palette().color(QPalette::Light));
        // Drawn second, so the dark line covers the light one where they cross.
        device.drawBorder(dark, line, palette().color(QPalette::Dark));
    }

    const QRect caption = captionRect();
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, caption_);
}

} // namespace controls
