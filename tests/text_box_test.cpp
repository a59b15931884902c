#include "support.h"
#include "windows/main_window/main_window.h"

#include <QInputMethodEvent>
#include <memory>

// What a grid cell shows of what a Spanish player types: every character
// whole, at the densities desktops use, typed, selected (as a cell is when
// the keyboard enters it) or still being composed by an input method; and
// plain capitals exactly where and as large as they always were.
namespace {

const QList<qreal> densities{1.0, 1.25, 1.5, 1.75, 2.0};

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

QImage render(QWidget& widget, qreal density)
{
    QImage image((QSizeF(widget.size()) * density).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::magenta);
    widget.render(&image);
    image.setDevicePixelRatio(1);
    return image;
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

// A box like `cell`, beside it in its window, as wide and in its font, but
// with room to spare above and below: what it draws is the text whole.
std::unique_ptr<controls::TextBox> roomyLike(const controls::TextBox& cell)
{
    auto box = std::make_unique<controls::TextBox>(cell.parentWidget());
    box->setPalette(cell.palette());
    box->setFont(cell.font());
    box->setAlignment(cell.alignment());
    box->resize(cell.width(), 4 * cell.height());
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
    QTest::addColumn<qreal>("density");
    QTest::addColumn<QString>("state");
    for (qreal density : densities) {
        for (const QString& text : typed)
            QTest::addRow("%s at %g %%", qPrintable(text), density * 100) << text << density << "typed";
        for (const char* text : {"Ñ", "Á", "Ü", "Ç", "g", "Ñg"}) {
            QTest::addRow("%s selected at %g %%", text, density * 100) << text << density << "selected";
            QTest::addRow("%s composing at %g %%", text, density * 100) << text << density << "composing";
        }
    }
}

// The cell's ink is as tall as the same text's with all the room it wants,
// and lies inside the border, clear of its sides, which a text cut short
// across would reach; capitals with one mark keep the designed size.
void TextBoxTest::everyCharacterShowsWhole()
{
    QFETCH(QString, text);
    QFETCH(qreal, density);
    QFETCH(QString, state);
    controls::TextBox* box = cell();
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
        return render(b, density);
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
    if (text.size() == 1 && text.at(0).isUpper() && text != QString::fromUtf8("Ǻ"))
        QCOMPARE(box->font().pixelSize(), 15);
}

void TextBoxTest::plainCapitalsStayPut_data()
{
    QTest::addColumn<QString>("capital");
    QTest::addColumn<qreal>("density");
    for (qreal density : densities)
        for (char c = 'A'; c <= 'Z'; ++c)
            QTest::addRow("%c at %g %%", c, density * 100) << QString(QLatin1Char(c)) << density;
}

// The answers are plain capitals: they are drawn in the same rows, at the
// same size, as a line edit of the cell's size and font always drew them.
void TextBoxTest::plainCapitalsStayPut()
{
    QFETCH(QString, capital);
    QFETCH(qreal, density);
    controls::TextBox* box = cell();
    box->setText(capital);
    QLineEdit asBefore(capital);
    asBefore.setPalette(box->palette());
    asBefore.setFont(box->font());
    asBefore.setAlignment(box->alignment());
    asBefore.resize(box->size());

    const QImage drawn = render(*box, density);
    const QImage before = render(asBefore, density);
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
    const QList<QColor> paper{box->palette().color(QPalette::Base)};
    const auto caretToInk = [&](controls::TextBox& b) {
        b.setText(text);
        const QImage drawn = render(b, 1);
        return inkRows(drawn, inside(drawn, 1), paper).last - b.inputMethodQuery(Qt::ImCursorRectangle).toRect().top();
    };
    const int inCell = caretToInk(*box);
    const auto roomy = roomyLike(*box);
    QCOMPARE(inCell, caretToInk(*roomy));
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
