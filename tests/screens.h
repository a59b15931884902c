#pragma once

// Screens of a test's own, for the program started as a user starts it: an
// X server (Xvfb), a Wayland compositor (sway, headless), and what a test
// needs around them: finding windows, and the processes a run leaves behind.

#include "controls/check_box.h"
#include "puzzle/puzzle.h"
#include "support.h"
#include "windows/forms.h"
#include "windows/main_window/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace screens {

// Runs a tool to its end; its standard output, trimmed, or a null string
// when it failed or did not end within the limit.
inline QString run(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                   int milliseconds = support::patience)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments);
    if (!tool.waitForFinished(milliseconds)) {
        tool.kill();
        tool.waitForFinished(5000);
        return {};
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// Where to click in the crossword window, by name: the two menu commands
// and the clues ("Check1" ...). The same window built here, offscreen, says
// where they are.
inline QMap<QString, QPoint> crosswordTargets()
{
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    QMap<QString, QPoint> targets;
    QMenuBar* bar = window->menuBar();
    targets["AUTOR"] = bar->mapTo(window, bar->actionGeometry(window->mnuautor()).center());
    targets["SALIR"] = bar->mapTo(window, bar->actionGeometry(window->SAL()).center());
    for (int word = 1; word <= puzzle::wordCount; ++word) {
        controls::CheckBox* clue = window->Check(word);
        targets[QStringLiteral("Check%1").arg(word)] = clue->mapTo(window, clue->rect().center());
    }
    return targets;
}

// An X server of the test's own. Its number is drawn from a range that
// desktops and quick experiments leave alone (they start at :0 and :99), so
// nothing else on the machine talks to it; a number that is taken is
// redrawn.
class VirtualScreen {
public:
    ~VirtualScreen() { stop(); }

    bool start()
    {
        server_.setStandardErrorFile(QProcess::nullDevice());
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QString name = QStringLiteral(":%1").arg(QRandomGenerator::global()->bounded(500, 9000));
            // It writes its number to the given descriptor once it accepts
            // clients. An X server resets whenever its last client leaves and
            // drops whoever connects meanwhile; the test's own short-lived
            // look-ups would race the program's start against that.
            server_.start(QStringLiteral("Xvfb"), {name, "-displayfd", "1", "-screen", "0", "1024x768x24",
                                                   "-nolisten", "tcp", "-noreset"});
            const QDeadlineTimer deadline(support::patience);
            while (!server_.canReadLine() && server_.state() != QProcess::NotRunning && !deadline.hasExpired())
                server_.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
            if (server_.canReadLine()) {
                name_ = name;
                return true;
            }
            stop();
        }
        return false;
    }

    QString name() const { return name_; }
    qint64 processId() const { return server_.processId(); }

    void stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate(); // lets it remove its lock file
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    // The environment that starts a program on this screen and on no other:
    // X11, whatever Wayland compositor the tests themselves run under.
    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("XDG_SESSION_TYPE");
        return environment;
    }

    // Runs xdotool on this screen; its standard output, trimmed.
    QString xdotool(const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        return run(QStringLiteral("xdotool"), arguments, environment);
    }

    // The id of the shown window with exactly this title, once there is one.
    QString waitForWindow(const QString& title, int milliseconds) const
    {
        const QDeadlineTimer deadline(milliseconds);
        do {
            const QString found = xdotool({"search", "--onlyvisible", "--name", '^' + title + '$'});
            if (!found.isEmpty())
                return found.section(QLatin1Char('\n'), 0, 0);
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return {};
    }

private:
    QProcess server_;
    QString name_;
};

// Whether Qt has a Wayland platform on this machine, as Debian's
// qt6-wayland gives it.
inline bool qtHasWayland()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*wayland*")}, QDir::Files).isEmpty();
}

// A Wayland compositor of the test's own: sway with its headless backend,
// with a runtime folder of its own. It refuses to run as root, so under
// root it runs as a user made for the test, and the program runs as that
// user too; any other user, as in a package build, runs both as itself.
class WaylandScreen {
public:
    ~WaylandScreen() { stop(); }

    // Empty once the compositor takes clients; otherwise what failed, for
    // the test to fail with.
    QString start(const QString& program)
    {
        if (!qtHasWayland())
            return QStringLiteral("Qt has no Wayland platform here (Debian's qt6-wayland)");
        if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty())
            return QStringLiteral("sway is not installed");
        if (geteuid() == 0)
            if (QString why = makeUser(program); !why.isEmpty())
                return why;
        if (!runtime_.isValid())
            return QStringLiteral("no runtime folder");
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Nothing but the compositor itself: newer releases of it start a
        // background drawer of their own, which would outlive the program.
        QFile config(runtime_.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly) || config.write("xwayland disable\nswaybg_command -\n") < 0)
            return QStringLiteral("no compositor configuration");
        config.close();
        // Qt's Wayland platform leaves some of the library's objects behind
        // when a program ends; in a sanitizer build, the leak checker is not
        // to count them against the program. Nor what Mesa's software
        // renderer, set up for Qt's EGL, makes once (pthread_once) in a
        // module unloaded at exit, which the report cannot name: with Qt's
        // EGL integration turned off the program leaves nothing. The program
        // itself calls neither pthread_once nor std::call_once. Nor what Qt
        // 6.8's desktop services keep waiting for a session bus that a
        // program started outside a session never has, nor what fontconfig
        // on Debian testing leaves at exit (outside_a_session.supp).
        QFile suppressions(runtime_.filePath(QStringLiteral("leaks")));
        if (!suppressions.open(QIODevice::WriteOnly)
            || suppressions.write("leak:libwayland-client.so\nleak:__pthread_once_slow\n"
                                  "leak:QGenericUnixServices::QGenericUnixServices\nleak:libfontconfig.so\n")
                < 0)
            return QStringLiteral("no leak checker suppressions");
        suppressions.close();
        if (!user_.isEmpty())
            QProcess::execute(QStringLiteral("chown"), {"-R", user_ + ':' + user_, runtime_.path()});

        QProcessEnvironment environment;
        environment.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
        environment.insert("HOME", runtime_.path());
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment.insert("WLR_BACKENDS", "headless");
        environment.insert("WLR_RENDERER", "pixman");
        environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
        compositor_.setProcessEnvironment(environment);
        compositor_.setStandardOutputFile(QProcess::nullDevice());
        compositor_.setStandardErrorFile(QProcess::nullDevice());
        startAsUser(compositor_, {"sway", "-c", config.fileName()});
        const QDeadlineTimer deadline(support::patience);
        while (compositor_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            const QDir folder(runtime_.path());
            const QStringList sockets = folder.entryList({QStringLiteral("wayland-*")}, QDir::System);
            const QStringList control = folder.entryList({QStringLiteral("sway-ipc.*")}, QDir::System);
            for (const QString& socket : sockets)
                if (!socket.endsWith(QLatin1String(".lock")) && !control.isEmpty()) {
                    socket_ = socket;
                    control_ = folder.filePath(control.first());
                    return {};
                }
            compositor_.waitForFinished(100);
        }
        return QStringLiteral("sway did not start: %1").arg(compositor_.errorString());
    }

    QString socket() const { return socket_; }
    QString runtimeFolder() const { return runtime_.path(); }

    // Starts the program on this compositor, as its user.
    void startProgram(QProcess& process, const QString& program, QProcessEnvironment environment) const
    {
        environment.insert("XDG_RUNTIME_DIR", runtime_.path());
        environment.insert("WAYLAND_DISPLAY", socket_);
        environment.insert("QT_QPA_PLATFORM", "wayland");
        environment.insert("HOME", runtime_.path());
        environment.remove("DISPLAY");
        environment.insert("LSAN_OPTIONS", environment.value("LSAN_OPTIONS") + ":print_suppressions=0:suppressions="
                                               + runtime_.filePath(QStringLiteral("leaks")));
        // In a sanitizer build, the once-only frame that the suppressions name
        // is found only by the slow unwinder.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":fast_unwind_on_malloc=0");
        process.setProcessEnvironment(environment);
        startAsUser(process, {program});
    }

    // Runs swaymsg with these arguments; its standard output.
    QString swaymsg(const QStringList& arguments) const
    {
        QProcessEnvironment environment;
        environment.insert("SWAYSOCK", control_);
        const QStringList command = asUser_ + QStringList{"swaymsg"} + arguments;
        return run(command.first(), command.mid(1), environment);
    }

    // Whether a window with exactly this title shows, within the limit.
    bool waitForWindow(const QString& title, int milliseconds) const
    {
        const QDeadlineTimer deadline(milliseconds);
        const QString quoted = QStringLiteral("\"name\": \"%1\"").arg(title);
        do {
            if (swaymsg({"-t", "get_tree"}).contains(quoted))
                return true;
            QThread::msleep(100);
        } while (!deadline.hasExpired());
        return false;
    }

    // Without a chance to say goodbye to its clients.
    void killCompositor()
    {
        compositor_.kill();
        compositor_.waitForFinished(5000);
    }

    void stopCompositor()
    {
        if (compositor_.state() == QProcess::NotRunning)
            return;
        compositor_.terminate();
        if (!compositor_.waitForFinished(5000)) {
            compositor_.kill();
            compositor_.waitForFinished(5000);
        }
    }

    void stop()
    {
        stopCompositor();
        if (!user_.isEmpty()) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                if (QProcess::execute(QStringLiteral("userdel"), {user_}) == 0)
                    break;
                QThread::msleep(300);
            }
            user_.clear();
        }
    }

private:
    // Makes the user that root runs the compositor and the program as;
    // empty once made, otherwise what failed.
    QString makeUser(const QString& program)
    {
        // Names of this run's own, beside other tests' compositors.
        const QString name = QStringLiteral("vastrelo-%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->bounded(100000));
        bool made = false;
        for (int attempt = 0; attempt < 10 && !made; ++attempt) { // others may hold the user database's lock
            made = QProcess::execute(QStringLiteral("useradd"), {"--system", "--no-create-home", "--home-dir", "/",
                                                                 "--shell", "/usr/sbin/nologin", "--user-group",
                                                                 name}) == 0;
            if (!made)
                QThread::msleep(300);
        }
        if (!made)
            return QStringLiteral("no user could be made for sway");
        user_ = name;
        const QString uid = run(QStringLiteral("id"), {"-u", user_});
        const QString gid = run(QStringLiteral("id"), {"-g", user_});
        asUser_ = {"setpriv", "--reuid", uid, "--regid", gid, "--clear-groups", "--"};
        if (QProcess::execute(QStringLiteral("setpriv"), asUser_.mid(1) + QStringList{"test", "-x", program}) != 0)
            return QStringLiteral("the program's build folder is closed to other users: the compositor's user, "
                                  "made because root cannot run it, cannot start the program");
        return {};
    }

    // Starts a command as the compositor's user.
    void startAsUser(QProcess& process, const QStringList& command) const
    {
        const QStringList line = asUser_ + command;
        process.start(line.first(), line.mid(1));
    }

    QTemporaryDir runtime_{QDir::tempPath() + QStringLiteral("/vastrelo-wayland-XXXXXX")};
    QString user_;
    QStringList asUser_; // the command that runs another as the user made for the compositor, if one was
    QProcess compositor_;
    QString socket_;
    QString control_;
};

// The processes a program leaves running once it has ended. Orphans come to
// this process instead of the system's first one, so the test sees them
// without looking at anyone else's. Ends them, once counted.
class Leftovers {
public:
    Leftovers()
    {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        before_ = children();
    }

    // What outlived the program: "pid name" for each. A process on its way
    // out when the program ended is given the patience to finish.
    QStringList afterwards()
    {
        const QDeadlineTimer deadline(support::patience);
        QSet<qint64> running = children() - before_;
        while (!running.isEmpty() && !deadline.hasExpired()) {
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            QThread::msleep(50);
            running = children() - before_;
        }
        QStringList left;
        for (qint64 pid : running) {
            QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
            if (name.open(QIODevice::ReadOnly))
                left << QStringLiteral("%1 %2").arg(pid).arg(QString::fromUtf8(name.readAll()).trimmed());
            ::kill(pid_t(pid), SIGKILL);
            waitpid(pid_t(pid), nullptr, 0);
        }
        return left;
    }

private:
    static QSet<qint64> children()
    {
        QSet<qint64> found;
        const QString self = QString::number(QCoreApplication::applicationPid());
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ppid ...": the name may hold spaces.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1] == self.toLatin1() && fields[0] != "Z")
                found.insert(pid);
        }
        return found;
    }

    QSet<qint64> before_;
};

} // namespace screens
