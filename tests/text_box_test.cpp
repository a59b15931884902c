#include "support.h"
#include "windows/main_window/main_window.h"

#include <QInputMethodEvent>
#include <memory>

// What a grid cell shows of what a Spanish player types: every character
// whole, at the density of the screen the test runs on (CTest runs it at
// each density desktops use), typed, selected (as a cell is when
// the keyboard enters it) or still being composed by an input method; and
// plain capitals exactly where and as large as they always were.
namespace {

// Capitals with every mark a Spanish keyboard puts on them, one with two
// marks stacked, small letters with descenders and marks, the inverted
// signs and brackets; and two letters in one cell, an accent over a
// descender. Each is drawn by the fonts the program depends on: a letter
// that no installed font has would be measured in whatever other font the
// machine happens to hold.
const QStringList typed = QString::fromUtf8("Ñ Á É Í Ó Ú Ü À È Ò Â Ê Ä Ã Õ Å Ç Ý Ÿ Ő Ą Ǻ "
                                            "ñ á é ü ç g j p q y ý ÿ ą ¿ ¡ ( | W M Ñg Ág abc")
                              .split(' ');

// Rows (or columns) of device pixels, the first and the last included.
struct Rows {
    int first = 0;
    int last = -1;
    int count() const { return last - first + 1; }
};

// What `widget` shows on its screen: its window grabbed at the screen's
// density, and the device pixels the widget covers in it cut out, so that
// the widget lies across device pixels as it does on the screen.
QImage shown(QWidget& widget)
{
    QImage window = widget.window()->grab().toImage();
    const qreal ratio = window.devicePixelRatio();
    const QRectF place = QRectF(QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()));
    const QRect device(QPoint(qRound(place.left() * ratio), qRound(place.top() * ratio)),
                       QPoint(qRound(place.right() * ratio) - 1, qRound(place.bottom() * ratio) - 1));
    QImage cut = window.copy(device);
    cut.setDevicePixelRatio(1);
    return cut;
}

// The rows of `area` where some pixel is none of the `paper` colours.
Rows inkRows(const QImage& image, const QRect& area, const QList<QColor>& paper)
{
    Rows ink{area.bottom() + 1, area.top() - 1};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!paper.contains(image.pixelColor(x, y))) {
                ink.first = std::min(ink.first, y);
                ink.last = std::max(ink.last, y);
            }
    return ink;
}

// The same across: the columns where some pixel is none of them.
Rows inkColumns(const QImage& image, const QRect& area, const QList<QColor>& paper)
{
    return inkRows(image.transformed(QTransform(0, 1, 1, 0, 0, 0)), area.transposed(), paper);
}

// The rows of `area` where the text colour `ink` shows over `paper`, alone
// or blended with it at the letters' edges; a line edit's own frame and
// shading are neither.
Rows textRows(const QImage& image, const QRect& area, const QColor& paper, const QColor& ink)
{
    const auto blended = [&](const QColor& p) {
        const int channels[3][3] = {{paper.red(), ink.red(), p.red()},
                                    {paper.green(), ink.green(), p.green()},
                                    {paper.blue(), ink.blue(), p.blue()}};
        double lo = 1, hi = 0;
        for (const auto& [from, to, at] : channels) {
            if (std::abs(from - to) < 16) {
                if (std::abs(at - from) > 2)
                    return false;
                continue;
            }
            const double share = double(from - at) / (from - to);
            lo = std::min(lo, share);
            hi = std::max(hi, share);
        }
        return hi > 0.03 && hi - lo < 0.1; // not a stray shade of the paper
    };
    Rows text{area.bottom() + 1, area.top() - 1};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (blended(image.pixelColor(x, y))) {
                text.first = std::min(text.first, y);
                text.last = std::max(text.last, y);
            }
    return text;
}

// A box like `cell`, over it in its window, as wide and in its font, but
// with room to spare above and below: what it draws is the text whole.
std::unique_ptr<controls::TextBox> roomyLike(const controls::TextBox& cell)
{
    auto box = std::make_unique<controls::TextBox>(cell.parentWidget());
    box->setPalette(cell.palette());
    box->setFont(cell.font());
    box->setAlignment(cell.alignment());
    box->setGeometry(cell.x(), cell.y(), cell.width(), 4 * cell.height());
    box->show();
    return box;
}

// The inside of a cell drawn at `density`: all but its border.
QRect inside(const QImage& cell, qreal density)
{
    const int border = std::max(1, qRound(density));
    return cell.rect().adjusted(border, border, -border, -border);
}

} // namespace

class TextBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void init();
    void cleanup() { releaseForms(); }

    void everyCharacterShowsWhole_data();
    void everyCharacterShowsWhole();
    void plainCapitalsStayPut_data();
    void plainCapitalsStayPut();
    void caretGoesWithTheText_data();
    void caretGoesWithTheText();

private:
    controls::TextBox* cell() const { return Form1().window()->Text(18); }
};

void TextBoxTest::init()
{
    Form1().show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1().window(), support::patience));
}

void TextBoxTest::everyCharacterShowsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("state");
    for (const QString& text : typed)
        QTest::addRow("%s", qPrintable(text)) << text << "typed";
    for (const char* text : {"Ñ", "Á", "Ü", "Ç", "g", "Ñg"}) {
        QTest::addRow("%s selected", text) << text << "selected";
        QTest::addRow("%s composing", text) << text << "composing";
    }
}

// The cell's ink is as tall as the same text's with all the room it wants,
// and lies inside the border, clear of its sides, which a text cut short
// across would reach; capitals with one mark keep the designed size where
// the cell lies on whole device pixels.
void TextBoxTest::everyCharacterShowsWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, state);
    controls::TextBox* box = cell();
    const qreal density = box->devicePixelRatioF();
    QList<QColor> paper{box->palette().color(QPalette::Base)};
    const auto show = [&](controls::TextBox& b) {
        if (state == "composing") {
            QInputMethodEvent composing(text, {});
            QApplication::sendEvent(&b, &composing);
        } else {
            b.setText(text);
        }
        if (state == "selected")
            b.selectAll();
        return shown(b);
    };
    if (state == "selected")
        paper << box->palette().color(QPalette::Highlight);

    const QImage drawn = show(*box);
    const Rows ink = inkRows(drawn, inside(drawn, density), paper);
    const auto roomy = roomyLike(*box);
    const QImage whole = show(*roomy);
    const Rows wholeInk = inkRows(whole, inside(whole, density), paper);
    QVERIFY2(ink.count() == wholeInk.count(), qPrintable(QString("%1 of %2 rows, from row %3 of %4")
                                                             .arg(ink.count()).arg(wholeInk.count())
                                                             .arg(ink.first).arg(drawn.height())));
    const QRect area = inside(drawn, density);
    const Rows across = inkColumns(drawn, area, paper);
    QVERIFY2(across.first > area.left() && across.last < area.right(),
             qPrintable(QString("columns %1 to %2 of %3 to %4").arg(across.first).arg(across.last)
                            .arg(area.left()).arg(area.right())));
    // The line moves a whole pixel at a time, so where the cell's top falls
    // between device pixels a capital may step past its room, and is drawn
    // smaller instead.
    const qreal top = box->mapTo(box->window(), QPoint(0, 0)).y() * density;
    if (text.size() == 1 && text.at(0).isUpper() && text != QString::fromUtf8("Ǻ") && top == std::floor(top))
        QCOMPARE(box->font().pixelSize(), 15);
}

void TextBoxTest::plainCapitalsStayPut_data()
{
    QTest::addColumn<QString>("capital");
    for (char c = 'A'; c <= 'Z'; ++c)
        QTest::addRow("%c", c) << QString(QLatin1Char(c));
}

// The answers are plain capitals: they are drawn in the same rows, at the
// same size, as a line edit of the cell's size and font always drew them.
void TextBoxTest::plainCapitalsStayPut()
{
    QFETCH(QString, capital);
    controls::TextBox* box = cell();
    const qreal density = box->devicePixelRatioF();
    box->setText(capital);
    const QImage drawn = shown(*box);
    // In the cell's place, over it, so that it lies across device pixels alike.
    QLineEdit asBefore(capital, box->parentWidget());
    asBefore.setPalette(box->palette());
    asBefore.setFont(box->font());
    asBefore.setAlignment(box->alignment());
    asBefore.setGeometry(box->geometry());
    asBefore.show();
    const QImage before = shown(asBefore);
    const QRect area = inside(drawn, density);
    const QColor paper = box->palette().color(QPalette::Base);
    const QColor ink = box->palette().color(QPalette::Text);
    const Rows now = textRows(drawn, area, paper, ink);
    const Rows then = textRows(before, area, paper, ink);
    QVERIFY(now.count() > 0);
    QCOMPARE(now.first, then.first);
    QCOMPARE(now.last, then.last);
    QCOMPARE(box->font().pixelSize(), 15);
}

void TextBoxTest::caretGoesWithTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("moved down for its accent") << QString::fromUtf8("Á");
    QTest::newRow("moved down for its tilde") << QString::fromUtf8("Ñ");
    QTest::newRow("moved up for its ogonek") << QString::fromUtf8("ą");
    QTest::newRow("drawn smaller") << QString::fromUtf8("Ǻ");
    QTest::newRow("left where it was") << "N";
}

// What a screen reader and an input method learn of the caret's place
// (cursorRect(), through the input method query) moves as the line does:
// it keeps its distance to the ink it keeps in a box with room to spare.
void TextBoxTest::caretGoesWithTheText()
{
    QFETCH(QString, text);
    controls::TextBox* box = cell();
    QVERIFY2(box->devicePixelRatioF() == 1, "measured in whole pixels, at 100 % only");
    const QList<QColor> paper{box->palette().color(QPalette::Base)};
    const auto caretToInk = [&](controls::TextBox& b) {
        b.setText(text);
        const QImage drawn = shown(b);
        return inkRows(drawn, inside(drawn, 1), paper).last - b.inputMethodQuery(Qt::ImCursorRectangle).toRect().top();
    };
    const int inCell = caretToInk(*box);
    const auto roomy = roomyLike(*box);
    QCOMPARE(inCell, caretToInk(*roomy));
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
