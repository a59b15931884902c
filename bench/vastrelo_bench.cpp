#include "app/application.h"
#include "main_window/main_layout.h"
#include "main_window/main_window.h"
#include "toolkit/picture.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

const QString resourceDir = QStringLiteral(":/pictures/");

// Every built-in picture, in the order the resource list names them.
const char* const allPictures[] = {
    "right1.jpg",  "right2.jpg",        "right3.jpg",         "right4.jpg",     "right5.jpg",
    "right6.jpg",  "right7.jpg",        "right8.jpg",         "right9.jpg",     "right10.jpg",
    "right11.jpg", "right12.jpg",       "wrong1.jpg",         "wrong2.bmp",     "photo_porch.jpg",
    "photo_bedroom.jpg", "photo_woodland.jpg", "photo_roof.jpg", "flag.bmp",    "close.ico",
    "hand.cur",    "vastrelo.ico",
};

// The size each picture of the crossword window is decoded for: its box in
// device pixels, as the builder asks for it.
std::map<std::string, QSize> boxSizes()
{
    std::map<std::string, QSize> sizes;
    for (const toolkit::ImageRecord& record : main_window::mainLayout().images)
        if (record.picture)
            sizes[QString::fromLatin1(record.picture).mid(resourceDir.size()).toStdString()]
                = toolkit::toPixels(record.rect).size() * qApp->devicePixelRatio();
    return sizes;
}

void decodeForBox(benchmark::State& state, const QString& path, QSize box)
{
    for (auto _ : state) {
        QString error;
        toolkit::PictureRef picture = toolkit::decodePicture(path, box, &error);
        if (!picture) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(picture->image().constBits());
    }
}

void decodeFull(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError(qPrintable(reader.errorString()));
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void buildMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto* window = new main_window::MainWindow;
        benchmark::DoNotOptimize(window);
        delete window;
    }
}

// Also draws it once, which scales every visible picture to its box.
void buildAndDrawMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto* window = new main_window::MainWindow;
        QPixmap drawn = window->grab();
        benchmark::DoNotOptimize(drawn.cacheKey());
        delete window;
    }
}

void registerAll()
{
    const std::map<std::string, QSize> sizes = boxSizes();
    for (const char* file : allPictures) {
        const auto box = sizes.find(file);
        if (box == sizes.end())
            continue; // not in the crossword window
        const std::string name = std::string("box/") + file + "@" + std::to_string(box->second.width())
                                 + "x" + std::to_string(box->second.height());
        benchmark::RegisterBenchmark(name.c_str(), decodeForBox, resourceDir + QLatin1String(file), box->second)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const char* file : allPictures)
        benchmark::RegisterBenchmark((std::string("full/") + file).c_str(), decodeFull,
                                     resourceDir + QLatin1String(file))
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("main_window/build", buildMainWindow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("main_window/build_and_draw", buildAndDrawMainWindow)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char* argv[])
{
    // Timings of drawing into memory, not of a display server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareApplication(app);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
