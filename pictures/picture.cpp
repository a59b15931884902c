#include "pictures/picture.h"

#include "pictures/jpeg_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

namespace pictures {
namespace {

// Built-in pictures are read where the program holds them, without a copy.
QByteArray fileBytes(const QString& path, QString* error)
{
    if (path.startsWith(QLatin1Char(':'))) {
        // The C locale: the default one may be changing on the main thread.
        const QResource resource(path, QLocale::c());
        if (!resource.isValid()) {
            *error = QStringLiteral("no such picture");
            return {};
        }
        if (resource.compressionAlgorithm() != QResource::NoCompression)
            return resource.uncompressedData();
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    return file.readAll();
}

} // namespace

QImage Picture::stretched(const QImage& image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PictureFile::PictureFile(const QString& path)
    : format_(QFileInfo(path).suffix().toLatin1()), bytes_(fileBytes(path, &error_)), jpeg_(isJpeg(bytes_))
{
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
        image = reader.read();
        why = reader.errorString();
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

PictureRef decodePicture(const QString& path, QSize drawnAt, QString* error)
{
    return PictureFile(path).decode(drawnAt, QSize(), error);
}

} // namespace pictures
