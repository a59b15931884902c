/*
 * A check box painted by hand: the style's check indicator sits at the left or right edge and a
 * word-wrapped caption fills the rest of the widget. indicatorRect places the box from the style's
 * metrics and boxAtRight_, and captionRect takes what remains, so the two always agree on where
 * the box ends. paintEvent draws the indicator, then the caption through drawCaption, then a focus
 * frame around the caption text while the widget has focus.
 */
#include "toolkit/check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>

namespace toolkit {
namespace {
constexpr int captionGap = 4;
}

CheckBox::CheckBox(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent paints no background of its own, so the widget fills it before each paint.
    setAutoFillBackground(true);
}

void CheckBox::setBoxAtRight(bool atRight)
{
    boxAtRight_ = atRight;
    // Both rectangles are derived from boxAtRight_ at paint time, so a repaint is all that moving
    // the box needs.
    update();
}

QSize CheckBox::sizeHint() const
{
    // A fixed width of 200 and one font line plus 4 pixels of height, whatever the caption holds.
    return QSize(200, fontMetrics().height() + 4);
}

QRect CheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    // One pixel in from whichever edge holds the box, and centred vertically by integer division:
    // with a height of 20 and an indicator 13 high, the top is at 3.
    const int x = boxAtRight_ ? width() - w - 1 : 1;
    return QRect(x, (height() - h) / 2, w, h);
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
        // Every line is wrapped to the caption's width; where lines fall vertically is settled
        // after layout.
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
    // Centres the whole block; in the example, total = 12 + 13 = 25, so the first line starts 1.5
    // pixels above the area's top.
    qreal y = area.top() + (area.height() - total) / 2;
    for (QTextLine& line : lines) {
        // Positions are relative to the area's top, because draw() below offsets everything by the
        // area's top-left corner.
        line.setPosition(QPointF(0, y - area.top()));
        y += step;
    }
    layout.draw(&painter, QPointF(area.left(), area.top()));
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // The indicator shows checked or unchecked, and sunken while the button is held down.
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    option.rect = indicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);

    const int flags = captionFlags;
    const QRect caption = captionRect();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    drawCaption(painter, caption);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame hugs the caption's bounding text, widened by one pixel on each side and
        // clipped to the widget.
        focus.rect = painter.boundingRect(caption, flags, text()).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace toolkit
