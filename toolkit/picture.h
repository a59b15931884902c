#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace toolkit {

// A decoded picture. Image boxes hold it by shared ownership: setting one
// box's picture from another's makes both refer to this one object.
class Picture {
public:
    explicit Picture(QImage image) : image_(std::move(image)) {}
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

using PictureRef = std::shared_ptr<const Picture>;

// Decodes a built-in picture file. Where the format lets the decoder scale
// (JPEG) and the file is at least twice the size it is drawn at, the picture
// comes out just large enough to cover `drawnAt` device pixels both ways, its
// aspect ratio kept. Returns an empty handle and sets `error` on failure.
PictureRef decodePicture(const QString& path, QSize drawnAt, QString* error);

// As decodePicture(), but a picture that fails to decode ends the program
// with the toolkit's error report: no box may silently stay empty.
PictureRef loadPicture(const QString& path, QSize drawnAt);
[[noreturn]] void reportUndecodable(const QString& path, const QString& error);

} // namespace toolkit
