#include "desktop/display_report.h"

#include "desktop/application_title.h"
#include "desktop/display_causes.h"
#include "desktop/display_probe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <QStandardPaths>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if QT_CONFIG(xcb)
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#endif

#ifdef DESKTOP_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>
#endif

namespace desktop {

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

// A message from Qt or from the Wayland library.
struct Message {
    QtMsgType type = QtWarningMsg;
    QByteArray category; // null: none given
    QString text;
    bool fromWayland = false;

    bool sameAs(QtMsgType otherType, const char* otherCategory, const QString& otherText) const
    {
        return type == otherType && category == QByteArray(otherCategory) && text == otherText;
    }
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

struct DisplayWatch {
    QtMessageHandler qtHandler = nullptr;
    QLoggingCategory::CategoryFilter qtFilter = nullptr;
    QMutex mutex; // picture decoding and Qt's own threads log too
    bool opening = false;
    std::vector<Message> held; // what was said while the display opened
    DisplayRequest request;
    // What Qt says of a runtime folder it has to make up, learnt before
    // any other thread logs, and read only afterwards.
    bool learningRuntimeNotice = false;
    std::vector<Message> runtimeNotice;
    // What the user's logging rules let through of the default category.
    std::atomic<bool> defaultWarnings = true, defaultCriticals = true;
    std::atomic<bool> probing = false; // the report tries a connection of its own
#if QT_CONFIG(xcb)
    std::atomic<xcb_connection_t*> x11 = nullptr;
#endif
#ifdef DESKTOP_WAYLAND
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

bool isDefaultCategory(const char* category)
{
    return !category || std::strcmp(category, "default") == 0;
}

// Qt's platforms say they lost the display in the default category and
// then end the program at once: that warning is the report's only chance.
// So the default category reaches the message handler whatever the user's
// rules say; the rules, kept here, still decide what is printed.
void letDefaultCategoryThrough(QLoggingCategory* category)
{
    DisplayWatch& w = watch();
    // The user's rules, as Qt reads them. While the filter is installed Qt
    // passes the categories it has already set up by them, before it gives
    // back its own filter.
    if (w.qtFilter)
        w.qtFilter(category);
    if (!isDefaultCategory(category->categoryName()))
        return;
    w.defaultWarnings = category->isWarningEnabled();
    w.defaultCriticals = category->isCriticalEnabled();
    category->setEnabled(QtWarningMsg, true);
    category->setEnabled(QtCriticalMsg, true);
}

bool userAllows(QtMsgType type, const char* category)
{
    if (!isDefaultCategory(category))
        return true; // Qt has applied the user's rules already
    const DisplayWatch& w = watch();
    switch (type) {
    case QtWarningMsg: return w.defaultWarnings;
    case QtCriticalMsg: return w.defaultCriticals;
    default: return true;
    }
}

// ---- What failed while the display opened

// Qt's threads may each find the display gone: the first reports and ends
// the program, holding this lock until it has; the others wait on it, and
// so never return into Qt.
void reportOnce()
{
    static std::mutex reporting;
    reporting.lock();
}

// Qt has tried every platform it was to try, and none opened the display.
// What each needed is asked of the system; Qt's last words, which advise
// reinstalling, are left unsaid.
[[noreturn]] void endWithoutDisplay()
{
    reportOnce();
    DisplayWatch& w = watch();
    std::vector<Message> held;
    {
        QMutexLocker lock(&w.mutex);
        held.swap(w.held);
    }
    const QByteArray& xDisplay = w.request.xDisplay;
    const DisplayProbe probe{installedPlatforms(w.request.pluginFolder),
                             [&xDisplay] { return xServerReachable(xDisplay); },
                             [&w] {
                                 // The Wayland library's complaint was heard once already.
                                 w.probing = true;
                                 const bool reachable = compositorReachable();
                                 w.probing = false;
                                 return reachable;
                             }};
    printError(cannotOpenDisplay(w.request, probe));
    for (const Message& message : held)
        printDetail(message);
    if (!probe.installedPlatforms.isEmpty())
        printDetail({QtInfoMsg, {},
                     QStringLiteral("plataformas disponibles: %1").arg(probe.installedPlatforms.join(QStringLiteral(", "))),
                     false});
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
#ifdef DESKTOP_WAYLAND
    if (wl_display* compositor = w.compositor)
        if (wl_display_get_error(compositor) != 0)
            return true;
#endif
    Q_UNUSED(w);
    return false;
}

QString displayLost()
{
    QString name;
#ifdef DESKTOP_WAYLAND
    if (watch().compositor) {
        name = watch().request.waylandDisplay;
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
    if (why)
        printDetail(*why);
    std::fflush(stderr);
    std::_Exit(1);
}

#if QT_CONFIG(xcb)
// The desktop theme may bring a toolkit of its own with its own connection
// to the X server, through Xlib; when the display goes, the first to notice
// may be that connection, and its toolkit ends the program without a word.
// Xlib lets one handler see every such connection break, and this one
// reports first.
int reportLostXlibConnection(Display*)
{
    endWithDisplayLost(nullptr);
}
#endif

// Qt's platforms leave through exit() or _exit() once they find the
// connection broken, mostly right after a warning; in case one leaves
// without, exit() is watched too.
void checkConnectionAtExit()
{
    if (connectionBroken())
        endWithDisplayLost(nullptr);
}

// ---- Messages

bool isRuntimeNotice(QtMsgType type, const char* category, const QString& text)
{
    for (const Message& notice : watch().runtimeNotice)
        if (notice.sameAs(type, category, text))
            return true;
    return false;
}

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    DisplayWatch& w = watch();
    if (w.learningRuntimeNotice) {
        w.runtimeNotice.push_back({type, QByteArray(context.category), text, false});
        return;
    }
    if (isRuntimeNotice(type, context.category, text))
        return;
    Message message{type, QByteArray(context.category), text, false};
    bool opening;
    {
        QMutexLocker lock(&w.mutex);
        opening = w.opening;
        if (opening && type != QtFatalMsg) {
            w.held.push_back(std::move(message));
            return;
        }
    }
    // The one fatal message while the display opens is Qt giving up on it.
    if (opening)
        endWithoutDisplay();
    const bool shown = userAllows(type, context.category);
    if (connectionBroken())
        endWithDisplayLost(shown ? &message : nullptr);
    if (shown)
        w.qtHandler(type, context, text);
}

#ifdef DESKTOP_WAYLAND
void handleWaylandLog(const char* format, va_list arguments)
{
    DisplayWatch& w = watch();
    if (w.probing)
        return;
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    Message message{QtWarningMsg, {}, QString::fromLocal8Bit(line).trimmed(), true};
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

// Outside a desktop session no runtime folder is named. Qt makes one up
// while the platform starts, and says so: no fault of this program, which
// keeps no files there. What Qt says is learnt by asking Qt the same
// question first, so it is known whatever its words.
void learnRuntimeNotice()
{
    DisplayWatch& w = watch();
    if (!w.request.runtimeFolder.isEmpty())
        return;
    w.learningRuntimeNotice = true;
    QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    w.learningRuntimeNotice = false;
}

} // namespace

void reportDisplayFailures(int argc, char** argv)
{
    DisplayWatch& w = watch();
    w.request = DisplayRequest::read(argc, argv);
    w.opening = true;
#ifdef DESKTOP_WAYLAND
    // The library complains on standard error before Qt says anything; its
    // handler must be in place before Qt connects.
    wl_log_set_handler_client(handleWaylandLog);
#endif
    w.qtHandler = qInstallMessageHandler(handleQtMessage);
    learnRuntimeNotice();
}

void displayOpened()
{
    DisplayWatch& w = watch();
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        w.x11 = x11->connection();
#endif
#ifdef DESKTOP_WAYLAND
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
            w.compositor = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
    w.qtFilter = QLoggingCategory::installFilter(letDefaultCategoryThrough);
#if QT_CONFIG(xcb)
    XSetIOErrorHandler(reportLostXlibConnection);
#endif
    std::atexit(checkConnectionAtExit);
    // Once the program ends by its own choice, the connections go with the
    // application object and say nothing any more.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        DisplayWatch& watched = watch();
#if QT_CONFIG(xcb)
        watched.x11 = nullptr;
#endif
#ifdef DESKTOP_WAYLAND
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
    // What was said while the display opened, as it would have been said.
    for (const Message& message : held) {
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
