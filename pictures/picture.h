#pragma once

// Decoding pictures from their bytes: the program's own decoded pictures,
// made on any thread, also before the application object exists. So this
// folder uses no widgets, no pixmaps, no default locale, and Qt's image
// readers (which look for plugins) only where a caller asks for a format
// that needs them. A failure is returned with its reason in Spanish;
// whether and how to report it is for the caller to say.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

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

// A picture file's bytes, read once, and the decoder they call for, picked
// once from the bytes themselves.
class PictureFile {
public:
    // Reads a picture file (a built-in one when `path` starts with ':'). A
    // file that cannot be read keeps the reason, in Spanish, and decode()
    // returns it.
    explicit PictureFile(const QString& path);

    // True for a file decoded without Qt's image readers, which look for
    // plugins and so must wait for the application object.
    bool decodesWithoutPlugins() const { return jpeg_; }

    // A JPEG comes out at the coarsest of the decoder's halving scales that
    // covers `drawnAt` device pixels both ways, its aspect ratio kept (see
    // decodeJpeg()); bitmaps, icons and cursors at their own size. Unless
    // `shownAt` is empty, the picture is also stretched to it (see
    // Picture::stretchedTo()). Returns an empty handle and sets `error` on
    // failure.
    PictureRef decode(QSize drawnAt, QSize shownAt, QString* error) const;

    // A cursor file's click point, read from its directory; none for a file
    // that is not a cursor, or whose point lies outside its picture.
    std::optional<QPoint> hotSpot() const;

private:
    QByteArray format_; // for Qt's readers: the file name's suffix
    QString error_;     // why the file could not be read; reading the bytes sets it, so it is made first
    QByteArray bytes_;
    bool jpeg_ = false;
};

// Reads and decodes a picture file in one go (see PictureFile::decode()).
PictureRef decodePicture(const QString& path, QSize drawnAt, QString* error);

} // namespace pictures
