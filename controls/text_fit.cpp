#include "controls/text_fit.h"

#include "controls/device_pixels.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace controls {
namespace {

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

// Whether `shown` fits across `width` as a text box lays it out.
bool fitsAcross(const QString& shown, const QFont& font, int width)
{
    QTextLayout layout(shown, font);
    const QTextLine line = layOutLine(layout);
    return qRound(line.naturalTextWidth()) + 1 <= width;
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

// The glyphs are drawn as the box's own painter draws them, so that they
// round to device pixels alike; and at each quarter of a pixel across, since
// a glyph placed between pixels may ink a faint row more or less.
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

// A text box keeps the baseline where its own font puts it, to whole
// pixels, whatever taller font the text may fall back on, which moves the
// line by fractions.
qreal baselineBelowLineTop(const QString& glyphs, const QFont& font)
{
    QTextLayout layout(glyphs, font);
    const QTextLine line = layOutLine(layout);
    return QFontMetrics(font).ascent() + line.ascent() - qRound(line.ascent());
}

int centredLineTop(const QFont& font, QSize boxSize)
{
    return border + (boxSize.height() - 2 * border - QFontMetrics(font).height() + 1) / 2;
}

Fit findFit(const QString& shown, const QFont& designed, QSize boxSize, const QTransform& toDevice)
{
    const QRect box = DevicePixels::map(toDevice, QRect(QPoint(0, 0), boxSize));
    const int line = DevicePixels::lineWidth(toDevice);
    const Rows inside{line, box.height() - 1 - line};
    const int topRow = box.top();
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

} // namespace controls
