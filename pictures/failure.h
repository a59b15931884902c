#pragma once

// Why a picture could not be read, told in the program's own language: the
// report that ends the program quotes it, and the libraries underneath
// would speak English.

#include <QString>

namespace pictures {

enum class Failure {
    NoSuchPicture,     // no built-in picture by that name
    CannotOpen,        // the file is missing or cannot be read
    NotAPicture,       // nothing in the file is a picture of its kind
    CutShort,          // the file ends before the picture does
    Damaged,           // the picture's data is damaged
    UnsupportedColours,
    NotACursor,        // a cursor file without a valid click point
    OutOfMemory,
};

QString describe(Failure failure);

} // namespace pictures
