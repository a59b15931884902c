#include "controls/check_box.h"
#include "controls/frame.h"
#include "controls/image_box.h"
#include "controls/shape.h"
#include "controls/text_box.h"
#include "form/classic_palette.h"
#include "support.h"
#include "windows/about_window/about_window.h"
#include "windows/main_window/main_window.h"

#include <QFontMetrics>
#include <cmath>

// Borders and lines at the densities desktops use: 100, 125, 150, 175 and
// 200 %. A line one pixel wide must come out a whole number of device pixels
// wide (the density rounded, at least one), complete, on the edge it belongs
// to, and with nothing between it and what it surrounds.
namespace {

const QColor black(Qt::black);
const QColor orange(0xFF, 0xC0, 0x80);
const QColor marker(Qt::magenta); // what a control leaves undrawn shows this
const QColor pictureColour(0x20, 0xA0, 0x40);

int lineWidthAt(qreal density)
{
    return std::max(1, qRound(density));
}

QImage render(QWidget& widget, qreal density)
{
    QImage image((QSizeF(widget.size()) * density).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(marker);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // no window background
    image.setDevicePixelRatio(1);
    return image;
}

pictures::PictureRef solidPicture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(pictureColour);
    return std::make_shared<pictures::Picture>(image);
}

QString at(QPoint p)
{
    return QString("(%1, %2)").arg(p.x()).arg(p.y());
}

void addDensities()
{
    QTest::addColumn<qreal>("density");
    for (qreal d : {1.0, 1.25, 1.5, 1.75, 2.0})
        QTest::newRow(qPrintable(QString("%1 %").arg(d * 100))) << d;
}

// The run of `colour` along a row or column, from `from` in steps of `step`.
int runLength(const QImage& image, QPoint from, QPoint step, const QColor& colour)
{
    int n = 0;
    for (QPoint p = from; image.rect().contains(p) && image.pixelColor(p) == colour; p += step)
        ++n;
    return n;
}

} // namespace

class DensityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void cleanup() { releaseForms(); }

    void imageBoxBorderIsWholeAndOnItsEdge_data();
    void imageBoxBorderIsWholeAndOnItsEdge();
    void lineFillsItsBox_data() { addDensities(); }
    void lineFillsItsBox();
    void frameEtchReachesItsEdges_data() { addDensities(); }
    void frameEtchReachesItsEdges();
    void checkBoxIsWhole_data() { addDensities(); }
    void checkBoxIsWhole();
    void textBoxBorderIsWholeAndOnItsEdge_data() { addDensities(); }
    void textBoxBorderIsWholeAndOnItsEdge();

    // At the density the whole test runs at (the CTest loop sets it).
    void statusImagesInTheWindow_data();
    void statusImagesInTheWindow();
    void clueSquaresInTheWindow();
    void aboutRulesInTheWindow();
};

void DensityTest::imageBoxBorderIsWholeAndOnItsEdge_data()
{
    QTest::addColumn<qreal>("density");
    QTest::addColumn<bool>("withPicture");
    for (qreal d : {1.0, 1.25, 1.5, 1.75, 2.0})
        for (bool picture : {false, true})
            QTest::newRow(qPrintable(QString("%1 %, %2").arg(d * 100).arg(picture ? "picture" : "empty")))
                << d << picture;
}

void DensityTest::imageBoxBorderIsWholeAndOnItsEdge()
{
    QFETCH(qreal, density);
    QFETCH(bool, withPicture);
    controls::ImageBox box;
    box.setPalette(form::classicPalette());
    box.resize(33, 33); // a status image
    box.setBorder(true);
    if (withPicture)
        box.setPicture(solidPicture());
    const QImage drawn = render(box, density);
    drawn.save(support::artefact(QString("image_box_border_%1.png").arg(density * 100)));

    const int line = lineWidthAt(density);
    const QRect inside = drawn.rect().adjusted(line, line, -line, -line);
    const QColor within = withPicture ? pictureColour : marker;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint p(x, y);
            const QColor expected = inside.contains(p) ? within : black;
            QVERIFY2(drawn.pixelColor(p) == expected,
                     qPrintable(at(p) + " is " + drawn.pixelColor(p).name() + ", not " + expected.name()));
        }
}

void DensityTest::lineFillsItsBox()
{
    QFETCH(qreal, density);
    QWidget parent;
    parent.setPalette(form::classicPalette());
    controls::Line line(QPoint(32, 96), QPoint(160, 96), &parent); // an About window rule
    QCOMPARE(line.size(), QSize(129, 1));
    const QImage drawn = render(line, density);
    QCOMPARE(drawn.height(), lineWidthAt(density));
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            QVERIFY2(drawn.pixelColor(x, y) == black, qPrintable(at(QPoint(x, y))));
}

void DensityTest::frameEtchReachesItsEdges()
{
    QFETCH(qreal, density);
    controls::Frame frame(QStringLiteral("X"));
    frame.setPalette(form::classicPalette());
    frame.resize(257, 121); // a clue frame
    const QImage drawn = render(frame, density);
    drawn.save(support::artefact(QString("frame_etch_%1.png").arg(density * 100)));
    const QColor dark = form::classicPalette().color(QPalette::Dark);
    const QColor light = form::classicPalette().color(QPalette::Light);
    const int line = lineWidthAt(density);
    const int w = drawn.width(), h = drawn.height();

    // From each edge inwards: the outer line, the inner line, then nothing.
    struct Edge {
        const char* name;
        QPoint start; // on the edge, half way along it
        QPoint inwards;
        QColor outer, inner;
    };
    const Edge edges[] = {
        {"left", QPoint(0, h * 3 / 4), QPoint(1, 0), dark, light},
        {"right", QPoint(w - 1, h * 3 / 4), QPoint(-1, 0), light, dark},
        {"bottom", QPoint(w / 2, h - 1), QPoint(0, -1), light, dark},
    };
    for (const Edge& e : edges) {
        QCOMPARE(runLength(drawn, e.start, e.inwards, e.outer), line);
        QCOMPARE(runLength(drawn, e.start + e.inwards * line, e.inwards, e.inner), line);
        QCOMPARE(drawn.pixelColor(e.start + e.inwards * 2 * line), marker);
    }
    // The outermost line is whole along the right and bottom edges.
    const int top = qRound(QFontMetrics(frame.font()).height() / 2 * density);
    QVERIFY(runLength(drawn, QPoint(w - 1, top + line), QPoint(0, 1), light) >= h - top - line);
    QCOMPARE(runLength(drawn, QPoint(line, h - 1), QPoint(1, 0), light), w - line);
}

// The box's sunken edge: dark lines above and to the left, light ones below
// and to the right, each a line wide and running the whole side.
void DensityTest::checkBoxIsWhole()
{
    QFETCH(qreal, density);
    controls::CheckBox box;
    box.setPalette(form::classicPalette());
    box.setBoxAtRight(true);
    box.resize(233, 13); // a one-line clue
    const QImage drawn = render(box, density);
    drawn.save(support::artefact(QString("check_box_%1.png").arg(density * 100)));
    const QColor dark = form::classicPalette().color(QPalette::Dark);
    const QColor light = form::classicPalette().color(QPalette::Light);
    QRect darkSeen, lightSeen;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) == dark)
                darkSeen |= QRect(x, y, 1, 1);
            if (drawn.pixelColor(x, y) == light)
                lightSeen |= QRect(x, y, 1, 1);
        }
    QVERIFY(!darkSeen.isEmpty() && !lightSeen.isEmpty());
    const QRect indicator(darkSeen.topLeft(), lightSeen.bottomRight());
    QVERIFY(std::abs(indicator.width() - indicator.height()) <= 1); // square, but for rounding
    const int line = lineWidthAt(density);
    for (int t = 0; t < line; ++t) {
        QCOMPARE(runLength(drawn, indicator.topLeft() + QPoint(0, t), QPoint(1, 0), dark), indicator.width());
        QCOMPARE(runLength(drawn, indicator.topLeft() + QPoint(t, 0), QPoint(0, 1), dark), indicator.height());
        QCOMPARE(runLength(drawn, indicator.bottomRight() - QPoint(0, t), QPoint(-1, 0), light), indicator.width() - line);
        QCOMPARE(runLength(drawn, indicator.bottomRight() - QPoint(t, 0), QPoint(0, -1), light), indicator.height() - line);
    }
    QVERIFY(drawn.pixelColor(indicator.topLeft() + QPoint(line, line)) != dark);
}

// A grid cell: its border a line wide on its outer edge, all the way round,
// and its background filled right up to it.
void DensityTest::textBoxBorderIsWholeAndOnItsEdge()
{
    QFETCH(qreal, density);
    QWidget window;
    QPalette palette = form::classicPalette();
    palette.setColor(QPalette::Window, orange);
    window.setPalette(palette);
    controls::TextBox box(&window);
    box.resize(25, 19);
    const QImage drawn = render(box, density);
    drawn.save(support::artefact(QString("text_box_border_%1.png").arg(density * 100)));

    const QColor border = drawn.pixelColor(0, 0);
    QVERIFY2(border != marker && border != Qt::white, qPrintable(border.name()));
    const int line = lineWidthAt(density);
    const QRect inside = drawn.rect().adjusted(line, line, -line, -line);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint p(x, y);
            const QColor expected = inside.contains(p) ? QColor(Qt::white) : border;
            QVERIFY2(drawn.pixelColor(p) == expected,
                     qPrintable(at(p) + " is " + drawn.pixelColor(p).name() + ", not " + expected.name()));
        }
}

void DensityTest::statusImagesInTheWindow_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("empty") << false;
    QTest::newRow("picture") << true;
}

// Scans each status image in the window as drawn: from outside its box
// inwards across the middle of each side, the first black pixel must lie on
// the box's edge, the border must be as wide as a line and whole along the
// side, and the next pixel in must be the window's background or the picture.
void DensityTest::statusImagesInTheWindow()
{
    QFETCH(bool, withPicture);
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    QVERIFY(QTest::qWaitForWindowExposed(window, support::patience));
    const qreal density = window->devicePixelRatio();
    const int line = lineWidthAt(density);
    const int statusImages[] = {3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16};
    if (withPicture)
        for (int n : statusImages)
            window->Image(n)->setPicture(solidPicture());
    const QImage drawn = window->grab().toImage();
    drawn.save(support::artefact(QString("status_images_%1_%2.png")
                                     .arg(density * 100).arg(withPicture ? "picture" : "empty")));
    const QColor within = withPicture ? pictureColour : orange;

    for (int n : statusImages) {
        controls::ImageBox* image = window->Image(n);
        const QRectF box(image->mapTo(window, QPoint(0, 0)), image->size());
        const QRectF device(box.topLeft() * density, box.size() * density);
        const QPoint centre = device.center().toPoint();
        struct Side {
            const char* name;
            QPoint outside; // two device pixels beyond the edge, half way along it
            QPoint inwards;
            qreal edge; // where the box's edge falls, in device pixels
        };
        const Side sides[] = {
            {"left", QPoint(qFloor(device.left()) - 2, centre.y()), QPoint(1, 0), device.left()},
            {"top", QPoint(centre.x(), qFloor(device.top()) - 2), QPoint(0, 1), device.top()},
            {"right", QPoint(qCeil(device.right()) + 1, centre.y()), QPoint(-1, 0), device.right()},
            {"bottom", QPoint(centre.x(), qCeil(device.bottom()) + 1), QPoint(0, -1), device.bottom()},
        };
        for (const Side& s : sides) {
            const QString where = QString("Image%1, %2 side").arg(n).arg(s.name);
            QPoint p = s.outside;
            int steps = 0;
            while (drawn.pixelColor(p) == orange && steps++ < 4)
                p += s.inwards;
            QVERIFY2(drawn.pixelColor(p) == black, qPrintable(where + ": no border at " + at(p)));
            // The first black pixel's outer side is on the edge, to within
            // what rounding the box's place and size to device pixels takes.
            const int beyond = s.inwards.x() + s.inwards.y() > 0 ? 0 : 1;
            const qreal outerSide = (s.inwards.x() ? p.x() : p.y()) + beyond;
            QVERIFY2(std::abs(outerSide - s.edge) <= 1.0, qPrintable(where + ": border at " + at(p)));
            QVERIFY2(runLength(drawn, p, s.inwards, black) == line,
                     qPrintable(where + QString(": %1 device pixels wide at ").arg(runLength(drawn, p, s.inwards, black)) + at(p)));
            QVERIFY2(drawn.pixelColor(p + s.inwards * line) == within,
                     qPrintable(where + ": " + drawn.pixelColor(p + s.inwards * line).name() + " inside"));
            // Whole along the side: every pixel of the border's outer row or
            // column, corner to corner.
            const QPoint along(s.inwards.y() != 0, s.inwards.x() != 0);
            const int length = qRound(box.width() * density);
            const QPoint corner = s.inwards.x() ? QPoint(p.x(), qRound(device.top())) : QPoint(qRound(device.left()), p.y());
            QVERIFY2(runLength(drawn, corner, along, black) >= length - 1,
                     qPrintable(where + ": broken, " + QString::number(runLength(drawn, corner, along, black))));
        }
    }
}

// The twelve clues' squares, as the window draws them: one size for clues
// of one line and of two, and one right edge down each frame.
void DensityTest::clueSquaresInTheWindow()
{
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const qreal density = window->devicePixelRatio();
    const QImage drawn = window->grab().toImage();
    const QColor dark = form::classicPalette().color(QPalette::Dark);
    QMap<QWidget*, QList<QRect>> squaresByFrame;
    QSize first;
    for (int word = 1; word <= puzzle::wordCount; ++word) {
        controls::CheckBox* clue = window->Check(word);
        const QRectF box(clue->mapTo(window, QPoint(0, 0)), clue->size());
        const QRectF device(box.topLeft() * density, box.size() * density);
        // Across the box's middle from its right edge to the square's dark
        // left side, then along that side and the dark top.
        QPoint p(qFloor(device.right()), qFloor(device.center().y()));
        while (p.x() > device.left() && drawn.pixelColor(p) != dark)
            p.rx() -= 1;
        while (drawn.pixelColor(p - QPoint(1, 0)) == dark)
            p.rx() -= 1;
        int top = p.y();
        while (drawn.pixelColor(p.x(), top - 1) == dark)
            --top;
        const int height = runLength(drawn, QPoint(p.x(), top), QPoint(0, 1), dark);
        const int width = runLength(drawn, QPoint(p.x(), top), QPoint(1, 0), dark);
        const QRect square(p.x(), top, width, height);
        const QString which = QString("Check%1: %2 x %3 at %4")
                                  .arg(word).arg(square.width()).arg(square.height()).arg(at(square.topLeft()));
        QVERIFY2(square.width() > 2, qPrintable(which));
        QVERIFY2(square.width() == square.height(), qPrintable(which));
        if (first.isEmpty())
            first = square.size();
        QVERIFY2(square.size() == first, qPrintable(which + QString(", Check1 is %1").arg(first.width())));
        squaresByFrame[clue->parentWidget()] << square;
    }
    for (const QList<QRect>& column : squaresByFrame)
        for (const QRect& square : column)
            QCOMPARE(square.right(), column.first().right());
}

void DensityTest::aboutRulesInTheWindow()
{
    Form2().show();
    about_window::AboutWindow* about = Form2().window();
    QVERIFY(QTest::qWaitForWindowExposed(about, support::patience));
    const qreal density = about->devicePixelRatio();
    const QImage drawn = about->grab().toImage();
    drawn.save(support::artefact(QString("about_rules_%1.png").arg(density * 100)));
    for (const char* name : {"Line1", "Line2"}) {
        QWidget* line = support::child(about, name);
        const QRect rule(line->mapTo(about, QPoint(0, 0)), line->size());
        const QPoint middle(qRound(rule.center().x() * density), qFloor(rule.top() * density) - 2);
        QPoint p = middle;
        while (drawn.pixelColor(p) == orange && p.y() < middle.y() + 5)
            p.ry() += 1;
        QVERIFY2(drawn.pixelColor(p) == black, name);
        QCOMPARE(runLength(drawn, p, QPoint(0, 1), black), lineWidthAt(density));
        const QPoint start(qRound(rule.left() * density), p.y());
        QVERIFY2(runLength(drawn, start, QPoint(1, 0), black) >= qRound((rule.width() - 1) * density), name);
    }
}

QTEST_MAIN(DensityTest)
#include "density_test.moc"
