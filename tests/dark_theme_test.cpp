#include "controls/check_box.h"
#include "support.h"
#include "windows/about_window/about_window.h"
#include "windows/main_window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <cmath>

// Both windows fix their background colours, so a desktop theme must not
// reach any colour drawn on them. The windows are built and grabbed under the
// default light palette, then again under a dark one set the way a platform
// theme sets it, for the application and for the kinds of control it styles
// apart.
namespace {

QPalette darkPalette()
{
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, QColor(0x35, 0x35, 0x35)},     {QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE)},
        {QPalette::Base, QColor(0x24, 0x24, 0x24)},       {QPalette::AlternateBase, QColor(0x2D, 0x2D, 0x2D)},
        {QPalette::Text, QColor(0xEE, 0xEE, 0xEE)},       {QPalette::BrightText, QColor(0xFF, 0xFF, 0xFF)},
        {QPalette::Button, QColor(0x35, 0x35, 0x35)},     {QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE)},
        {QPalette::Light, QColor(0x50, 0x50, 0x50)},      {QPalette::Midlight, QColor(0x40, 0x40, 0x40)},
        {QPalette::Mid, QColor(0x2A, 0x2A, 0x2A)},        {QPalette::Dark, QColor(0x1A, 0x1A, 0x1A)},
        {QPalette::Shadow, QColor(0x00, 0x00, 0x00)},     {QPalette::Highlight, QColor(0x15, 0x53, 0x9E)},
        {QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF)},
        {QPalette::PlaceholderText, QColor(0x88, 0x88, 0x88)},
    };
    QPalette palette;
    for (const auto& r : roles)
        palette.setColor(r.role, r.colour);
    return palette;
}

void useDarkTheme()
{
    const QPalette dark = darkPalette();
    QApplication::setPalette(dark);
    for (const char* kind : {"QLineEdit", "QAbstractButton", "QLabel", "QCheckBox"})
        QApplication::setPalette(dark, kind);
}

double luminance(QColor c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of what is drawn in a region: its paper is the colour most of
// the region shows, its ink the colour that stands out most from that.
double inkContrast(const QImage& image, const QRect& region)
{
    QMap<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb paper = counts.firstKey();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts[paper])
            paper = it.key();
    double best = 1;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(paper)));
    return best;
}

struct Grabs {
    QMap<QString, QImage> pictures; // the two client areas, and a cell with the caret
    QMap<QString, QRect> places;    // controls, in their picture
};

// Both windows as a player sees them mid-game: letters in the grid, one
// selected, a clue ticked, a feedback label showing, the About window up;
// and an empty cell with the caret in it.
void grabBothWindows(Grabs& g)
{
    Form1().show();
    main_window::MainWindow* main = Form1().window();
    QVERIFY(QTest::qWaitForWindowExposed(main, support::patience));
    main->Text(44)->setFocus();
    support::type(main->Text(44), "D");
    main->Text(5)->setFocus();
    support::type(main->Text(5), "A");
    main->Text(1)->setFocus();
    support::type(main->Text(1), "N");
    main->Text(1)->selectAll();
    main->Check(3)->setChecked(true);
    main->Label(1)->setVisible(true);
    g.pictures["main"] = main->client()->grab().toImage();
    for (const char* name : {"Text44", "Text5", "Text1", "Check1", "Check2", "Image3", "Label1"}) {
        QWidget* control = support::child(main, name);
        g.places[name] = QRect(control->mapTo(main->client(), QPoint(0, 0)), control->size());
    }
    g.places["Check1 caption"] = main->Check(1)->captionRect().translated(g.places["Check1"].topLeft());
    g.places["Check2 caption"] = main->Check(2)->captionRect().translated(g.places["Check2"].topLeft());
    main->Text(2)->setFocus();
    g.pictures["caret"] = main->Text(2)->grab().toImage();
    g.places["caret"] = main->Text(2)->rect();
    releaseForms();

    Form2().show();
    Form2().setEnabled(false); // as it is shown after "AUTOR"
    about_window::AboutWindow* about = Form2().window();
    QVERIFY(QTest::qWaitForWindowExposed(about, support::patience));
    g.pictures["about"] = about->client()->grab().toImage();
    for (const char* name : {"Line1", "Line2", "Label4", "Label5"})
        g.places[name] = support::child(about, name)->geometry();
    releaseForms();
}

} // namespace

class DarkThemeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clientAreasDrawAlikeUnderBothThemes_data();
    void clientAreasDrawAlikeUnderBothThemes();
    void inkKeepsItsContrast_data();
    void inkKeepsItsContrast();

private:
    Grabs light_;
    Grabs dark_;
};

void DarkThemeTest::initTestCase()
{
    support::prepare();
    QApplication::setCursorFlashTime(0); // a caret that does not blink grabs alike
    grabBothWindows(light_);
    useDarkTheme();
    grabBothWindows(dark_);
    for (const QString& name : light_.pictures.keys()) {
        QVERIFY(light_.pictures[name].save(support::artefact("light_theme_" + name + ".png")));
        QVERIFY(dark_.pictures[name].save(support::artefact("dark_theme_" + name + ".png")));
    }
}

void DarkThemeTest::clientAreasDrawAlikeUnderBothThemes_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("crossword window") << "main";
    QTest::newRow("About window") << "about";
    QTest::newRow("cell with the caret") << "caret";
}

void DarkThemeTest::clientAreasDrawAlikeUnderBothThemes()
{
    QFETCH(QString, picture);
    const QImage light = light_.pictures.value(picture);
    const QImage dark = dark_.pictures.value(picture);
    QVERIFY(!light.isNull());
    QCOMPARE(dark.size(), light.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < light.height(); ++y)
        for (int x = 0; x < light.width(); ++x)
            if (light.pixel(x, y) != dark.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ, the first at (%2, %3)")
                                            .arg(differing).arg(first.x()).arg(first.y())));
}

void DarkThemeTest::inkKeepsItsContrast_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QMargins>("inset"); // keeps the probe off a control's own frame
    QTest::addColumn<double>("designed"); // the contrast the light palette gives
    const QMargins insideCell(4, 4, 4, 4);
    QTest::newRow("blue letter in a cell") << "main" << "Text5" << insideCell << 8.5;
    QTest::newRow("red letter in a cell") << "main" << "Text44" << insideCell << 3.9;
    QTest::newRow("selected letter") << "main" << "Text1" << insideCell << 10.0;
    QTest::newRow("caret") << "caret" << "caret" << insideCell << 15.0;
    QTest::newRow("clue caption") << "main" << "Check1 caption" << QMargins() << 13.0;
    QTest::newRow("two-line clue caption") << "main" << "Check2 caption" << QMargins() << 13.0;
    QTest::newRow("empty status image's border") << "main" << "Image3" << QMargins() << 13.0;
    QTest::newRow("feedback label") << "main" << "Label1" << QMargins() << 5.0;
    QTest::newRow("upper rule") << "about" << "Line2" << QMargins(0, -3, 0, -3) << 13.0;
    QTest::newRow("lower rule") << "about" << "Line1" << QMargins(0, -3, 0, -3) << 13.0;
    QTest::newRow("About text") << "about" << "Label4" << QMargins() << 2.4;
    QTest::newRow("About link") << "about" << "Label5" << QMargins() << 2.4;
}

void DarkThemeTest::inkKeepsItsContrast()
{
    QFETCH(QString, picture);
    QFETCH(QString, place);
    QFETCH(QMargins, inset);
    QFETCH(double, designed);
    const QRect region = light_.places.value(place) - inset;
    QVERIFY(!region.isEmpty());
    const double lightContrast = inkContrast(light_.pictures.value(picture), region);
    const double darkContrast = inkContrast(dark_.pictures.value(picture), region);
    QVERIFY2(lightContrast >= designed, qPrintable(QString("light %1").arg(lightContrast)));
    QVERIFY2(darkContrast >= lightContrast - 0.01,
             qPrintable(QString("light %1, dark %2").arg(lightContrast).arg(darkContrast)));
}

QTEST_MAIN(DarkThemeTest)
#include "dark_theme_test.moc"
