#include "pictures/jpeg_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// The fixtures are one drawn picture encoded in several layouts by
// tools/make_jpeg_fixtures.py, 157 x 93 pixels, some of them cut off or
// damaged. Decoded for a box, a picture must either look like the whole file
// stretched to that box or be refused; never a picture with parts missing.

namespace {

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot open %s", qPrintable(file.fileName()));
    return file.readAll();
}

QImage stretched(const QImage& image, QSize box)
{
    return image.convertToFormat(QImage::Format_RGB32).scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Peak signal-to-noise ratio over the three colour channels, in dB.
double psnr(const QImage& a, const QImage& b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                squares += double(d) * d;
        }
    const double mean = squares / (3.0 * a.width() * a.height());
    return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

} // namespace

class JpegDecoderTest : public QObject {
    Q_OBJECT
private slots:
    void decodesAsFarAsTheBoxNeeds_data();
    void decodesAsFarAsTheBoxNeeds();
    void showsNothingTheHeapHeldBefore_data();
    void showsNothingTheHeapHeldBefore();
    void refusesWhatIsNotAJpegFile_data();
    void refusesWhatIsNotAJpegFile();
};

void JpegDecoderTest::decodesAsFarAsTheBoxNeeds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("whole"); // the same picture, uncut
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("decoded"); // empty: the file must be refused
    QTest::addColumn<double>("minimumPsnr"); // stretched to the box, against the whole file stretched
    QTest::addColumn<bool>("exact"); // the same pixels as Qt's reader at the same scale

    const QSize full(157, 93);
    const QSize eighth(20, 12), quarter(40, 24), half(79, 47);
    const QSize refused;
    // A small box shows the difference between stretching a scaled decode
    // and stretching the whole picture most; wrong colours, a missing
    // component or missing blocks fall far below this.
    const double stretchedMinimum = 22;

    for (const char* name : {"baseline_420.jpg", "progressive_444.jpg", "progressive_custom.jpg",
                             "early_refinement.jpg", "grey_progressive.jpg", "restart_420.jpg"}) {
        const QString file = QString::fromLatin1(name);
        const auto row = [&](const char* what, QSize box, QSize decoded, bool exact) {
            QTest::addRow("%s %s", name, what) << file << file << box << decoded << stretchedMinimum << exact;
        };
        // Qt's reader resamples after decoding at 1/4 and 1/2, and reads a
        // progressive file's refinements, which a scaled decode may skip.
        const bool baseline = file.startsWith(QLatin1String("baseline"));
        row("1/8 just covers", eighth, eighth, baseline);
        row("one pixel wider needs 1/4", eighth + QSize(1, 0), quarter, false);
        row("one pixel taller needs 1/4", eighth + QSize(0, 1), quarter, false);
        row("squeezed flat", QSize(60, 8), half, false);
        row("1/2", QSize(70, 40), half, false);
        row("whole size", full, full, true);
        row("larger than the file", QSize(300, 200), full, true);
    }

    const QString custom = QStringLiteral("progressive_custom.jpg");
    const QString standard = QStringLiteral("progressive_444.jpg");
    QTest::newRow("cut in the first scan, small box") << "cut_in_first_scan.jpg" << standard << eighth << refused << 0.0 << false;
    QTest::newRow("cut in the first scan, whole size") << "cut_in_first_scan.jpg" << standard << full << refused << 0.0 << false;
    QTest::newRow("damaged first scan, small box") << "damaged_first_scan.jpg" << standard << eighth << refused << 0.0 << false;
    QTest::newRow("damaged first scan, whole size") << "damaged_first_scan.jpg" << standard << full << refused << 0.0 << false;
    // Luma's DC comes one bit short first; that first pass is enough for
    // 1/8, but not for anything larger, which needs AC scans after it.
    QTest::newRow("cut in DC refinement, at 1/8") << "cut_in_dc_refinement.jpg" << custom << eighth << eighth << stretchedMinimum << false;
    QTest::newRow("cut in DC refinement, drawn larger") << "cut_in_dc_refinement.jpg" << custom << quarter << refused << 0.0 << false;
    QTest::newRow("cut after DC, at 1/8") << "cut_after_dc.jpg" << custom << eighth << eighth << stretchedMinimum << true;
    QTest::newRow("cut after DC, drawn larger") << "cut_after_dc.jpg" << custom << quarter << refused << 0.0 << false;
    QTest::newRow("cut after low band, at 1/8") << "cut_after_low_band.jpg" << custom << eighth << eighth << stretchedMinimum << true;
    QTest::newRow("cut after low band, at 1/4") << "cut_after_low_band.jpg" << custom << quarter << quarter << stretchedMinimum << false;
    QTest::newRow("cut after low band, drawn larger") << "cut_after_low_band.jpg" << custom << half << refused << 0.0 << false;
    QTest::newRow("cut after low band, whole size") << "cut_after_low_band.jpg" << custom << full << refused << 0.0 << false;
}

void JpegDecoderTest::decodesAsFarAsTheBoxNeeds()
{
    QFETCH(QString, file);
    QFETCH(QString, whole);
    QFETCH(QSize, box);
    QFETCH(QSize, decoded);
    QFETCH(double, minimumPsnr);
    QFETCH(bool, exact);

    const QByteArray bytes = fixture(file);
    QVERIFY(pictures::isJpeg(bytes));
    QString error;
    const QImage picture = pictures::decodeJpeg(bytes, box, &error);
    if (decoded.isEmpty()) {
        QVERIFY2(picture.isNull(), "a picture with missing or damaged parts was accepted");
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(!picture.isNull(), qPrintable(error));
    QCOMPARE(picture.size(), decoded);

    // Qt's own reader decodes the whole file; both are stretched to the box
    // the way an image box does.
    QByteArray wholeBytes = fixture(whole);
    QBuffer buffer(&wholeBytes);
    const QImage reference = QImageReader(&buffer, "jpeg").read();
    QVERIFY(!reference.isNull());
    QCOMPARE(picture.isGrayscale(), reference.isGrayscale());
    const double measured = psnr(stretched(picture, box), stretched(reference, box));
    QVERIFY2(measured >= minimumPsnr, qPrintable(QStringLiteral("%1 dB").arg(measured)));

    // Where Qt's reader decodes at the very same scale, without resampling,
    // both decoders must give the same pixels.
    if (exact) {
        QBuffer again(&wholeBytes);
        QImageReader sameScale(&again, "jpeg");
        sameScale.setScaledSize(decoded);
        const double same = psnr(picture.convertToFormat(QImage::Format_RGB32),
                                 sameScale.read().convertToFormat(QImage::Format_RGB32));
        QVERIFY2(same >= 45, qPrintable(QStringLiteral("%1 dB from Qt's decode at this scale").arg(same)));
    }
    QVERIFY2(measured >= minimumPsnr, qPrintable(QStringLiteral("%1 dB").arg(measured)));
}

// Leaves `pattern` in freed heap blocks of the sizes a decode's
// coefficient arrays take, where the next decode's arrays are likely to be.
void litterHeap(char pattern)
{
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t size = 1024; size <= (std::size_t(4) << 20); size *= 2)
        for (int i = 0; i < 4; ++i) {
            blocks.emplace_back(new char[size]);
            std::memset(blocks.back().get(), pattern, size);
        }
}

void JpegDecoderTest::showsNothingTheHeapHeldBefore_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("box");
    // A progressive decode stops reading scans early, so coefficients no
    // scan wrote must read as zero, including those a refinement scan reads
    // back, at every scale.
    for (const char* name : {"progressive_444.jpg", "progressive_custom.jpg", "early_refinement.jpg",
                             "grey_progressive.jpg", "restart_420.jpg"})
        for (QSize box : {QSize(20, 12), QSize(40, 24), QSize(79, 47), QSize(157, 93)})
            QTest::addRow("%s at %dx%d", name, box.width(), box.height()) << QString::fromLatin1(name) << box;
}

// Two decodes, each after leaving a different pattern where its arrays will
// be, give the same pixels only if nothing left unzeroed reaches them.
void JpegDecoderTest::showsNothingTheHeapHeldBefore()
{
    QFETCH(QString, file);
    QFETCH(QSize, box);
    const QByteArray bytes = fixture(file);
    QString error;
    QVERIFY2(!pictures::decodeJpeg(bytes, box, &error).isNull(), qPrintable(error));
    litterHeap('\x55');
    const QImage first = pictures::decodeJpeg(bytes, box, &error);
    litterHeap('\x2a');
    const QImage second = pictures::decodeJpeg(bytes, box, &error);
    QVERIFY2(!first.isNull() && !second.isNull(), qPrintable(error));
    QCOMPARE(first, second);
}

void JpegDecoderTest::refusesWhatIsNotAJpegFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("start-of-image only") << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("headers only") << fixture(QStringLiteral("baseline_420.jpg")).left(200);
    QTest::newRow("start-of-image then garbage") << QByteArray("\xFF\xD8\xFF\x01garbage, not a marker segment", 34);
}

void JpegDecoderTest::refusesWhatIsNotAJpegFile()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(pictures::decodeJpeg(bytes, QSize(20, 20), &error).isNull());
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(JpegDecoderTest)
#include "jpeg_decoder_test.moc"
