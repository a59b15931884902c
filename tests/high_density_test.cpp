#include "controls/image_box.h"
#include "form/builder.h"
#include "support.h"
#include "windows/main_window/main_window.h"

#include <QLineEdit>

// Run with two device pixels to the pixel: boxes keep their size in twips,
// and pictures are decoded and drawn for the finer screen, not blown up.
// As in the program, the pictures start decoding before the application
// exists. Run twice: once with the density asked for by a scale factor that
// decoding can foresee, once with one only the screen gives, where the
// window must decode them again for the density it finds.
class HighDensityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void cleanup() { releaseForms(); }
    void boxesKeepTheirSizeAndPicturesStaySharp();
    void laterWindowsDecodeTheirOwn();
};

void HighDensityTest::boxesKeepTheirSizeAndPicturesStaySharp()
{
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    QVERIFY(QTest::qWaitForWindowExposed(window, support::patience));
    QCOMPARE(window->devicePixelRatio(), 2.0);
    QCOMPARE(window->client()->size(), QSize(556, 473));
    QCOMPARE(window->Text(1)->geometry(), QRect(264, 32, 25, 19));

    // The woodland photograph's box is 129 x 65; at this density the picture
    // must cover 258 x 130 device pixels.
    controls::ImageBox* photo = window->Image(29);
    QCOMPARE(photo->size(), QSize(129, 65));
    const QSize decoded = photo->picture()->image().size();
    QVERIFY2(decoded.width() >= 258 && decoded.height() >= 130, qPrintable(QString("%1x%2").arg(decoded.width()).arg(decoded.height())));

    const QImage drawn = photo->grab().toImage();
    QCOMPARE(drawn.size(), QSize(258, 130));
    QVERIFY(drawn.save(support::artefact("high_density_photograph.png")));

    // The first window's pictures, decoded before the application existed
    // where the density was foreseen, go with it: nothing else holds them.
    const std::weak_ptr<const pictures::Picture> held = photo->picture();
    releaseForms();
    QVERIFY(held.expired());
}

// Every window decodes its own pictures, at the same density.
void HighDensityTest::laterWindowsDecodeTheirOwn()
{
    Form1().show();
    const pictures::PictureRef picture = Form1().window()->Image(29)->picture();
    QVERIFY(picture);
    QCOMPARE(picture->image().size(), QSize(475, 263)); // 950 x 525 at 1/2 covers 258 x 130
}

int main(int argc, char* argv[])
{
    form::PictureBatch::startEarly(main_window::mainLayout().images);
    QApplication app(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "high_density_test.moc"
