#include "controls/check_box.h"

#include "controls/device_pixels.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>

namespace controls {
namespace {
constexpr int captionGap = 4;
// The classic check box's square, in pixels, whatever the box's height:
// clues of one line and of two show the same square.
constexpr int classicSide = 13;
}

CheckBox::CheckBox(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The box takes no text, but the letters a player types ahead while it
    // has the focus may be meant for the cell a move leads to. The platform
    // lets the input method compose them (a dead key and a vowel) only for a
    // control that says it takes input methods; what the method then hands
    // the box itself, it ignores, as it ignores a letter key.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void CheckBox::setBoxAtRight(bool atRight)
{
    boxAtRight_ = atRight;
    update();
}

QSize CheckBox::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 4);
}

QRect CheckBox::indicatorRect() const
{
    // No taller than the box itself, so no edge is cut.
    const int side = std::min(classicSide, height());
    const int x = boxAtRight_ ? width() - side - 1 : 1;
    return QRect(x, (height() - side) / 2, side, side);
}

QRect CheckBox::captionRect() const
{
    const QRect box = indicatorRect();
    QRect r = rect();
    if (boxAtRight_)
        r.setRight(box.left() - captionGap);
    else
        r.setLeft(box.right() + captionGap);
    return r;
}

bool CheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos); // the caption is part of the button
}

// Wrapped lines share the box's height when their natural spacing would not
// fit, so a two-line clue in a box sized for a line and a half stays whole.
void CheckBox::drawCaption(QPainter& painter, const QRect& area) const
{
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        lines << line;
    }
    layout.endLayout();
    if (lines.isEmpty())
        return;

    const QFontMetricsF metrics(font());
    const qreal inkHeight = metrics.ascent() + metrics.descent();
    // Lines may move up into the descent of the line above, no further.
    const qreal gaps = qreal(lines.size() - 1);
    qreal step = metrics.lineSpacing();
    if (gaps > 0)
        step = std::max(metrics.ascent(), std::min(step, (area.height() - inkHeight) / gaps + metrics.descent()));
    const qreal total = step * gaps + inkHeight;
    qreal y = area.top() + (area.height() - total) / 2;
    for (QTextLine& line : lines) {
        line.setPosition(QPointF(0, y - area.top()));
        y += step;
    }
    layout.draw(&painter, QPointF(area.left(), area.top()));
}

// The classic sunken box, drawn here rather than by the style so that its
// colours are the window's and each of its lines is whole at any density:
// two lines, dark above and to the left, light below and to the right,
// around a white field that greys while the box is pressed.
void CheckBox::drawIndicator(QPainter& painter) const
{
    DevicePixels device(painter);
    const int line = device.lineWidth();
    // The same whole number of device pixels on every box, from the edge
    // the box stands against: mapping each edge on its own would round the
    // side differently where boxes start between device pixels, and a side
    // rounded up would lose its last line where a box ends between them.
    const QRect square = indicatorRect();
    const QRect mapped = device.map(square);
    const int side = device.fittingWidth(square.width());
    const QRect outer = boxAtRight_ ? QRect(mapped.right() - side + 1, mapped.top(), side, side)
                                    : QRect(mapped.left(), mapped.top(), side, side);
    const QRect inner = outer.adjusted(line, line, -line, -line);
    const QRect field = inner.adjusted(line, line, -line, -line);
    device.drawBevel(outer, line, palette().color(QPalette::Dark), palette().color(QPalette::Light));
    device.drawBevel(inner, line, palette().color(QPalette::Shadow), palette().color(QPalette::Midlight));
    painter.fillRect(field, palette().color(isDown() ? QPalette::Button : QPalette::Base));
    if (!isChecked())
        return;
    const QRectF f(field);
    QPen pen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text),
             std::max<qreal>(line, f.width() / 5));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF mark[] = {{f.left() + f.width() * 0.22, f.top() + f.height() * 0.5},
                            {f.left() + f.width() * 0.42, f.top() + f.height() * 0.72},
                            {f.left() + f.width() * 0.8, f.top() + f.height() * 0.28}};
    painter.drawPolyline(mark, 3);
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    drawIndicator(painter);

    const int flags = captionFlags;
    const QRect caption = captionRect();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    drawCaption(painter, caption);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(caption, flags, text()).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace controls
