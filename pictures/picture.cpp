#include "pictures/picture.h"

#include "pictures/failure.h"
#include "pictures/jpeg_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

namespace pictures {
namespace {

// Built-in pictures are read where the program holds them, without a copy.
QByteArray fileBytes(const QString& path, QString* error)
{
    if (path.startsWith(QLatin1Char(':'))) {
        // The C locale: the default one may be changing on the main thread.
        const QResource resource(path, QLocale::c());
        if (!resource.isValid()) {
            *error = describe(Failure::NoSuchPicture);
            return {};
        }
        if (resource.compressionAlgorithm() != QResource::NoCompression)
            return resource.uncompressedData();
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = describe(Failure::CannotOpen);
        return {};
    }
    return file.readAll();
}

// Qt's readers explain in English; what kind of error it was is enough.
Failure failureOf(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
    case QImageReader::DeviceError:
        return Failure::CannotOpen;
    case QImageReader::UnsupportedFormatError:
        return Failure::NotAPicture;
    case QImageReader::InvalidDataError:
    case QImageReader::UnknownError:
        break;
    }
    return Failure::Damaged;
}

// A cursor file is laid out as an icon file, whose first directory entry
// holds a planes and a bit count where a cursor has its click point.
std::optional<QPoint> cursorHotSpot(const QByteArray& bytes)
{
    constexpr qsizetype header = 6, entry = 16;
    if (bytes.size() < header + entry)
        return std::nullopt;
    const auto word = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    constexpr quint16 cursorFile = 2;
    if (word(0) != 0 || word(2) != cursorFile || word(4) == 0)
        return std::nullopt;
    // A width or height of 0 stands for 256.
    const int width = uchar(bytes[header]) ? uchar(bytes[header]) : 256;
    const int height = uchar(bytes[header + 1]) ? uchar(bytes[header + 1]) : 256;
    const QPoint hotSpot(word(header + 4), word(header + 6));
    if (hotSpot.x() >= width || hotSpot.y() >= height)
        return std::nullopt;
    return hotSpot;
}

} // namespace

QImage Picture::stretched(const QImage& image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PictureFile::PictureFile(const QString& path) : format_(QFileInfo(path).suffix().toLatin1())
{
    // In the body, where the reason has been made and can be set.
    bytes_ = fileBytes(path, &error_);
    jpeg_ = isJpeg(bytes_);
}

PictureRef PictureFile::decode(QSize drawnAt, QSize shownAt, QString* error) const
{
    QString why = error_;
    QImage image;
    if (jpeg_) {
        image = decodeJpeg(bytes_, drawnAt, &why);
    } else if (why.isEmpty()) {
        // Bitmaps, icons and cursors are small and cannot be decoded smaller.
        QBuffer buffer;
        buffer.setData(bytes_);
        QImageReader reader(&buffer, format_);
        // A reader that does not recognise the data says only that it is invalid.
        if (!reader.canRead())
            why = describe(Failure::NotAPicture);
        else if (image = reader.read(); image.isNull())
            why = describe(failureOf(reader.error()));
    }
    if (image.isNull()) {
        if (error)
            *error = why;
        return {};
    }
    auto picture = std::make_shared<Picture>(std::move(image));
    if (!shownAt.isEmpty())
        picture->prepareStretched(shownAt);
    return picture;
}

std::optional<QPoint> PictureFile::hotSpot() const
{
    return cursorHotSpot(bytes_);
}

PictureRef decodePicture(const QString& path, QSize drawnAt, QString* error)
{
    return PictureFile(path).decode(drawnAt, QSize(), error);
}

} // namespace pictures
