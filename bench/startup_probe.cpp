// Starts like the program does and reports, on standard output, the moment
// its main window has been painted for the first time (nanoseconds of the
// steady clock), the peak resident set so far (kB) and the minor page faults
// so far; then ends. Built again as BARE_WINDOW: a plain Qt main window of
// the same client size with the same two commands on its menu bar; and as
// BARE_WINDOW with TEXT_FREE: a plain window of that size with no text.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#ifdef BARE_WINDOW
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#else
#include "app/application.h"
#include "desktop/font_set_up.h"
#include "form/builder.h"
#include "windows/forms.h"
#include "windows/main_window/main_layout.h"
#include "windows/main_window/main_window.h"
#endif

namespace {

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

long minorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The first paint event of the window starts a repaint of all of it; the
// queued report runs once that pass, flush included, is over.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched == window_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                // Under callgrind, what was counted so far is written out
                // here, so the count ends at the first paint and leaves
                // out the report and the teardown.
                CALLGRIND_DUMP_STATS_AT("first paint");
                CALLGRIND_STOP_INSTRUMENTATION;
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld %ld %ld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                            peakResidentKiB(), minorPageFaults());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
#ifndef BARE_WINDOW
    form::PictureBatch::startEarly(main_window::mainLayout().images);
    desktop::FontSetUp fonts;
#endif
    QApplication app(argc, argv);
#ifndef BARE_WINDOW
    fonts.wait();
#endif
#if defined(BARE_WINDOW) && defined(TEXT_FREE)
    QWidget window;
    window.setFixedSize(556, 492); // the crossword window with its menu bar
#elif defined(BARE_WINDOW)
    QMainWindow window;
    auto* client = new QWidget;
    client->setFixedSize(556, 473); // the crossword window's client area
    window.setCentralWidget(client);
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->addAction(QStringLiteral("SALIR"));
    window.menuBar()->addAction(QStringLiteral("AUTOR"));
#endif
#ifdef BARE_WINDOW
    window.setWindowTitle(QStringLiteral("VASTRELO"));
    FirstPaint watcher(&window);
    window.installEventFilter(&watcher);
    window.show();
#else
    prepareApplication(app);
    showFirstWindow();
    FirstPaint watcher(Form1().window());
    Form1().window()->installEventFilter(&watcher);
#endif
    const int status = QApplication::exec();
#ifndef BARE_WINDOW
    releaseForms();
#endif
    return status;
}
