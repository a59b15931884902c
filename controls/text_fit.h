#pragma once

#include <QFont>
#include <QSize>
#include <QTextLine>

class QTextLayout;
class QTransform;

namespace controls {

// Lays `layout` out on the one line a text box draws, in `direction`,
// trailing spaces counted. Fitting a box's text, drawing it, and telling a
// screen reader where each character is all measure the text so.
QTextLine layOutLine(QTextLayout& layout, Qt::LayoutDirection direction = Qt::LeftToRight);

// Rows of device pixels, the first and the last included.
struct Rows {
    int first = 0;
    int last = -1;
    bool isEmpty() const { return last < first; }
    int count() const { return last - first + 1; }
    bool within(const Rows& outer) const { return isEmpty() || (first >= outer.first && last <= outer.last); }
    bool operator==(const Rows&) const = default;
};

// The rows of device pixels that `glyphs` ink in `font` on a baseline at
// `baseline` (in the box's pixels), counted from the box's top device row
// `topRow`, as a painter with the device transform `toDevice` draws them.
Rows inkRows(const QString& glyphs, const QFont& font, qreal baseline, const QTransform& toDevice, int topRow);

// How far below the top of its line box a text box draws the baseline of
// `glyphs` in `font`.
qreal baselineBelowLineTop(const QString& glyphs, const QFont& font);

// Where a text box puts the top of a line box in `font`: centred inside
// its border.
int centredLineTop(const QFont& font, QSize boxSize);

// The top of the line box, in the box's pixels, and the font to draw in.
struct Fit {
    int lineTop;
    QFont font;
};

// Where the line goes, and in what font, for `shown` (not empty) to show
// whole in a box `boxSize` large that its painter maps onto the device with
// `toDevice`. Starts from the designed font with its line box centred
// inside the border, as a text box places it, and moves the line or shrinks
// the font only when some ink would be cut. Several characters that are
// wider than the box are drawn smaller too, down to three fifths of the
// designed size; a longer text scrolls as in any text box.
Fit findFit(const QString& shown, const QFont& designed, QSize boxSize, const QTransform& toDevice);

} // namespace controls
