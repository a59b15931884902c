#include "desktop/display_report.h"

#include "desktop/application_title.h"
#include "desktop/display_causes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#define TOOLKIT_WAYLAND 1
#endif

namespace desktop {
namespace {

} // namespace

void printError(const QString& message)
{
    // Before the application object has set its title, the program's own
    // file name stands in for it, as usual on standard error.
    QString title = applicationTitle();
    if (title.isEmpty())
        title = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: error: %s\n", qPrintable(title), qPrintable(message));
}

namespace {

// A message from Qt or from the Wayland library, kept while the display
// opens. `shown` says whether the user's logging rules let it through.
struct Message {
    QtMsgType type = QtWarningMsg;
    QByteArray category; // null: none given
    QString text;
    bool shown = true;
    bool fromWayland = false;
};

// Detail under a report: the words of Qt or of the Wayland library,
// indented, one line each.
void printDetail(const Message& message)
{
    const bool named = !message.category.isEmpty() && message.category != "default";
    for (const QString& line : message.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::fprintf(stderr, "  %s%s%s\n", named ? message.category.constData() : "", named ? ": " : "",
                     qPrintable(line));
}

// The categories that tell the report what failed. Qt logs through them
// whatever the user's rules say; the rules decide only what is printed.
// "default" carries the lost connections' warnings, "qt.qpa.plugin" each
// platform tried: a warning for one that is not there, an informational
// message for one found that did not start.
bool tellsWhatFailed(const char* category)
{
    static const char* const names[] = {"default", "qt.qpa.plugin", "qt.qpa.xcb", "qt.qpa.wayland"};
    for (const char* name : names)
        if (std::strcmp(category, name) == 0)
            return true;
    return false;
}

struct Levels {
    bool debug = true, info = true, warning = true, critical = true;
    bool allows(QtMsgType type) const
    {
        switch (type) {
        case QtDebugMsg: return debug;
        case QtInfoMsg: return info;
        case QtWarningMsg: return warning;
        case QtCriticalMsg: return critical;
        case QtFatalMsg: return true;
        }
        return true;
    }
};

#ifdef TOOLKIT_WAYLAND
struct wl_display;
using WaylandLog = void (*)(const char*, va_list);

// The Wayland library, when Qt may use it. Looked up by name at run time:
// on X11 the program does without it.
struct WaylandLibrary {
    void* handle = nullptr;
    wl_display* (*connect)(const char*) = nullptr;
    void (*disconnect)(wl_display*) = nullptr;
    int (*error)(wl_display*) = nullptr;
    void (*setLogHandler)(WaylandLog) = nullptr;

    bool load()
    {
        handle = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!handle)
            return false;
        connect = reinterpret_cast<decltype(connect)>(dlsym(handle, "wl_display_connect"));
        disconnect = reinterpret_cast<decltype(disconnect)>(dlsym(handle, "wl_display_disconnect"));
        error = reinterpret_cast<decltype(error)>(dlsym(handle, "wl_display_get_error"));
        setLogHandler = reinterpret_cast<decltype(setLogHandler)>(dlsym(handle, "wl_log_set_handler_client"));
        return connect && disconnect && error && setLogHandler;
    }
};
#endif

struct DisplayWatch {
    QtMessageHandler qtHandler = nullptr;
    QLoggingCategory::CategoryFilter qtFilter = nullptr;
    QMutex mutex; // picture decoding and Qt's own threads log too
    QHash<QByteArray, Levels> rules; // what the user's rules allow, by category
    bool opening = false;
    std::atomic<bool> checking = false; // the report tries a connection of its own
    std::vector<Message> held;
    DisplayRequest request;
#if QT_CONFIG(xcb)
    std::atomic<xcb_connection_t*> x11 = nullptr;
#endif
#ifdef TOOLKIT_WAYLAND
    WaylandLibrary wayland;
    std::atomic<wl_display*> compositor = nullptr;
#endif
};

// Never destroyed: Qt and the Wayland library may log while the exit
// handlers run.
DisplayWatch& watch()
{
    static auto* w = new DisplayWatch;
    return *w;
}

bool userAllows(const char* category, QtMsgType type)
{
    DisplayWatch& w = watch();
    QMutexLocker lock(&w.mutex);
    const auto found = w.rules.constFind(QByteArray(category ? category : "default"));
    return found == w.rules.cend() || found->allows(type);
}

void filterCategory(QLoggingCategory* category)
{
    DisplayWatch& w = watch();
    w.qtFilter(category); // the user's rules, as Qt reads them
    Levels levels;
    levels.debug = category->isDebugEnabled();
    levels.info = category->isInfoEnabled();
    levels.warning = category->isWarningEnabled();
    levels.critical = category->isCriticalEnabled();
    {
        QMutexLocker lock(&w.mutex);
        w.rules.insert(QByteArray(category->categoryName()), levels);
    }
    if (tellsWhatFailed(category->categoryName())) {
        category->setEnabled(QtInfoMsg, true);
        category->setEnabled(QtWarningMsg, true);
        category->setEnabled(QtCriticalMsg, true);
    }
}

// ---- What failed while the display opened

// The platform named in one of Qt's messages about the platforms it tried.
QString quotedName(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
    return open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : QString();
}

// The platforms Qt tried, in order, as its messages about them say: a
// warning for one that is not there, an informational message for one
// found that did not start.
std::vector<PlatformTried> platformsTried(const std::vector<Message>& held)
{
    std::vector<PlatformTried> tried;
    QStringList names;
    for (const Message& message : held) {
        if (message.category != "qt.qpa.plugin")
            continue;
        const QString name = quotedName(message.text);
        if (name.isEmpty() || names.contains(name))
            continue;
        names << name;
        tried.push_back({name, message.type != QtWarningMsg});
    }
    return tried;
}

// Whether a Wayland compositor takes a connection now, tried as Qt tries it,
// with the library's own complaint kept out of the detail: it said it once
// already.
bool compositorReachable()
{
#ifdef TOOLKIT_WAYLAND
    DisplayWatch& w = watch();
    if (!w.wayland.handle)
        return true; // then Qt's platform could not load the library either
    w.checking = true;
    wl_display* compositor = w.wayland.connect(nullptr);
    w.checking = false;
    if (compositor)
        w.wayland.disconnect(compositor);
    return compositor != nullptr;
#else
    return true;
#endif
}

// Qt's threads may each find the display gone: the first reports and ends
// the program, holding this lock until it has; the others wait on it, and
// so never return into Qt.
void reportOnce()
{
    static std::mutex reporting;
    reporting.lock();
}

[[noreturn]] void endWithoutDisplay(const QString& fatalText)
{
    reportOnce();
    DisplayWatch& w = watch();
    std::vector<Message> held;
    {
        QMutexLocker lock(&w.mutex);
        held.swap(w.held);
    }
    printError(cannotOpenDisplay(platformsTried(held), w.request, compositorReachable));
    for (const Message& message : held)
        if (message.shown)
            printDetail(message);
    // Qt's last words begin with advice to reinstall, which would not help;
    // what follows (the platforms there are) stays as detail.
    const qsizetype advice = fatalText.indexOf(QStringLiteral("\n\n"));
    if (advice >= 0)
        printDetail({QtFatalMsg, {}, fatalText.mid(advice + 2), true, false});
    std::fflush(stderr);
    std::_Exit(1);
}

// ---- Losing the display

bool connectionBroken()
{
    DisplayWatch& w = watch();
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = w.x11)
        if (xcb_connection_has_error(connection))
            return true;
#endif
#ifdef TOOLKIT_WAYLAND
    if (wl_display* compositor = w.compositor)
        if (w.wayland.error(compositor) != 0)
            return true;
#endif
    Q_UNUSED(w);
    return false;
}

QString displayLost()
{
    QString name;
#ifdef TOOLKIT_WAYLAND
    if (watch().compositor) {
        name = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (name.isEmpty())
            name = QStringLiteral("wayland-0");
    }
#endif
    if (name.isEmpty())
        name = QString::fromLocal8Bit(watch().request.xDisplay);
    return QStringLiteral("se ha perdido la conexión con la pantalla «%1»: se ha cerrado la sesión o el "
                          "servidor gráfico, o se ha forzado el cierre; el programa termina y la partida en "
                          "curso se pierde.")
        .arg(name);
}

[[noreturn]] void endWithDisplayLost(const Message* why)
{
    reportOnce();
    printError(displayLost());
    if (why && why->shown)
        printDetail(*why);
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt's platforms leave through exit() or _exit() once they find the
// connection broken, mostly right after a warning; the warning may be
// silenced, so exit() is watched too.
void checkConnectionAtExit()
{
    if (connectionBroken())
        endWithDisplayLost(nullptr);
}

// Qt looks up its runtime folder at start-up, and outside a desktop session
// the variable that names it is not set. Qt then uses a folder of its own
// and says so; that is no fault of this program, which keeps no files.
bool isRuntimeFolderNotice(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    DisplayWatch& w = watch();
    if (isRuntimeFolderNotice(type, text))
        return;
    Message message{type, QByteArray(context.category), text, userAllows(context.category, type), false};
    bool opening;
    {
        QMutexLocker lock(&w.mutex);
        opening = w.opening;
        if (opening && type != QtFatalMsg) {
            w.held.push_back(std::move(message));
            return;
        }
    }
    if (opening)
        endWithoutDisplay(text);
    if (connectionBroken())
        endWithDisplayLost(&message);
    if (message.shown)
        w.qtHandler(type, context, text);
}

#ifdef TOOLKIT_WAYLAND
void handleWaylandLog(const char* format, va_list arguments)
{
    DisplayWatch& w = watch();
    if (w.checking)
        return;
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    Message message{QtWarningMsg, {}, QString::fromLocal8Bit(line).trimmed(), true, true};
    {
        QMutexLocker lock(&w.mutex);
        if (w.opening) {
            w.held.push_back(std::move(message));
            return;
        }
    }
    std::fputs(line, stderr);
}
#endif

} // namespace

void reportDisplayFailures(int argc, char** argv)
{
    DisplayWatch& w = watch();
    w.request = DisplayRequest::read(argc, argv);
    w.opening = true;
#ifdef TOOLKIT_WAYLAND
    // The library complains on standard error before Qt says anything; its
    // handler must be in place before Qt connects.
    if (w.request.mayTryWayland() && w.wayland.load())
        w.wayland.setLogHandler(handleWaylandLog);
#endif
    w.qtHandler = qInstallMessageHandler(handleQtMessage);
    w.qtFilter = QLoggingCategory::installFilter(filterCategory);
}

void displayOpened()
{
    DisplayWatch& w = watch();
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        w.x11 = x11->connection();
#endif
#ifdef TOOLKIT_WAYLAND
    if (w.wayland.handle && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
            w.compositor = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
    std::atexit(checkConnectionAtExit);
    // Once the program ends by its own choice, the connections go with the
    // application object and say nothing any more.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        DisplayWatch& watched = watch();
#if QT_CONFIG(xcb)
        watched.x11 = nullptr;
#endif
#ifdef TOOLKIT_WAYLAND
        watched.compositor = nullptr;
#endif
        Q_UNUSED(watched);
    });

    std::vector<Message> held;
    {
        QMutexLocker lock(&w.mutex);
        w.opening = false;
        held.swap(w.held);
    }
    // What Qt said while the display opened, as it would have said it.
    for (const Message& message : held) {
        if (!message.shown)
            continue;
        if (message.fromWayland) {
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
            continue;
        }
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isNull() ? nullptr : message.category.constData());
        w.qtHandler(message.type, context, message.text);
    }
}

} // namespace desktop
