/*
 * Gives each failure its sentence in Spanish, the language of the report that quotes it. The
 * switch lists every enumerator and has no default, so compilers can warn when a new one is left
 * out; the empty string is returned only for a value outside the enumeration.
 */
#include "pictures/failure.h"

namespace pictures {

QString describe(Failure failure)
{
    switch (failure) {
    case Failure::NoSuchPicture: return QStringLiteral("el programa no contiene esa imagen");
    case Failure::CannotOpen: return QStringLiteral("no se puede abrir el archivo");
    case Failure::NotAPicture: return QStringLiteral("el archivo no contiene ninguna imagen");
    case Failure::CutShort: return QStringLiteral("el archivo termina antes que la imagen");
    case Failure::Damaged: return QStringLiteral("los datos de la imagen están dañados");
    case Failure::UnsupportedColours: return QStringLiteral("la imagen usa un espacio de color no admitido");
    case Failure::NotACursor: return QStringLiteral("el cursor no indica un punto de pulsación válido");
    case Failure::OutOfMemory: return QStringLiteral("no hay memoria suficiente");
    }
    return {};
}

} // namespace pictures
