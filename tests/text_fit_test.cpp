#include "controls/device_pixels.h"
#include "controls/text_fit.h"
#include "form/font_spec.h"
#include "windows/main_window/main_layout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

// Where a grid cell puts its text and at what size, worked out without a
// widget: the cell's own font and size, on devices of each density and with
// the cell's top at each place within a device pixel.
namespace {

using controls::Rows;

QFont cellFont()
{
    return form::toQFont(main_window::mainLayout().cells[0].font);
}

const QSize cellSize(25, 19);

// A painter's mapping of a box whose top lies `top` device pixels down.
QTransform device(qreal ratio, qreal top)
{
    return QTransform(ratio, 0, 0, ratio, 0, top);
}

// The device rows a box's inside covers, inside its border.
Rows inside(const QTransform& toDevice)
{
    const QRect box = controls::DevicePixels::map(toDevice, QRect(QPoint(0, 0), cellSize));
    const int line = controls::DevicePixels::lineWidth(toDevice);
    return {line, box.height() - 1 - line};
}

int topRow(const QTransform& toDevice)
{
    return controls::DevicePixels::map(toDevice, QRect(QPoint(0, 0), cellSize)).top();
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void inkRowsAreTheRowsADrawingInks_data();
    void inkRowsAreTheRowsADrawingInks();
    void textIsPlacedWholeInTheCell_data();
    void textIsPlacedWholeInTheCell();
};

void TextFitTest::inkRowsAreTheRowsADrawingInks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.5, 2.0})
        for (const char* text : {"N", "Ñ", "g", "Ǻ", "ÑgW"})
            QTest::addRow("%s at %g", text, ratio) << QString::fromUtf8(text) << ratio;
}

// Measured against a plain drawing of the text on a tall strip, in device
// pixels, at the quarters of a pixel across that the measure covers.
void TextFitTest::inkRowsAreTheRowsADrawingInks()
{
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    const QFont font = cellFont();
    const qreal baseline = 30;
    QImage strip(500, int(60 * ratio), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    strip.setDevicePixelRatio(ratio);
    {
        QPainter painter(&strip);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int quarter = 0; quarter < 4; ++quarter)
            painter.drawText(QPointF((20 + 100 * quarter + quarter / 4.0) / ratio, baseline), text);
    }
    Rows drawn;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (qAlpha(strip.pixel(x, y)) != 0) {
                drawn.first = drawn.isEmpty() ? y : std::min(drawn.first, y);
                drawn.last = std::max(drawn.last, y);
            }
    QVERIFY(!drawn.isEmpty());
    QCOMPARE(controls::inkRows(text, font, baseline, device(ratio, 0), 0), drawn);
    // Counted from the box's top row, wherever the box lies.
    const Rows shifted = controls::inkRows(text, font, baseline, device(ratio, 7), 7);
    QCOMPARE(shifted, drawn);
    QVERIFY(controls::inkRows(QString(), font, baseline, device(ratio, 0), 0).isEmpty());
}

void TextFitTest::textIsPlacedWholeInTheCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("top"); // where the box's top falls within a device pixel
    QTest::addColumn<QString>("expected");
    // At 100 %, as the cells were designed.
    QTest::newRow("a plain capital") << "N" << 1.0 << 0.0 << "as designed";
    QTest::newRow("a capital with a tilde") << "Ñ" << 1.0 << 0.0 << "moved down";
    QTest::newRow("a capital with an accent") << "Á" << 1.0 << 0.0 << "moved down";
    QTest::newRow("a small letter with an ogonek") << "ą" << 1.0 << 0.0 << "moved up";
    QTest::newRow("a ring and an accent stacked") << "Ǻ" << 1.0 << 0.0 << "smaller";
    QTest::newRow("letters too wide for the cell") << "WWW" << 1.0 << 0.0 << "smaller";
    QTest::newRow("a word, which scrolls") << "ESGRIMA" << 1.0 << 0.0 << "smallest";
    // On dense screens, and where the box's top falls between device pixels.
    for (qreal ratio : {1.25, 1.5, 2.0})
        for (qreal top : {0.0, 0.5})
            for (const char* text : {"N", "Ñ", "Á", "ą", "Ñg"})
                QTest::addRow("%s at %g, top at %g", text, ratio, top)
                    << QString::fromUtf8(text) << ratio << top << "whole";
}

// Whatever the text, its ink lies inside the border; the line moves, or the
// font shrinks, only as far as that needs.
void TextFitTest::textIsPlacedWholeInTheCell()
{
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    QFETCH(qreal, top);
    QFETCH(QString, expected);
    const QFont designed = cellFont();
    const QTransform toDevice = device(ratio, 100 * ratio + top);
    const controls::Fit fit = controls::findFit(text, designed, cellSize, toDevice);
    const int designedPixels = QFontInfo(designed).pixelSize();
    const int centred = controls::centredLineTop(fit.font, cellSize);
    const int pixels = fit.font.pixelSize();

    if (expected != "smallest") {
        const Rows ink = controls::inkRows(text, fit.font, fit.lineTop + controls::baselineBelowLineTop(text, fit.font),
                                           toDevice, topRow(toDevice));
        QVERIFY2(!ink.isEmpty() && ink.within(inside(toDevice)),
                 qPrintable(QStringLiteral("ink rows %1 to %2, inside %3 to %4")
                                .arg(ink.first).arg(ink.last).arg(inside(toDevice).first).arg(inside(toDevice).last)));
    }
    if (expected == "as designed") {
        QCOMPARE(pixels, designedPixels);
        QCOMPARE(fit.lineTop, centred);
    } else if (expected == "moved down" || expected == "moved up") {
        QCOMPARE(pixels, designedPixels);
        QVERIFY2(expected == "moved down" ? fit.lineTop > centred : fit.lineTop < centred,
                 qPrintable(QStringLiteral("line at %1, centred at %2").arg(fit.lineTop).arg(centred)));
    } else if (expected == "smaller") {
        QVERIFY2(pixels < designedPixels && pixels >= designedPixels * 3 / 5, qPrintable(QString::number(pixels)));
    } else if (expected == "smallest") {
        QCOMPARE(pixels, designedPixels * 3 / 5);
    } else {
        QVERIFY(pixels <= designedPixels);
    }
}

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
