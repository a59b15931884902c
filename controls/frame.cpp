#include "controls/frame.h"

#include "controls/device_pixels.h"

#include <QPainter>

namespace controls {
namespace {
constexpr int captionIndent = 8;
constexpr int captionPadding = 2;

// A caption may draw rules of quote marks on either side of its words; a
// screen reader would read every mark aloud, so it hears the words alone.
QString wordsOf(QString caption)
{
    return caption.remove(QLatin1Char('"')).simplified();
}
} // namespace

Frame::Frame(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(wordsOf(caption));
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
        const int top = device.map(QPoint(0, metrics.height() / 2)).y();
        const QRect dark(whole.left(), top, whole.width() - line, whole.bottom() + 1 - line - top);
        device.drawBorder(dark.translated(line, line), line, palette().color(QPalette::Light));
        device.drawBorder(dark, line, palette().color(QPalette::Dark));
    }

    const int textWidth = metrics.horizontalAdvance(caption_);
    const QRect captionRect(captionIndent, 0, textWidth + 2 * captionPadding, metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter, caption_);
}

} // namespace controls
