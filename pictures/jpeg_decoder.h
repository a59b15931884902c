#pragma once

// JPEG pictures decoded with libjpeg-turbo directly, for decodePicture()
// (picture.h): only as far as the size they are drawn at needs.

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace pictures {

// True for data that starts like a JPEG file.
bool isJpeg(QByteArrayView data);

// Decodes a JPEG file held in memory only as far as a picture drawn at
// `drawnAt` device pixels needs: at the coarsest DCT scale (1/8, 1/4, 1/2
// or 1) whose result covers `drawnAt` both ways, and, for a progressive
// file, reading scans only until every coefficient that scale uses has
// arrived in at least its first pass. A file too damaged or too short to
// give those coefficients is an error: returns a null image and sets `error`.
QImage decodeJpeg(QByteArrayView data, QSize drawnAt, QString* error);

} // namespace pictures
