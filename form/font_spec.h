#pragma once

#include <QFont>

namespace form {

// A font as layouts store it. The names are those the windows were designed
// with; toQFont() puts an installed font of similar metrics in their place.
struct FontSpec {
    const char* name;
    double points;
    int weight; // 400 normal, 700 bold
};

QFont toQFont(const FontSpec& spec);

} // namespace form
