#include "controls/text_box.h"

#include "controls/device_pixels.h"
#include "controls/text_fit.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace controls {
namespace {

// The border's width in the box's own pixels; in device pixels it is whole.
constexpr int border = 1;

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), designed_(font())
{
    setMaxLength(std::numeric_limits<int>::max());
    // The box draws its own border, in whole device pixels, around a
    // background filled to its edges.
    setFrame(false);
    setAutoFillBackground(true);
    connect(this, &QLineEdit::selectionChanged, this, [this] { selectedOnArrival_ = false; });
    connect(this, &QLineEdit::textChanged, this, &TextBox::fitText);
    // An input method's unfinished text stands at the caret.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (!preedit_.isEmpty())
            fitText();
    });
    fitText();
}

bool TextBox::event(QEvent* event)
{
    const bool handled = QLineEdit::event(event);
    // Another screen may have another density, and the box's top another
    // place within a device pixel.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        fitText();
    return handled;
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    fitText();
}

void TextBox::moveEvent(QMoveEvent* event)
{
    QLineEdit::moveEvent(event);
    fitText();
}

void TextBox::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // Where the box lies in its window is only settled once it shows.
    fitText();
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The selection is made inside, and told to screen readers only once
    // the event is over, when they ask what is selected.
    selectedOnArrival_ = hasSelectedText() && selectedText().size() == text().size();
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    if (hasSelectedText())
        drawSelectedInk(painter);
    // Last, so that it also covers what the line box reaches of it: the
    // caret and the selection are as tall as the line box, not the ink.
    DevicePixels device(painter);
    device.drawBorder(device.map(rect()), device.lineWidth(), borderColour());
}

void TextBox::changeEvent(QEvent* event)
{
    // A font set from outside is the designed one; a fitted one is not.
    const bool designedChanged = event->type() == QEvent::FontChange && !refitting_;
    if (designedChanged)
        designed_ = font();
    QLineEdit::changeEvent(event);
    if (designedChanged)
        fitText();
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    preedit_ = event->preeditString();
    preeditCursor_ = int(preedit_.size());
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor)
            preeditCursor_ = a.start;
    QLineEdit::inputMethodEvent(event);
    fitText();
}

QTransform TextBox::toDevice() const
{
    // A widget paints into its window's pixels, offset by its place there.
    const qreal ratio = devicePixelRatioF();
    const QPointF offset = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
    return QTransform(ratio, 0, 0, ratio, offset.x(), offset.y());
}

void TextBox::fitText()
{
    const QString shown = QString(text()).insert(cursorPosition(), preedit_);
    if (shown.isEmpty()) {
        // The caret alone, where it always was: there is no ink to place,
        // so where the box lies on the device does not matter, and an empty
        // box placed already for its size and font stays as it is (a window
        // of empty cells moves and resizes each of them as it is built).
        const FitInput input{QString(), designed_, size(), 0, 0};
        if (input == fitFor_ && font() == designed_)
            return;
        fitFor_ = input;
        lineTop_ = centredLineTop(designed_, size());
        fitted_ = designed_;
    } else {
        const QTransform device = toDevice();
        const qreal top = device.map(QPointF(0, 0)).y();
        const FitInput input{shown, designed_, size(), device.m22(), top - std::floor(top)};
        if (!(input == fitFor_)) {
            fitFor_ = input;
            const Fit fit = findFit(shown, designed_, size(), device);
            lineTop_ = fit.lineTop;
            fitted_ = fit.font;
        }
    }
    if (fitted_ != font()) {
        refitting_ = true;
        setFont(fitted_);
        refitting_ = false;
    }
    placeLine(lineTop_);
    update();
}

// A text box centres its line box in its text area and clips to that area.
// A text area reaching far past the box on both sides, with its middle where
// the line belongs, puts the line there and cuts no ink.
void TextBox::placeLine(int lineTop)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QFontMetrics metrics = fontMetrics();
    // The line's height as the text box reckons it.
    const int lineHeight = std::max(metrics.boundingRect(text() + preedit_).height(), metrics.height());
    const int reach = 2 * height();
    const QRect area(contents.left() + border, lineTop - reach, contents.width() - 2 * border,
                     2 * reach + lineHeight - 1);
    const QMargins margins(area.left() - contents.left(), area.top() - contents.top(),
                           contents.right() - area.right(), contents.bottom() - area.bottom());
    if (margins != textMargins())
        setTextMargins(margins);
}

// While there is a selection, a text box draws its text only within the
// line box, and the selection only as tall: a capital's accent above the
// line box would vanish just when the keyboard enters its cell, which
// selects the text. What the line box leaves out inside the border is drawn
// here, the selected part on the selection's colours, the same text laid
// out as the text box lays it out.
void TextBox::drawSelectedInk(QPainter& painter)
{
    QTextLayout layout(displayText(), font());
    if (!preedit_.isEmpty())
        layout.setPreeditArea(cursorPosition(), preedit_);
    const QTextLine line = layOutLine(layout, layoutDirection());

    // cursorRect() starts five pixels left of the caret, to repaint it whole.
    const int caretX = cursorRect().left() + 5;
    const QPointF origin(caretX - qRound(line.cursorToX(cursorPosition() + preeditCursor_)),
                         lineTop_ - (qRound(line.ascent()) - fontMetrics().ascent()));
    const auto x = [&](int position) {
        if (position > cursorPosition())
            position += int(preedit_.size());
        return origin.x() + line.cursorToX(position);
    };
    const QRectF inside = QRectF(rect()).adjusted(border, border, -border, -border);
    QPainterPath outsideLine;
    outsideLine.addRect(inside);
    QPainterPath lineBox;
    lineBox.addRect(QRectF(inside.left(), origin.y() + layout.boundingRect().top(), inside.width(),
                           layout.boundingRect().height()));
    outsideLine -= lineBox;
    // Whole pixels across, as the text box's own selection is.
    const QRectF selection(QPointF(std::floor(x(selectionStart())), inside.top()),
                           QPointF(std::ceil(x(selectionEnd())), inside.bottom()));

    painter.save();
    painter.setClipPath(outsideLine);
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin);
    painter.setClipRect(selection, Qt::IntersectClip);
    painter.fillRect(selection, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    layout.draw(&painter, origin);
    painter.restore();
}

// The shades Qt's Fusion style gives a line edit's outline, so the grid
// looks as it did while the style drew it: a shade of the window around
// the box, or of the highlight while the box has the keyboard.
QColor TextBox::borderColour() const
{
    return hasFocus() ? palette().color(QPalette::Highlight).darker(125)
                      : palette().color(QPalette::Window).darker(140);
}

} // namespace controls
