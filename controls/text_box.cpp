#include "controls/text_box.h"

#include "controls/device_pixels.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace controls {
namespace {

// Rows of device pixels, the first and the last included.
struct Rows {
    int first = 0;
    int last = -1;
    bool isEmpty() const { return last < first; }
    int count() const { return last - first + 1; }
    bool within(const Rows& outer) const { return isEmpty() || (first >= outer.first && last <= outer.last); }
};

// The border's width in the box's own pixels; in device pixels it is whole.
constexpr int border = 1;

// Each character once: how high and how low a text inks does not depend on
// how often its characters come, and a pasted text may be long.
QString distinctCharacters(const QString& text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    QSet<QStringView> seen;
    QString distinct;
    for (qsizetype from = 0, to = 0; (to = boundaries.toNextBoundary()) != -1; from = to) {
        const QStringView character = QStringView(text).sliced(from, to - from);
        if (!seen.contains(character)) {
            seen.insert(character);
            distinct += character;
        }
    }
    return distinct;
}

// The rows of device pixels that `glyphs` ink in `font` on a baseline at
// `baseline` (in the box's pixels), counted from the box's top device row.
// They are drawn as the box's own painter, with its device transform
// `toDevice`, draws them, so that they round to device pixels alike; and at
// each quarter of a pixel across, since a glyph placed between pixels may
// ink a faint row more or less.
Rows inkRows(const QString& glyphs, const QFont& font, qreal baseline, const QTransform& toDevice, int topRow)
{
    if (glyphs.isEmpty())
        return {};
    const qreal ratio = toDevice.m22();
    const QFontMetricsF metrics(font);
    const qreal reach = 2 * metrics.height(); // room for any mark or descender
    const int margin = qCeil(reach * ratio);
    const qreal y = toDevice.map(QPointF(0, baseline)).y() - topRow + margin;
    const int pitch = qCeil((metrics.horizontalAdvance(glyphs) + reach) * ratio);
    constexpr int phases = 4;
    QImage image(margin + phases * pitch, qCeil(y) + margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int phase = 0; phase < phases; ++phase)
        painter.drawText(QPointF((margin + phase * pitch + qreal(phase) / phases) / ratio, y / ratio), glyphs);
    painter.end();

    Rows ink;
    const auto inked = [&image](int row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        return std::any_of(pixels, pixels + image.width(), [](QRgb p) { return qAlpha(p) != 0; });
    };
    for (int row = 0; row < image.height() && ink.isEmpty(); ++row)
        if (inked(row))
            ink = {row, row};
    for (int row = image.height() - 1; row > ink.first; --row)
        if (inked(row)) {
            ink.last = row;
            break;
        }
    return ink.isEmpty() ? ink : Rows{ink.first - margin, ink.last - margin};
}

// How far below the top of its line box a text box draws the baseline: a
// text box keeps it where its own font puts it, to whole pixels, whatever
// taller font the text may fall back on, which moves the line by fractions.
qreal baselineBelowLineTop(const QString& glyphs, const QFont& font)
{
    QTextLayout layout(glyphs, font);
    const QTextLine line = layOutLine(layout);
    return QFontMetrics(font).ascent() + line.ascent() - qRound(line.ascent());
}

// Whether `shown` fits across `width` as a text box lays it out.
bool fitsAcross(const QString& shown, const QFont& font, int width)
{
    QTextLayout layout(shown, font);
    const QTextLine line = layOutLine(layout);
    return qRound(line.naturalTextWidth()) + 1 <= width;
}

// The top of the line box, in the box's pixels, and the font to draw in.
struct Fit {
    int lineTop;
    QFont font;
};

// Where a text box puts the top of a line box in `font`: centred inside the
// border.
int centredLineTop(const QFont& font, QSize boxSize)
{
    return border + (boxSize.height() - 2 * border - QFontMetrics(font).height() + 1) / 2;
}

// Where the line goes, and in what font, for `shown` (not empty) to show
// whole in a box `boxSize` large. Starts from the designed font with its line
// box centred inside the border, as a text box places it, and moves the line
// or shrinks the font only when some ink would be cut. Several characters
// that are wider than the box are drawn smaller too, down to three fifths of
// the designed size; a longer text scrolls as in any text box.
Fit findFit(const QString& shown, const QFont& designed, QSize boxSize, const Rows& inside,
            const QTransform& toDevice, int topRow)
{
    const QString glyphs = distinctCharacters(shown);
    // A text box keeps two pixels clear on either side of its line.
    const int lineWidth = boxSize.width() - 2 * border - 4;
    const int designedPixels = QFontInfo(designed).pixelSize();
    const int narrowest = std::max(1, designedPixels * 3 / 5);
    QFont font = designed;
    for (int pixels = designedPixels;; --pixels) {
        font.setPixelSize(pixels);
        if (pixels > narrowest && !fitsAcross(shown, font, lineWidth))
            continue;
        const qreal ascent = baselineBelowLineTop(glyphs, font);
        const int designedTop = centredLineTop(font, boxSize);
        const auto inkAt = [&](int lineTop) { return inkRows(glyphs, font, lineTop + ascent, toDevice, topRow); };
        const Rows ink = inkAt(designedTop);
        if (ink.within(inside))
            return {designedTop, font};
        if (ink.count() <= inside.count()) {
            // Down just as far as a mark above needs, or up as far as a
            // descender below does; a whole pixel at a time, so at some
            // densities it may step past.
            const bool down = ink.first < inside.first;
            const int step = down ? 1 : -1;
            const int missing = down ? inside.first - ink.first : ink.last - inside.last;
            int lineTop = designedTop + step * std::max(1, int(missing / toDevice.m22()));
            for (int tries = 0; tries < boxSize.height(); ++tries, lineTop += step) {
                const Rows moved = inkAt(lineTop);
                if (moved.within(inside))
                    return {lineTop, font};
                if (down ? moved.last > inside.last : moved.first < inside.first)
                    break;
            }
        }
        if (pixels <= 1)
            return {designedTop, font};
    }
}

} // namespace

QTextLine layOutLine(QTextLayout& layout, Qt::LayoutDirection direction)
{
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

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
            const QRect box = DevicePixels::map(device, rect());
            const int line = DevicePixels::lineWidth(device);
            const Rows inside{line, box.height() - 1 - line};
            const Fit fit = findFit(shown, designed_, size(), inside, device, box.top());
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
