#pragma once

// Decoding pictures from their bytes: the program's own decoded pictures,
// made on any thread, also before the application object exists. So this
// folder uses no widgets, no pixmaps, no default locale, and Qt's image
// readers (which look for plugins) only where a caller asks for a format
// that needs them. A failure is returned; what the user is told of it is
// for the caller to say.

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace pictures {

// A decoded picture. Image boxes hold it by shared ownership: setting one
// box's picture from another's makes both refer to this one object.
class Picture {
public:
    explicit Picture(QImage image) : image_(std::move(image)) {}
    const QImage& image() const { return image_; }

    // The picture stretched to `size` device pixels the way an image box
    // draws it; made where it was decoded, so the first paint finds it ready.
    static QImage stretched(const QImage& image, QSize size);
    void prepareStretched(QSize size) { stretched_ = stretched(image_, size); }
    // The copy prepareStretched() made, if it is `size`; otherwise null.
    QImage stretchedTo(QSize size) const { return stretched_.size() == size ? stretched_ : QImage(); }

private:
    QImage image_;
    QImage stretched_;
};

using PictureRef = std::shared_ptr<const Picture>;

// Decodes a picture file (a built-in one when `path` starts with ':'). A JPEG
// comes out at the coarsest of the decoder's halving scales that covers
// `drawnAt` device pixels both ways, its aspect ratio kept (see decodeJpeg());
// bitmaps, icons and cursors at their own size. Returns an empty handle and
// sets `error` on failure.
PictureRef decodePicture(const QString& path, QSize drawnAt, QString* error);
// As decodePicture(), and also stretches the picture to `shownAt` device
// pixels (see Picture::stretchedTo()) unless that is empty.
PictureRef decodePicture(const QString& path, QSize drawnAt, QSize shownAt, QString* error);

// True for a file that decodePicture() decodes without Qt's image readers,
// which look for plugins and so must wait for the application object.
bool decodesWithoutPlugins(const QString& path);

} // namespace pictures
