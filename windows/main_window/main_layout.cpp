#include "windows/main_window/main_layout.h"

#include <QString>
#include <string>
#include <utility>

namespace main_window {
namespace {

using namespace form;

constexpr Colour lightOrange{0x0080C0FF};
constexpr Colour blue{0x00FF0000};
constexpr Colour red{0x000000FF};

constexpr FontSpec cellFont{"Arial Rounded MT Bold", 12, 700};
constexpr FontSpec labelFont{"Arial Rounded MT Bold", 9.75, 400};
constexpr FontSpec frameFont{"MS Sans Serif", 8.25, 700};
constexpr FontSpec clueFont{"MS Sans Serif", 8.25, 400};

// The clue boxes draw their box after the caption; all start unchecked. A
// click checks the word whether it sets or clears the mark, so screen
// readers hear a button, with the word's latest outcome.
constexpr bool clueBoxAtRight = true;
constexpr bool clueMarkSpoken = false;

// A cell is told apart by where a sighted player sees it, rows and columns
// counted from 1 at the grid's top left corner. Nothing on the screen ties
// a cell to a clue, so its name does not either.
std::string placeOf(int n)
{
    const puzzle::GridPlace p = puzzle::place(n);
    return "fila " + std::to_string(p.row + 1) + ", columna " + std::to_string(p.column + 1);
}

// A cell's place in a line of cells, "3 de 7"; alone, it is all that a move
// along the line says of the place.
constexpr const char* runPlace = "%1 de %2";

// What a sighted player sees of the grid through a cell: the lines of cells
// it stands in and where in each, never the words, as finding which cells
// answer which clue is the game. A period between the two, as a screen
// reader speaks a semicolon aloud.
std::string runsOf(int n)
{
    const puzzle::Runs runs = puzzle::runsThrough(n);
    std::string said;
    for (auto [direction, run] : {std::pair("horizontal", runs.across), std::pair("vertical", runs.down)}) {
        if (!run.length)
            continue;
        if (!said.empty())
            said += ". ";
        said += std::string(direction) + ", "
              + QString::fromLatin1(runPlace).arg(run.position).arg(run.length).toStdString();
    }
    return said;
}

struct CellTexts {
    std::string name;
    std::string description;
};

const CellTexts& cellTexts(int n)
{
    static const auto texts = [] {
        std::array<CellTexts, puzzle::cellCount> all;
        for (int c = 1; c <= puzzle::cellCount; ++c)
            all[c - 1] = {placeOf(c), runsOf(c)};
        return all;
    }();
    return texts[n - 1];
}

TextBoxRecord cell(int n)
{
    return {{"Text", n},
            {puzzle::cellLeft(n), puzzle::cellTop(n), puzzle::cellWidth, puzzle::cellHeight},
            Colour{puzzle::classColour(n)},
            cellFont,
            Align::Centre,
            puzzle::tabIndex(n),
            cellTexts(n).name.c_str(),
            cellTexts(n).description.c_str()};
}

// Top, height and tab index of each word's clue box inside its frame.
struct CluePlace {
    int top;
    int height;
    int tabIndex;
};
constexpr CluePlace cluePlaces[puzzle::wordCount] = {
    {240, 195, 59}, {240, 375, 61},  {480, 195, 62},  {600, 195, 63},
    {720, 195, 64}, {840, 195, 65},  {960, 315, 66},  {1080, 195, 67},
    {1320, 195, 68}, {1320, 195, 69}, {1560, 195, 70}, {1560, 195, 71},
};

CheckBoxRecord clue(int word)
{
    const puzzle::Word& w = puzzle::word(word);
    const CluePlace& p = cluePlaces[word - 1];
    return {{"Check", word}, int(w.frame) - 1, {120, p.top, 3495, p.height},
            w.clue.data(), lightOrange, clueFont, clueBoxAtRight, p.tabIndex, clueMarkSpoken};
}

ImageRecord statusImage(int n, int left, int top)
{
    return {{"Image", n}, {left, top, 495, 495}, nullptr, true, true};
}

ImageRecord source(int n, const char* picture, int left, int top, int width)
{
    return {{"Image", n}, {left, top, width, 615}, picture, false, false};
}

ImageRecord photograph(int n, const char* picture, TwipsRect rect, const char* shows)
{
    return {{"Image", n}, rect, picture, true, false, true, nullptr, nullptr, shows};
}

MainLayout makeLayout()
{
    MainLayout l{
        .window = {{"Form1"}, "VASTRELO # 1 KESTIA, LUVEN Y GRISOL", 8340, 7095, lightOrange},
        .cells = {},
        .frames = {{
            {{"Frame1"}, {120, 5160, 3855, 1815},
             R"("""""""""""""  VERTICALES  """"""""""")", lightOrange, blue, frameFont, 58},
            {{"Frame2"}, {4440, 5160, 3855, 1815},
             R"(""""""""""""" HORIZONTALES """"""""")", lightOrange, red, frameFont, 60},
        }},
        .checks = {},
        .labels = {{
            {{"Label1"}, {4560, 960, 1095, 255}, "MUY BIEN", Align::Centre, lightOrange,
             Colour{0x00C00000}, labelFont, false, false, nullptr, 72, true},
            {{"Label2"}, {4560, 1440, 1095, 255}, "MUY MAL", Align::Centre, lightOrange,
             Colour{0x000000C0}, labelFont, false, false, nullptr, 73, true},
        }},
        .images = {{
            source(1, ":/pictures/right1.jpg", 3600, 2280, 735),
            source(2, ":/pictures/wrong1.jpg", 4560, 2280, 615),
            statusImage(3, 120, 240),
            statusImage(4, 720, 240),
            statusImage(5, 1320, 240),
            statusImage(6, 1920, 240),
            statusImage(7, 2520, 240),
            statusImage(8, 3120, 240),
            source(9, ":/pictures/right7.jpg", 2640, 3480, 615),
            source(10, ":/pictures/wrong2.bmp", 3360, 3480, 615),
            statusImage(11, 120, 960),
            statusImage(12, 120, 1560),
            statusImage(13, 120, 2160),
            statusImage(14, 120, 2760),
            statusImage(15, 120, 3360),
            statusImage(16, 120, 3960),
            source(17, ":/pictures/right2.jpg", 3600, 2280, 735),
            source(18, ":/pictures/right3.jpg", 3600, 2280, 735),
            source(19, ":/pictures/right4.jpg", 3600, 2280, 615),
            source(20, ":/pictures/right5.jpg", 3600, 2280, 735),
            source(21, ":/pictures/right6.jpg", 3600, 2280, 735),
            source(22, ":/pictures/right8.jpg", 2520, 3480, 735),
            source(23, ":/pictures/right9.jpg", 2520, 3480, 615),
            source(24, ":/pictures/right10.jpg", 2640, 3480, 615),
            source(25, ":/pictures/right11.jpg", 2520, 3480, 615),
            source(26, ":/pictures/right12.jpg", 2640, 3480, 615),
            photograph(27, ":/pictures/photo_porch.jpg", {6000, 3120, 2055, 1215},
                       "Foto: porche con barandilla blanca ante un edificio de ladrillo"),
            photograph(28, ":/pictures/photo_bedroom.jpg", {6600, 960, 1575, 855},
                       "Foto: tres personas en un dormitorio"),
            photograph(29, ":/pictures/photo_woodland.jpg", {1200, 840, 1935, 975},
                       "Foto: tres personas en un sendero del bosque"),
            photograph(30, ":/pictures/photo_roof.jpg", {2520, 3480, 1815, 1095},
                       "Foto: dos personas en una azotea al atardecer"),
        }},
        .menu = {{{{"SAL"}, "SALIR"}, {{"mnuautor"}, "AUTOR"}}},
        .outcomes = {"sin comprobar", "bien", "mal"},
        .holdings = {"vacía", "minúsculas", "mayúsculas y minúsculas"},
        .runPlace = runPlace,
        .statusName = "Palabra %1: %2",
        .newCrossword = "Crucigrama nuevo, con todas las casillas vacías",
    };
    for (int n = 1; n <= puzzle::cellCount; ++n)
        l.cells[n - 1] = cell(n);
    for (int w = 1; w <= puzzle::wordCount; ++w)
        l.checks[w - 1] = clue(w);
    return l;
}

} // namespace

const MainLayout& mainLayout()
{
    static const MainLayout layout = makeLayout();
    return layout;
}

} // namespace main_window
