/*
 * Tests the program's built-in picture files and how picture boxes show them. `catalogue` checks
 * each file's bytes against the layout the file format requires, using the small little- and
 * big-endian readers, the JPEG frame walker and the `Facts` rows built by `jpeg`, `bitmap` and
 * `icon`. `decodesWithInstalledPlugins` then reads the same rows through the image plugins. The
 * box tests draw `ImageBox` widgets and the main window's boxes and compare their pixels. The
 * broken-file tests damage a temporary copy of right1.jpg and check both the error text from
 * `decodePicture` and the exit of a separate helper process. `cursorClickPoint` reads hot spots
 * from cursor bytes written to temporary files.
 */
#include "controls/image_box.h"
#include "pictures/picture.h"
#include "support.h"
#include "windows/main_window/main_window.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>
#include <cstdlib>
#include <memory>

using main_window::MainWindow;

namespace {

// Built-in files are read from the `:/pictures/` resource prefix, so tests never touch the working
// directory.
QString resource(const QString& file)
{
    return QStringLiteral(":/pictures/") + file;
}

// If the open fails, only a warning is printed and `readAll` on the closed file gives an empty
// array; `catalogue` catches that with its non-empty check.
QByteArray resourceBytes(const QString& file)
{
    QFile f(resource(file));
    if (!f.open(QIODevice::ReadOnly))
        qWarning("cannot open %s", qPrintable(f.fileName()));
    return f.readAll();
}

// These readers do no bounds checks: each caller must already know that `at` plus the width read
// lies inside `b`.
quint16 le16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 le32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 le32s(const QByteArray& b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint16 be16(const uchar* p) { return qFromBigEndian<quint16>(p); }

// What a JPEG file's frame header says about the picture.
struct JpegFrame {
    // The marker byte that follows 0xFF, for example 0xC0 for a baseline frame or 0xC2 for a
    // progressive one; it stays 0 when `error` is set.
    int marker = 0;
    int precision = 0;
    // Width then height, taken from the frame header, where the height is stored before the width.
    QSize size;
    QList<QPoint> sampling; // horizontal, vertical factor of each component
    // Empty when the frame was found; otherwise it says where the walk stopped, and the other
    // fields keep their defaults.
    QString error;
};

bool isFrameMarker(uchar m)
{
    // C4, C8 and CC share the range but are tables and a reserved code.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Steps from the start-of-image marker over every segment by its length
// (application segments included) to the first frame header. A scan or the
// end of the image before any frame header means a broken file.
JpegFrame readJpegFrame(const QByteArray& bytes)
{
    JpegFrame frame;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    // Four bytes is the least that holds the start-of-image marker plus the next marker.
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) {
        frame.error = QStringLiteral("no start-of-image marker");
        return frame;
    }
    // The walk starts just past the start-of-image marker; `pos` always points at a 0xFF that
    // should begin the next marker.
    qsizetype pos = 2;
    // Needs two bytes for a marker; a file that runs out here without a frame header falls through
    // to the "no frame header" error below.
    while (pos + 1 < n) {
        if (d[pos] != 0xFF) {
            frame.error = QStringLiteral("lost marker sync at byte %1").arg(pos);
            return frame;
        }
        const uchar marker = d[pos + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++pos;
            continue;
        }
        // `pos` now points at the segment's two-byte length, which counts itself but not the
        // marker.
        pos += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // stand-alone markers have no length
        // 0xD9 ends the image and 0xDA starts scan data; seeing either before a frame header means
        // the file is broken.
        if (marker == 0xD9 || marker == 0xDA) {
            frame.error = QStringLiteral("marker %1 before any frame header").arg(marker, 2, 16);
            return frame;
        }
        // The length field itself must fit before it is read.
        if (pos + 2 > n) {
            frame.error = QStringLiteral("segment length cut off at byte %1").arg(pos);
            return frame;
        }
        const int length = be16(d + pos);
        // Any length below 2 could not cover its own field, and would make the walk stall or step
        // backwards.
        if (length < 2 || pos + length > n) {
            frame.error = QStringLiteral("segment %1 runs past the end").arg(marker, 2, 16);
            return frame;
        }
        if (isFrameMarker(marker)) {
            // `s` skips the length field, so `s[0]` is the precision, `s[1..2]` the height,
            // `s[3..4]` the width and `s[5]` the component count.
            const uchar* s = d + pos + 2;
            const int components = length >= 8 ? s[5] : 0;
            // Eight bytes cover length, precision, height, width and count, plus three per
            // component; a three-component frame must give exactly 17.
            if (length < 8 || length != 8 + 3 * components) {
                frame.error = QStringLiteral("frame header of %1 bytes").arg(length);
                return frame;
            }
            frame.marker = marker;
            frame.precision = s[0];
            frame.size = QSize(be16(s + 3), be16(s + 1));
            // Each component entry is id, sampling byte and table number; the high nibble of the
            // sampling byte is horizontal and the low nibble vertical, so 0x22 gives (2, 2).
            for (int c = 0; c < components; ++c)
                frame.sampling << QPoint(s[6 + 3 * c + 1] >> 4, s[6 + 3 * c + 1] & 0x0F);
            return frame;
        }
        // Skips the whole segment, including application segments, so the next marker is read at
        // its start.
        pos += length;
    }
    frame.error = QStringLiteral("no frame header");
    return frame;
}

enum class Kind { Jpeg, Bitmap, Icon };

// One image of an icon or cursor file. For an icon, field1 and field2 are
// the plane count and bit count; a cursor keeps its hot spot there instead.
struct IconImage {
    // Entries are kept in the order they appear in the file's directory; `catalogue` checks that
    // each image starts where the one before ended.
    int width;
    int height;
    // The palette size in the directory entry; `catalogue` also counts it as that many 4-byte
    // palette entries in the image size.
    int colours;
    int field1;
    int field2;
    // Byte size of the embedded image, header and palette included, as the directory entry records
    // it.
    int bytes;
    int bitCount; // of the embedded bitmap header
};

// Everything the catalogue promises about one built-in file.
struct Facts {
    // Picks which group of fields a row fills and which branch `catalogue` runs.
    Kind kind = Kind::Jpeg;
    QSize size; // of the first image
    // Only filled for JPEG rows.
    int frameMarker = 0;
    QList<QPoint> sampling;
    // Bitmap and icon rows only; JPEG rows are checked through their frame header alone.
    qint64 fileSize = 0;
    // Bitmap rows only: bytes per pixel row after padding to a multiple of four.
    int stride = 0;
    // Icon rows only: 1 for an icon file, 2 for a cursor file, as the rows below use them.
    int iconType = 0;
    QList<IconImage> images;
};

Facts jpeg(QSize size, int frameMarker, QList<QPoint> sampling)
{
    Facts f;
    f.kind = Kind::Jpeg;
    f.size = size;
    f.frameMarker = frameMarker;
    f.sampling = std::move(sampling);
    return f;
}

Facts bitmap(QSize size, qint64 fileSize, int stride)
{
    Facts f;
    f.kind = Kind::Bitmap;
    f.size = size;
    f.fileSize = fileSize;
    f.stride = stride;
    return f;
}

Facts icon(int type, qint64 fileSize, QList<IconImage> images)
{
    Facts f;
    f.kind = Kind::Icon;
    // The first image sets `size`, so an icon row must list at least one image.
    f.size = QSize(images.front().width, images.front().height);
    f.iconType = type;
    f.fileSize = fileSize;
    f.images = std::move(images);
    return f;
}

// Frame marker values that `catalogue` compares with `JpegFrame::marker`.
constexpr int baseline = 0xC0;
constexpr int progressive = 0xC2;

// Compares red, green and blue only, each within `tolerance`; alpha is ignored, so smoothing a
// flat colour can pass as that colour.
bool near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(QColor c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Left half red, right half blue: where the halves land shows how a box
// stretched the picture.
pictures::PictureRef twoColourPicture()
{
    // Columns 0 to 9 are red and columns 10 to 19 are blue, so a box drawn at any width should
    // switch colour at its middle.
    QImage image(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, x < image.width() / 2 ? Qt::red : Qt::blue);
    return std::make_shared<const pictures::Picture>(std::move(image));
}

// Mean difference per channel between two pictures of the same size.
double meanDifference(const QImage& a, const QImage& b)
{
    // Both images must be the same size; the sum is divided by three channels per pixel, so 0
    // means identical and 255 the most different possible.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// Registers `Facts` so it can be a column type in the data-driven tests.
Q_DECLARE_METATYPE(Facts)

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    // Runs after every test function, so each one that shows the main window starts from forms
    // built afresh.
    void cleanup() { releaseForms(); }

    void catalogue_data();
    void catalogue();
    // Reuses the catalogue rows, so every file whose layout is checked is also decoded.
    void decodesWithInstalledPlugins_data() { catalogue_data(); }
    void decodesWithInstalledPlugins();

    void boxStretchesPictureToFill_data();
    void boxStretchesPictureToFill();

    void settingFromAnotherBoxSharesThePicture();
    void mainWindowBoxesHoldTheirPictures();
    void photographsFillTheirBoxes_data();
    void photographsFillTheirBoxes();

    void brokenFileIsAnError_data();
    void brokenFileIsAnError();
    // Same damage rows as the in-process test, so the error text and the process exit are checked
    // for the same broken copies.
    void brokenFileEndsTheProgram_data() { brokenFileIsAnError_data(); }
    void brokenFileEndsTheProgram();

    void cursorClickPoint_data();
    void cursorClickPoint();

private:
    MainWindow* showMainWindow();
    // A copy of right1.jpg changed as the row says, in a temporary file.
    std::unique_ptr<QTemporaryFile> brokenCopy(const QString& damage);
};

// Each row names a built-in file and what its header bytes must hold.
void PicturesTest::catalogue_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Facts>("facts");

    const QList<QPoint> subsampled{{2, 2}, {1, 1}, {1, 1}}; // Y 2x2, Cb and Cr 1x1
    const QList<QPoint> full{{1, 1}, {1, 1}, {1, 1}};
    // The only JPEG whose size differs from 50 x 50 among the right and wrong files; `brokenCopy`
    // damages copies of it.
    QTest::newRow("right1.jpg") << "right1.jpg" << jpeg({354, 353}, baseline, subsampled);
    for (int n = 2; n <= 12; ++n) {
        const QString file = QStringLiteral("right%1.jpg").arg(n);
        QTest::newRow(qPrintable(file)) << file << jpeg({50, 50}, baseline, subsampled);
    }
    QTest::newRow("wrong1.jpg") << "wrong1.jpg" << jpeg({50, 50}, baseline, subsampled);
    QTest::newRow("photo_bedroom.jpg") << "photo_bedroom.jpg" << jpeg({350, 233}, baseline, subsampled);
    // The three larger photographs are progressive and have no chroma subsampling.
    for (const char* file : {"photo_woodland.jpg", "photo_roof.jpg", "photo_porch.jpg"})
        QTest::newRow(file) << QString(file) << jpeg({950, 525}, progressive, full);
    // Stride: 63 pixels x 3 bytes = 189, padded to 192; file size 54 + 192 x 66 = 12726.
    QTest::newRow("wrong2.bmp") << "wrong2.bmp" << bitmap({63, 66}, 12726, 192);
    // 368 x 3 = 1104 is already a multiple of four, so the stride needs no padding; 54 + 1104 x
    // 210 = 231894.
    QTest::newRow("flag.bmp") << "flag.bmp" << bitmap({368, 210}, 231894, 1104);
    // The 32 x 32 image is 40 + 16 x 4 + (16 + 4) x 32 = 744 bytes, and the 16 x 16 image is 40 +
    // 64 + (8 + 4) x 16 = 296; 6 + 2 x 16 + 744 + 296 = 1078.
    QTest::newRow("close.ico") << "close.ico"
                               << icon(1, 1078, {{32, 32, 16, 1, 4, 744, 4}, {16, 16, 16, 1, 4, 296, 4}});
    // A cursor: field1 and field2 hold the hot spot (12, 1), which `cursorClickPoint` expects as
    // well.
    QTest::newRow("hand.cur") << "hand.cur" << icon(2, 766, {{32, 32, 16, 12, 1, 744, 4}});
    // The first image has two colours at one bit: 40 + 8 + (4 + 4) x 32 = 304 bytes.
    QTest::newRow("vastrelo.ico") << "vastrelo.ico"
                                  << icon(1, 1398, {{32, 32, 2, 1, 1, 304, 1},
                                                    {32, 32, 16, 1, 4, 744, 4},
                                                    {16, 16, 16, 1, 4, 296, 4}});
}

// Works from the raw bytes only, so a file that some decoder would accept still fails when its
// layout differs from the row.
void PicturesTest::catalogue()
{
    QFETCH(QString, file);
    QFETCH(Facts, facts);
    const QByteArray bytes = resourceBytes(file);
    QVERIFY(!bytes.isEmpty());

    switch (facts.kind) {
    case Kind::Jpeg: {
        const JpegFrame frame = readJpegFrame(bytes);
        QVERIFY2(frame.error.isEmpty(), qPrintable(frame.error));
        QCOMPARE(frame.marker, facts.frameMarker);
        QCOMPARE(frame.precision, 8);
        QCOMPARE(frame.size, facts.size);
        QCOMPARE(frame.sampling, facts.sampling);
        break;
    }
    case Kind::Bitmap: {
        QCOMPARE(bytes.size(), facts.fileSize);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // The size field at offset 2 must agree with the real file length.
        QCOMPARE(le32(bytes, 2), quint32(facts.fileSize));
        QCOMPARE(le32(bytes, 10), 54u); // pixels straight after the two headers
        QCOMPARE(le32(bytes, 14), 40u);
        QCOMPARE(le32s(bytes, 18), facts.size.width());
        QCOMPARE(le32s(bytes, 22), facts.size.height()); // positive: stored bottom-up
        QCOMPARE(le16(bytes, 26), quint16(1));
        QCOMPARE(le16(bytes, 28), quint16(24));
        // Compression 0 means uncompressed pixel rows, which the stride and size checks below
        // depend on.
        QCOMPARE(le32(bytes, 30), 0u);
        // Rounds the row up to whole 4-byte words, so width 63 gives 189 bytes and then 192.
        const int stride = (facts.size.width() * 3 + 3) / 4 * 4;
        QCOMPARE(stride, facts.stride);
        // The file is exactly the two headers plus the padded rows, with no palette and nothing
        // after the pixels.
        QCOMPARE(54 + qint64(stride) * facts.size.height(), facts.fileSize);
        const quint32 imageSize = le32(bytes, 34);
        // Zero is allowed here because uncompressed bitmaps may leave the image size field unset.
        QVERIFY2(imageSize == 0 || imageSize == quint32(stride * facts.size.height()),
                 qPrintable(QString::number(imageSize)));
        break;
    }
    case Kind::Icon: {
        QCOMPARE(bytes.size(), facts.fileSize);
        QCOMPARE(le16(bytes, 0), quint16(0));
        QCOMPARE(le16(bytes, 2), quint16(facts.iconType));
        QCOMPARE(le16(bytes, 4), quint16(facts.images.size()));
        // The image data starts right after the 6-byte header and one 16-byte directory entry per
        // image.
        qsizetype offset = 6 + 16 * facts.images.size();
        for (int i = 0; i < facts.images.size(); ++i) {
            const IconImage& want = facts.images[i];
            const qsizetype entry = 6 + 16 * i;
            // Sizes are stored as single bytes, so the comparison truncates the expected value the
            // same way.
            QCOMPARE(uchar(bytes[entry]), uchar(want.width));
            QCOMPARE(uchar(bytes[entry + 1]), uchar(want.height));
            QCOMPARE(uchar(bytes[entry + 2]), uchar(want.colours));
            QCOMPARE(uchar(bytes[entry + 3]), uchar(0));
            QCOMPARE(le16(bytes, entry + 4), quint16(want.field1));
            QCOMPARE(le16(bytes, entry + 6), quint16(want.field2));
            QCOMPARE(le32(bytes, entry + 8), quint32(want.bytes));
            QCOMPARE(le32(bytes, entry + 12), quint32(offset)); // images follow one another
            QVERIFY(offset + want.bytes <= bytes.size());

            // The embedded bitmap stacks the colour image on its mask.
            QCOMPARE(le32(bytes, offset), 40u);
            QCOMPARE(le32s(bytes, offset + 4), want.width);
            // The height is doubled because the colour rows and the one-bit mask rows are counted
            // together.
            QCOMPARE(le32s(bytes, offset + 8), 2 * want.height);
            QCOMPARE(le16(bytes, offset + 12), quint16(1));
            QCOMPARE(le16(bytes, offset + 14), quint16(want.bitCount));
            QCOMPARE(le32(bytes, offset + 16), 0u);
            // Rows are padded to 32-bit words: 32 pixels at 4 bits is 16 bytes, and the 32-pixel
            // mask is 4 bytes.
            const int colourRow = (want.width * want.bitCount + 31) / 32 * 4;
            const int maskRow = (want.width + 31) / 32 * 4;
            // Header, palette and both row sets must add up to exactly the size the directory
            // entry gives.
            QCOMPARE(40 + 4 * want.colours + (colourRow + maskRow) * want.height, want.bytes);
            offset += want.bytes;
        }
        // After the last image the offset must reach the end of the file, with no trailing bytes.
        QCOMPARE(offset, bytes.size());
        break;
    }
    }
}

void PicturesTest::decodesWithInstalledPlugins()
{
    QFETCH(QString, file);
    QFETCH(Facts, facts);
    QImageReader reader(resource(file));
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    // JPEG and bitmap rows hold one image; icon rows are read one image at a time in directory
    // order.
    const int images = facts.kind == Kind::Icon ? int(facts.images.size()) : 1;
    if (facts.kind == Kind::Icon)
        QCOMPARE(reader.imageCount(), images);
    for (int i = 0; i < images; ++i) {
        // Image 0 is where the reader starts, so it jumps only for later images.
        if (i > 0)
            QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("image %1: %2").arg(i).arg(reader.errorString())));
        const QSize want = facts.kind == Kind::Icon ? QSize(facts.images[i].width, facts.images[i].height)
                                                     : facts.size;
        QCOMPARE(image.size(), want);
    }
}

void PicturesTest::boxStretchesPictureToFill_data()
{
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<bool>("border");
    QTest::newRow("square, stretched across and down") << QSize(33, 33) << false;
    QTest::newRow("wide") << QSize(80, 20) << false;
    QTest::newRow("narrow, squeezed across") << QSize(12, 40) << false;
    QTest::newRow("flat, squeezed down") << QSize(60, 4) << false;
    QTest::newRow("square with border") << QSize(33, 33) << true;
    QTest::newRow("wide with border") << QSize(80, 20) << true;
}

// Sets the palette's window colour to yellow, so any pixel the picture fails to cover would show
// up as background in the checks below.
void PicturesTest::boxStretchesPictureToFill()
{
    QFETCH(QSize, boxSize);
    QFETCH(bool, border);
    const QColor borderColour(0, 160, 0);
    const QColor background(255, 255, 0);

    controls::ImageBox box;
    QPalette palette = box.palette();
    palette.setColor(QPalette::WindowText, borderColour);
    palette.setColor(QPalette::Window, background); // what an uncovered pixel would show
    box.setPalette(palette);
    box.resize(boxSize);
    box.setBorder(border);
    box.setPicture(twoColourPicture());
    const QImage drawn = box.grab().toImage();
    QCOMPARE(drawn.size(), boxSize);

    // With a border, the outermost ring of pixels belongs to the border and only the rest should
    // show the picture.
    const QRect inside = border ? drawn.rect().adjusted(1, 1, -1, -1) : drawn.rect();
    if (border) {
        for (int x = 0; x < drawn.width(); ++x)
            for (int y : {0, drawn.height() - 1})
                QVERIFY2(drawn.pixelColor(x, y) == borderColour, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        for (int y = 0; y < drawn.height(); ++y)
            for (int x : {0, drawn.width() - 1})
                QVERIFY2(drawn.pixelColor(x, y) == borderColour, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }

    // Corners of the inside show the picture, not the background.
    QVERIFY(near(drawn.pixelColor(inside.topLeft()), Qt::red));
    QVERIFY(near(drawn.pixelColor(inside.bottomLeft()), Qt::red));
    QVERIFY(near(drawn.pixelColor(inside.topRight()), Qt::blue));
    QVERIFY(near(drawn.pixelColor(inside.bottomRight()), Qt::blue));

    // Each row changes from red to blue once, at the middle of the inside;
    // smoothing may blend the pixels next to the split, nowhere else.
    const double middle = inside.left() + inside.width() / 2.0;
    // For a 31-pixel inside starting at 1, middle is 16.5 and blend is 1.55, so columns 15 to 17
    // may be mixed; for 80 wide, blend is 4.
    const double blend = std::max(1.5, inside.width() / 20.0); // one source pixel wide
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int firstBlue = -1;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            const QString where = QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(describe(c));
            // Tests use pixel centres, so column x counts as red only when x + 0.5 lies left of
            // the mixed band.
            const double centre = x + 0.5;
            if (centre < middle - blend)
                QVERIFY2(near(c, Qt::red), qPrintable(where));
            else if (centre > middle + blend)
                QVERIFY2(near(c, Qt::blue), qPrintable(where));
            else
                QVERIFY2(c.green() <= 3 && c.red() + c.blue() >= 250, qPrintable(where));
            // The first column where blue wins marks the split, which must lie within one pixel of
            // the middle.
            if (firstBlue < 0 && c.blue() > c.red())
                firstBlue = x;
        }
        QVERIFY2(std::abs(firstBlue - middle) <= 1.0, qPrintable(QStringLiteral("row %1 splits at %2").arg(y).arg(firstBlue)));
    }

    // The inside of a bordered box is exactly a borderless box of that
    // size: the picture is scaled to the inside, not drawn under the border.
    // A picture that changes everywhere shows a shift that two flat halves hide.
    if (border) {
        // Each column and each row has its own colour, so an offset of even one pixel would change
        // the copied inside.
        QImage ramp(20, 10, QImage::Format_RGB32);
        for (int y = 0; y < ramp.height(); ++y)
            for (int x = 0; x < ramp.width(); ++x)
                ramp.setPixel(x, y, qRgb(x * 12, y * 25, 128));
        const auto picture = std::make_shared<const pictures::Picture>(std::move(ramp));
        box.setPicture(picture);
        controls::ImageBox twin;
        // The twin has no border and is exactly the inside's size, so the two grabs must match
        // pixel for pixel.
        twin.resize(inside.size());
        twin.setPicture(picture);
        QCOMPARE(box.grab().toImage().copy(inside), twin.grab().toImage());
    }
}

// Shows the shared main form and waits until its window is on screen; it returns the window even
// when the wait times out, after a warning.
MainWindow* PicturesTest::showMainWindow()
{
    Form1().show();
    MainWindow* window = Form1().window();
    if (!QTest::qWaitForWindowExposed(window, support::patience))
        qWarning("main window not exposed");
    return window;
}

// Setting box 5 from box 18 should add an owner of the same picture object, not copy its pixels.
void PicturesTest::settingFromAnotherBoxSharesThePicture()
{
    MainWindow* window = showMainWindow();
    QVERIFY(window);
    controls::ImageBox* status = window->Image(5);
    controls::ImageBox* source = window->Image(18);
    QVERIFY(!status->picture());
    // A reference into box 18's own pointer; it stays valid because box 18 is never given another
    // picture here.
    const pictures::PictureRef& held = source->picture();
    QVERIFY(held);
    const pictures::Picture* picture = held.get();
    // Counted before sharing, so each later count can be checked against this base.
    const long owners = held.use_count();
    const qint64 key = held->image().cacheKey();
    const uchar* bits = held->image().constBits();

    // After this call both boxes point at one picture, so its use count goes up by one.
    status->setPicture(source->picture());

    QCOMPARE(status->picture().get(), picture);
    QCOMPARE(source->picture().get(), picture);
    QCOMPARE(source->picture().use_count(), owners + 1);
    QCOMPARE(status->picture()->image().cacheKey(), key);
    // Same bits address: the image data itself was not copied.
    QCOMPARE(status->picture()->image().constBits(), bits);

    // Drawing it at the status box's size scales a copy for the box and
    // leaves the shared pixels alone.
    const QImage drawn = status->grab().toImage();
    // Skips the outer ring of pixels in case the box draws a border, so only picture pixels are
    // counted.
    QSet<QRgb> colours;
    for (int y = 1; y < drawn.height() - 1; ++y)
        for (int x = 1; x < drawn.width() - 1; ++x)
            colours.insert(drawn.pixel(x, y));
    // More than 8 colours shows the picture was really drawn and not a flat fill.
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    QCOMPARE(source->picture()->image().cacheKey(), key);
    QCOMPARE(source->picture()->image().constBits(), bits);
    QCOMPARE(source->picture().use_count(), owners + 1);

    // An empty pointer drops the status box's share, so the count goes back to what it was.
    status->setPicture({});
    QCOMPARE(source->picture().use_count(), owners);
}

void PicturesTest::mainWindowBoxesHoldTheirPictures()
{
    MainWindow* window = showMainWindow();
    QVERIFY(window);
    // Boxes that the main window must fill with pictures as it is built.
    for (int n : {27, 28, 29, 30, 1, 2, 9, 10, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26})
        QVERIFY2(window->Image(n)->picture(), qPrintable(QStringLiteral("Image%1 is empty").arg(n)));
    // These boxes must start empty.
    for (int n : {3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16})
        QVERIFY2(!window->Image(n)->picture(), qPrintable(QStringLiteral("Image%1 has a picture").arg(n)));

    const QImage drawn = window->Image(29)->grab().toImage();
    QCOMPARE(drawn.size(), window->Image(29)->size());
    QSet<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    // More than 64 colours shows a photograph, not a fill or a blank box.
    QVERIFY2(colours.size() > 64, qPrintable(QString::number(colours.size())));
}

void PicturesTest::photographsFillTheirBoxes_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("file");
    QTest::newRow("Image27 porch") << 27 << "photo_porch.jpg";
    QTest::newRow("Image28 bedroom") << 28 << "photo_bedroom.jpg";
    QTest::newRow("Image29 woodland") << 29 << "photo_woodland.jpg";
    QTest::newRow("Image30 roof") << 30 << "photo_roof.jpg";
}

// The window decodes each photograph at about its box's size, covering the
// box both ways, and the box stretches it over its whole area: what it shows
// is the whole file squeezed to the box, not a part of it or a letterbox.
void PicturesTest::photographsFillTheirBoxes()
{
    QFETCH(int, image);
    QFETCH(QString, file);
    MainWindow* window = showMainWindow();
    QVERIFY(window);
    controls::ImageBox* box = window->Image(image);
    QVERIFY(box->picture());

    const QImage full = QImageReader(resource(file)).read();
    QVERIFY(!full.isNull());
    const QSize decoded = box->picture()->image().size();
    // The target is in device pixels, so on a 2x screen a 100 x 60 box must be covered by a 200 x
    // 120 picture.
    const QSize drawnAt = box->size() * box->devicePixelRatioF();
    QVERIFY2(decoded.width() >= drawnAt.width() && decoded.height() >= drawnAt.height(),
             qPrintable(QStringLiteral("%1x%2").arg(decoded.width()).arg(decoded.height())));
    // The decoded picture is never larger than the file at full size.
    QVERIFY(decoded.width() <= full.width() && decoded.height() <= full.height());
    // The decoder halves in steps of its own: the picture is the file at the
    // coarsest of 1/8, 1/4, 1/2 and 1 that still covers the box.
    const auto atScale = [&](int denominator) {
        // Rounds up, so a 950 x 525 file at 1/8 gives 119 x 66.
        return QSize((full.width() + denominator - 1) / denominator, (full.height() + denominator - 1) / denominator);
    };
    const auto covers = [&](QSize s) { return s.width() >= drawnAt.width() && s.height() >= drawnAt.height(); };
    // Starts at the coarsest step and halves it until the picture covers the box; for a 200 x 120
    // target, 1/8 gives 119 x 66, which is too small, and 1/4 gives 238 x 132.
    int denominator = 8;
    while (denominator > 1 && !covers(atScale(denominator)))
        denominator /= 2;
    // Decoding at any finer step than this would do more work than the box needs.
    QCOMPARE(decoded, atScale(denominator));
    // Stretched where it was decoded, to just the pixels the box fills, so
    // the window's first paint has nothing left to scale.
    const QImage ready = box->picture()->stretchedTo(drawnAt);
    QVERIFY(!ready.isNull());
    // The prepared image must match what the static `stretched` makes from the same decoded
    // pixels.
    QCOMPARE(ready, pictures::Picture::stretched(box->picture()->image(), drawnAt));
    const double fullAspect = double(full.width()) / full.height();
    // Allows for rounding at the coarse step: for an aspect near 1.81 the width may differ from
    // height x aspect by under 2.81 pixels.
    QVERIFY(std::abs(decoded.width() - decoded.height() * fullAspect) <= fullAspect + 1.0);

    // Compared at a sixth of the box size, where scaling twice instead of
    // once no longer shows but the framing does.
    const QImage drawn = box->grab().toImage();
    // Shrinking all three candidates by six hides the small differences between one smooth scaling
    // and two.
    const auto coarse = [&](const QImage& picture) {
        return picture.scaled(drawn.size() / 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // What the box should show: the whole file squeezed to the drawn size.
    const QImage stretched = coarse(full.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The alternative that must lose: the file scaled up to cover the box, then centre-cropped.
    const QImage cover = full.scaled(drawn.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage cropped = coarse(cover.copy(QRect(QPoint((cover.width() - drawn.width()) / 2,
                                                          (cover.height() - drawn.height()) / 2),
                                                   drawn.size())));
    const double fromStretched = meanDifference(coarse(drawn), stretched);
    const double fromCropped = meanDifference(coarse(drawn), cropped);
    const QString numbers = QStringLiteral("%1 from the stretched file, %2 from a centred crop")
                                .arg(fromStretched)
                                .arg(fromCropped);
    QVERIFY2(fromStretched < 3.0, qPrintable(numbers));
    // The drawing must be clearly closer to the stretched file than to the crop, not just close
    // enough to both.
    QVERIFY2(fromStretched < fromCropped / 2, qPrintable(numbers));
}

void PicturesTest::brokenFileIsAnError_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason"); // empty: the copy decodes
    // The exact text that `decodePicture` gives for a file that ends too soon; the rows below also
    // expect it in the helper's report.
    const QString cutShort = QStringLiteral("el archivo termina antes que la imagen");
    QTest::newRow("whole copy") << "none" << QString();
    QTest::newRow("cut inside the headers") << "cut" << cutShort;
    // The decoder would fill the rest with grey; a box must not show that.
    QTest::newRow("cut inside the scan") << "cut scan" << cutShort;
    QTest::newRow("garbage") << "garbage" << "el archivo no contiene ninguna imagen";
    QTest::newRow("empty") << "empty" << "el archivo no contiene ninguna imagen";
}

// The returned file is closed but still exists; it is removed when the pointer is destroyed, so
// callers keep it until the test ends.
std::unique_ptr<QTemporaryFile> PicturesTest::brokenCopy(const QString& damage)
{
    // Rows that match no damage branch, such as "none", write an exact copy.
    const QByteArray original = resourceBytes(QStringLiteral("right1.jpg"));
    QByteArray bytes = original;
    if (damage == QLatin1String("cut")) {
        // Up to the middle of the frame header: nothing past it can be read.
        const qsizetype frame = original.indexOf(QByteArray("\xFF\xC0", 2));
        if (frame < 0)
            qFatal("right1.jpg has no baseline frame header");
        // Keeps six bytes from the marker on, which ends the file in the middle of the height
        // field.
        bytes.truncate(frame + 6);
    } else if (damage == QLatin1String("cut scan")) {
        const qsizetype scan = original.indexOf(QByteArray("\xFF\xDA", 2));
        if (scan < 0)
            qFatal("right1.jpg has no scan");
        // Cuts halfway between the start of the scan and the end of the file, so the headers are
        // whole but the image data is not.
        bytes.truncate((scan + original.size()) / 2);
    } else if (damage == QLatin1String("garbage")) {
        // Byte i becomes (i x 37 + 11) mod 256, so byte 0 is 11 and byte 1 is 48; the copy then no
        // longer starts with a start-of-image marker.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 37 + 11) & 0xFF);
    } else if (damage == QLatin1String("empty")) {
        bytes.clear();
    }
    // The `.jpg` ending is kept on the random name, so the copy carries the same extension as the
    // original.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("vastrelo-XXXXXX.jpg")));
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
        qWarning("cannot write %s", qPrintable(file->fileName()));
    // Closed so the decoder, or the helper process, reads it from its own handle after all bytes
    // are on disk.
    file->close();
    return file;
}

// An empty `reason` means the copy must decode; otherwise no picture may come back and the error
// must match word for word.
void PicturesTest::brokenFileIsAnError()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    const auto file = brokenCopy(damage);
    QString error;
    // The 33 x 33 box makes the decoder pick its coarsest step that still covers that box, as
    // `photographsFillTheirBoxes` checks.
    const pictures::PictureRef picture = pictures::decodePicture(file->fileName(), QSize(33, 33), &error);
    if (!reason.isEmpty()) {
        QVERIFY(!picture);
        QCOMPARE(error, reason);
    } else {
        QVERIFY2(picture, qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(picture->image().size(), QSize(45, 45)); // 354 x 353 at 1/8
    }
}

// Runs the helper as a separate program so that a failure that ends the process can be seen from
// outside.
void PicturesTest::brokenFileEndsTheProgram()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    const auto file = brokenCopy(damage);
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the helper build its application without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    helper.setProcessEnvironment(environment);
    // `PICTURE_FAILURE_HELPER` is a macro defined outside this file; it is used as the helper
    // program's path, and the copy's name is its only argument.
    helper.start(QStringLiteral(PICTURE_FAILURE_HELPER), {file->fileName()});
    QVERIFY2(helper.waitForFinished(), qPrintable(helper.errorString()));
    const QString errors = QString::fromLocal8Bit(helper.readAllStandardError());
    // A normal exit with a code, not a crash, is expected for both good and broken files.
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    if (!reason.isEmpty()) {
        // Exit code 1 and the report on standard error show the failure ended the helper in an
        // orderly way.
        QCOMPARE(helper.exitCode(), 1);
        const QString report = QStringLiteral("VASTRELO: error: No se puede leer la imagen %1: %2\n")
                                   .arg(file->fileName(), reason);
        QVERIFY2(errors.contains(report), qPrintable(errors));
        QVERIFY(helper.readAllStandardOutput().isEmpty()); // it did not go on past the failure
    } else {
        QCOMPARE(helper.exitCode(), 0);
        QVERIFY2(!errors.contains(QStringLiteral("error")), qPrintable(errors));
        // The intact copy decodes at 1/8 for the 33 x 33 box: 354 and 353 both round up to 45.
        QCOMPARE(helper.readAllStandardOutput().trimmed(), QByteArray("45x45"));
    }
}

// Each row gives a file's bytes and the hot spot expected from them.
void PicturesTest::cursorClickPoint_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPoint>("hotSpot"); // (-1, -1): none
    // Other rows damage copies of these bytes, each changing one thing.
    const QByteArray cursor = resourceBytes(QStringLiteral("hand.cur"));
    const QPoint none(-1, -1);
    QTest::newRow("the hand cursor") << cursor << QPoint(12, 1);
    QTest::newRow("an icon") << resourceBytes(QStringLiteral("close.ico")) << none;
    // The directory entry runs from byte 6 to byte 21, so twenty bytes cut it short.
    QTest::newRow("cut inside its directory") << cursor.left(20) << none;
    QByteArray outside = cursor;
    outside[10] = char(32); // x 32 in a 32 pixel wide picture
    QTest::newRow("point outside the picture") << outside << none;
    QByteArray noImages = cursor;
    // Byte 4 is the low byte of the image count, which drops from 1 to 0.
    noImages[4] = 0;
    QTest::newRow("no images") << noImages << none;
}

// The bytes are written under a `.cur` name to a temporary file, so `PictureFile` reads them as it
// would a file on disk.
void PicturesTest::cursorClickPoint()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QPoint, hotSpot);
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("vastrelo-XXXXXX.cur")));
    QVERIFY(file.open() && file.write(bytes) == bytes.size() && file.flush());
    // A missing hot spot becomes (-1, -1), the value the data rows use for none.
    const std::optional<QPoint> read = pictures::PictureFile(file.fileName()).hotSpot();
    QCOMPARE(read.value_or(QPoint(-1, -1)), hotSpot);
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
