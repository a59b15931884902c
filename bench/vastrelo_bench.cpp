#include "app/application.h"
#include "controls/check_box.h"
#include "pictures/picture.h"
#include "windows/forms.h"
#include "windows/main_window/main_layout.h"
#include "windows/main_window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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
    for (const form::ImageRecord& record : main_window::mainLayout().images)
        if (record.picture)
            sizes[QString::fromLatin1(record.picture).mid(resourceDir.size()).toStdString()]
                = form::toPixels(record.rect).size() * qApp->devicePixelRatio();
    return sizes;
}

void decodeForBox(benchmark::State& state, const QString& path, QSize box)
{
    for (auto _ : state) {
        QString error;
        pictures::PictureRef picture = pictures::decodePicture(path, box, &error);
        if (!picture) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(picture->image().constBits());
    }
}

// The same box with Qt's own reader, asked for the size that covers it where
// its decoder can halve: the way pictures were decoded before.
void decodeForBoxWithQt(benchmark::State& state, const QString& path, QSize box)
{
    for (auto _ : state) {
        QImageReader reader(path);
        const QSize full = reader.size();
        if (full.width() >= 2 * box.width() && full.height() >= 2 * box.height())
            reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatioByExpanding).boundedTo(full));
        QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError(qPrintable(reader.errorString()));
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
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

// The environment the bench was started in, display included: the start-up
// probes run on the real platform, the rest of the bench offscreen.
QProcessEnvironment& probeEnvironment()
{
    static QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}

struct Launch {
    double milliseconds; // from starting the process to its first painted window
    double residentMiB;  // peak resident set at that moment
    double pageFaults;   // minor page faults until then
};

Launch launch(const char* program)
{
    QProcess process;
    process.setProcessEnvironment(probeEnvironment());
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    process.start(QString::fromLocal8Bit(program), {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {-1, -1, -1};
    const QList<QByteArray> fields = process.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 3)
        return {-1, -1, -1};
    const long long painted = fields[0].toLongLong();
    return {double(painted - std::chrono::nanoseconds(started).count()) / 1e6, fields[1].toDouble() / 1024,
            fields[2].toDouble()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Our program, a bare main window of the same client size with the same menu
// bar, and a bare window with no text at all, launched turn about so that all
// three see the same machine; medians of each.
void startup(benchmark::State& state)
{
    constexpr int rounds = 15;
    struct Probe {
        const char* program;
        const char* name;
        std::vector<double> milliseconds, residentMiB, pageFaults;
    };
    std::array<Probe, 3> probes{{{STARTUP_PROBE, "vastrelo", {}, {}, {}},
                                 {BARE_WINDOW_PROBE, "bare", {}, {}, {}},
                                 {TEXT_FREE_WINDOW_PROBE, "text_free", {}, {}, {}}}};
    for (auto _ : state) {
        for (Probe& probe : probes) // warms the file cache for all
            launch(probe.program);
        for (int i = 0; i < rounds; ++i)
            for (Probe& probe : probes) {
                const Launch l = launch(probe.program);
                if (l.milliseconds < 0) {
                    state.SkipWithError("a start-up probe failed; is there a display?");
                    return;
                }
                probe.milliseconds.push_back(l.milliseconds);
                probe.residentMiB.push_back(l.residentMiB);
                probe.pageFaults.push_back(l.pageFaults);
            }
    }
    for (const Probe& probe : probes) {
        const std::string name = probe.name;
        state.counters[name + "_ms"] = median(probe.milliseconds);
        state.counters[name + "_MiB"] = median(probe.residentMiB);
        state.counters[name + "_faults"] = median(probe.pageFaults);
    }
    const Probe& ours = probes[0];
    const Probe& bare = probes[1];
    const Probe& textFree = probes[2];
    state.counters["ratio"] = median(ours.milliseconds) / median(bare.milliseconds);
    state.counters["text_free_ratio"] = median(ours.milliseconds) / median(textFree.milliseconds);
    state.counters["memory_ratio"] = median(ours.residentMiB) / median(bare.residentMiB);
}

// Instructions a probe executes until its first paint, as callgrind counts
// them: on the main thread, and on all threads together.
struct Instructions {
    double main = -1;
    double all = -1;
};

// The probe dumps the main thread's count at its report and stops counting
// there; the dump at exit then holds every thread's count up to that same
// moment. "totals:" is what a dump file adds up to.
Instructions countInstructions(const QString& valgrind, const char* program, const QDir& out)
{
    QProcessEnvironment environment = probeEnvironment();
    // Qt seeds its hash tables at random; a fixed seed makes every run walk
    // the same buckets.
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    const QString prefix = QFileInfo(QString::fromLocal8Bit(program)).fileName();
    process.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--separate-threads=yes"),
                             QStringLiteral("--callgrind-out-file=") + out.filePath(prefix + QStringLiteral(".%p")),
                             QString::fromLocal8Bit(program)});
    // Valgrind runs the probe in its own process, so the dumps carry its id.
    const QString pid = QString::number(process.waitForStarted() ? process.processId() : 0);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    Instructions counted{0, 0};
    bool dumpedAtPaint = false;
    const QString base = prefix + QLatin1Char('.') + pid;
    for (const QFileInfo& file : out.entryInfoList({base, base + QStringLiteral("-*"), base + QStringLiteral(".*")},
                                                   QDir::Files)) {
        QFile dump(file.filePath());
        if (!dump.open(QIODevice::ReadOnly))
            return {};
        double totals = 0;
        while (!dump.atEnd()) {
            const QByteArray line = dump.readLine();
            if (line.startsWith("totals:"))
                totals = line.mid(7).trimmed().toDouble();
        }
        counted.all += totals;
        // <out>.<pid>.1-01: the first dump, the probe's own, of thread 1.
        if (file.fileName().endsWith(QLatin1Char('.') + pid + QStringLiteral(".1-01"))) {
            counted.main = totals;
            dumpedAtPaint = true;
        }
        QFile::remove(file.filePath());
    }
    return dumpedAtPaint ? counted : Instructions{};
}

double spreadPercent(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return 100.0 * (*high - *low) / median(values);
}

// The program and the bare window with the menu bar under callgrind, turn
// about; medians, and the spread of each (largest minus smallest, as a
// percentage of the median). Each launch takes seconds, so the row runs
// only when asked for.
void startupInstructions(benchmark::State& state, int rounds)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        state.SkipWithError("valgrind is not installed");
        return;
    }
    QTemporaryDir out;
    struct Probe {
        const char* program;
        const char* name;
        std::vector<double> main, all;
    };
    std::array<Probe, 2> probes{{{STARTUP_PROBE, "vastrelo", {}, {}}, {BARE_WINDOW_PROBE, "bare", {}, {}}}};
    for (auto _ : state) {
        // Fontconfig writes its cache on a first run after fonts change; no
        // run counted here should be that one.
        for (Probe& probe : probes)
            launch(probe.program);
        for (int i = 0; i < rounds; ++i)
            for (Probe& probe : probes) {
                const Instructions counted = countInstructions(valgrind, probe.program, QDir(out.path()));
                if (counted.main < 0) {
                    state.SkipWithError("a probe under callgrind failed or wrote no count at its first paint");
                    return;
                }
                probe.main.push_back(counted.main);
                probe.all.push_back(counted.all);
            }
    }
    for (const Probe& probe : probes) {
        const std::string name = probe.name;
        state.counters[name + "_main_M"] = median(probe.main) / 1e6;
        state.counters[name + "_all_M"] = median(probe.all) / 1e6;
        state.counters[name + "_main_spread_%"] = spreadPercent(probe.main);
        state.counters[name + "_all_spread_%"] = spreadPercent(probe.all);
    }
    state.counters["main_ratio"] = median(probes[0].main) / median(probes[1].main);
    state.counters["all_ratio"] = median(probes[0].all) / median(probes[1].all);
}

main_window::MainWindow* openMainWindow(benchmark::State& state)
{
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    if (!QTest::qWaitForWindowActive(window))
        state.SkipWithError("the window did not become active");
    return window;
}

void wordCheck(benchmark::State& state)
{
    main_window::MainWindow* window = openMainWindow(state);
    const puzzle::Word& word = puzzle::word(4);
    for (std::size_t i = 0; i < word.cells.size(); ++i)
        window->Text(word.cells[i])->setText(QString(QLatin1Char(word.answer[i])));
    for (auto _ : state)
        window->Check_Click(4);
    releaseForms();
}

// A Down key in a cell, through to the synthesized Tab that moves the focus.
void keyboardMove(benchmark::State& state)
{
    main_window::MainWindow* window = openMainWindow(state);
    window->Text(1)->setFocus();
    for (auto _ : state) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Down);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == from) {
            state.SkipWithError("the focus did not move");
            break;
        }
    }
    releaseForms();
}

void registerAll(int instructionRounds)
{
    benchmark::RegisterBenchmark("startup/vastrelo_vs_bare_window", startup)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    if (instructionRounds > 0)
        benchmark::RegisterBenchmark("startup/instructions_vs_bare_window", startupInstructions, instructionRounds)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    const std::map<std::string, QSize> sizes = boxSizes();
    for (const char* file : allPictures) {
        const auto box = sizes.find(file);
        if (box == sizes.end())
            continue; // not in the crossword window
        const std::string at = std::string(file) + "@" + std::to_string(box->second.width()) + "x"
                               + std::to_string(box->second.height());
        const QString path = resourceDir + QLatin1String(file);
        benchmark::RegisterBenchmark(("box/" + at).c_str(), decodeForBox, path, box->second)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("box_qt/" + at).c_str(), decodeForBoxWithQt, path, box->second)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const char* file : allPictures)
        benchmark::RegisterBenchmark((std::string("full/") + file).c_str(), decodeFull,
                                     resourceDir + QLatin1String(file))
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("main_window/build", buildMainWindow)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("main_window/build_and_draw", buildAndDrawMainWindow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("word_check", wordCheck)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("keyboard_move", keyboardMove)->Unit(benchmark::kMicrosecond);
}

} // namespace

// The offscreen platform says so whenever a window asks it for something it
// has no use for; that would only clutter the table.
QtMessageHandler standardHandler = nullptr;

void quiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        standardHandler(type, context, message);
}

// "--instructions" or "--instructions=N" adds the callgrind row with N
// launches of each probe (5 unless given); Google Benchmark would refuse it,
// so it is taken out of the arguments first.
int takeInstructionRounds(int& argc, char* argv[])
{
    int rounds = 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") == 0)
            rounds = 5;
        else if (std::strncmp(argv[i], "--instructions=", 15) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 15));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return rounds;
}

int main(int argc, char* argv[])
{
    const int instructionRounds = takeInstructionRounds(argc, argv);
    probeEnvironment();
    // Timings of drawing into memory, not of a display server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareApplication(app);
    standardHandler = qInstallMessageHandler(quiet);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll(instructionRounds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
