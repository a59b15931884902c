// Starts like the program does and reports, on standard output, the moment
// its main window has been painted for the first time (nanoseconds of the
// steady clock) and the peak resident set so far (kB); then ends. Built a
// second time as BARE_WINDOW: a plain Qt window of the same size instead.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>

#ifdef BARE_WINDOW
#include <QWidget>
#else
#include "app/application.h"
#include "app/forms.h"
#include "main_window/main_window.h"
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
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld %ld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                            peakResidentKiB());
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
    QApplication app(argc, argv);
#ifdef BARE_WINDOW
    QWidget window;
    window.setFixedSize(556, 492); // the crossword window with its menu bar
    window.setWindowTitle(QStringLiteral("VASTRELO"));
    FirstPaint watcher(&window);
    window.installEventFilter(&watcher);
    window.show();
#else
    prepareApplication(app);
    Form1().show();
    FirstPaint watcher(Form1().window());
    Form1().window()->installEventFilter(&watcher);
#endif
    const int status = QApplication::exec();
#ifndef BARE_WINDOW
    releaseForms();
#endif
    return status;
}
