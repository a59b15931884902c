/*
 * Builds the About window's stored layout: the window record, eleven controls listed back to
 * front, a timer record and the spoken summary. makeLayout fills it once with designated
 * initializers, and aboutLayout keeps the result in a function-local static, so every caller
 * shares the same object and the pointers into it.
 */
#include "windows/about_window/about_layout.h"

#include <string>

namespace about_window {
namespace {

using namespace form;

constexpr Colour red{0x000000FF};
constexpr FontSpec titleFont{"MS Sans Serif", 18, 700};
constexpr FontSpec textFont{"MS Sans Serif", 8.25, 700};

// One line of text whose runs of spaces make word wrapping in the narrow
// label put the heading, the name and the date on lines of their own.
const std::string credits = std::string(4, ' ') + "Idea y Programacion:" + std::string(40, ' ')
                          + "Lucio Arandel" + std::string(184, ' ') + "Septiembre 2005";

// Every label gets the red forecolour, no back colour, the same two flags and a tab index one
// below its number, so Label1 takes tab index 0 and Label5 takes 4. AboutWindow stores each label
// at number - 1, so numbers must run from 1 to 5.
LabelRecord label(int n, TwipsRect rect, const char* caption, Align align, FontSpec font,
                  const char* toolTip = nullptr)
{
    return {{"Label", n}, rect, caption, align, std::nullopt, red, font, true, true, toolTip, n - 1};
}

AboutLayout makeLayout()
{
    // Both shapes come first so that the labels, lines and images drawn after them sit on top. The
    // credits caption points into the namespace-scope string credits, whose buffer lives as long
    // as the program.
    return {
        .window = {{"Form2"}, "ACERCA DEL AUTOR", 6330, 3705, std::nullopt},
        .controls = {{
            ShapeRecord{{"Shape", 1}, {240, 240, 5895, 3255}, ShapeKind::Rectangle, std::nullopt, Colour{0}, 40},
            ShapeRecord{{"Shape", 2}, {120, 120, 6135, 3495}, ShapeKind::RoundedRectangle,
                        Colour{0x0080C0FF}, std::nullopt, 0},
            label(1, {1440, 240, 3255, 435}, "VASTRELO N.1", Align::Left, titleFont, "Version 0.75"),
            label(2, {240, 720, 2055, 1935}, credits.c_str(), Align::Left, textFont),
            LineRecord{{"Line", 2}, 480, 1440, 2400, 1440},
            LineRecord{{"Line", 1}, 480, 2520, 2400, 2520},
            ImageRecord{{"imgSalir"}, {5400, 240, 360, 360}, ":/pictures/close.ico", true, false, false,
                        ":/pictures/hand.cur", "Cerrar", "Cerrar"},
            ImageRecord{{"Image", 9}, {5400, 2880, 600, 375}, ":/pictures/flag.bmp", true, false, true, nullptr,
                        nullptr, "Bandera verde, crema y morada con un carrete de cine dorado"},
            label(3, {2280, 1080, 3735, 615}, "Un programa del Taller Arandel para los amigos del cine",
                  Align::Centre, textFont),
            label(4, {2160, 1680, 3735, 615}, "( www.tallerarandel.example )", Align::Centre, textFont),
            label(5, {480, 2880, 4800, 255}, "   © 2005 Taller Arandel", Align::Left, textFont),
        }},
        .timer = {{"Timer", 1}, 300, true},
        .spoken = "VASTRELO 1 versión 0.75, Lucio Arandel 2005",
    };
}

} // namespace

const AboutLayout& aboutLayout()
{
    // It is built on the first call, initialised only once even if several threads make that call,
    // and every later call returns the same object.
    static const AboutLayout layout = makeLayout();
    return layout;
}

} // namespace about_window
