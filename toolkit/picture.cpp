#include "toolkit/picture.h"

#include "toolkit/error_report.h"

#include <QImageReader>

namespace toolkit {

PictureRef decodePicture(const QString& path, QSize drawnAt, QString* error)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    // The decoder scales in halving steps; for less than that it would decode
    // at full size and resample, slower than leaving it to the box.
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && full.isValid()
        && full.width() >= 2 * drawnAt.width() && full.height() >= 2 * drawnAt.height()) {
        // Keep the aspect ratio while decoding: the box stretches it later,
        // and a box squeezes only one way, so cover it in both directions.
        reader.setScaledSize(full.scaled(drawnAt.expandedTo(QSize(1, 1)), Qt::KeepAspectRatioByExpanding)
                                 .boundedTo(full));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    return std::make_shared<const Picture>(std::move(image));
}

PictureRef loadPicture(const QString& path, QSize drawnAt)
{
    QString error;
    PictureRef picture = decodePicture(path, drawnAt, &error);
    if (!picture)
        reportUndecodable(path, error);
    return picture;
}

void reportUndecodable(const QString& path, const QString& error)
{
    fatalError(QStringLiteral("No se puede leer la imagen %1: %2").arg(path, error));
}

} // namespace toolkit
