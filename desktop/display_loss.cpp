/*
 * Remembers Qt's own X11 or Wayland connection once the application exists, so that a broken
 * connection can be noticed and told in Spanish. watchDisplay stores each connection it finds in
 * an atomic pointer and the display's name in a static string, and clears the pointers when the
 * application is about to quit. displayLost then only checks the stored connections' error states,
 * and reportDisplayLost prints the message with that name.
 */
#include "desktop/display_loss.h"

#include "desktop/error_report.h"

#include <QGuiApplication>
#include <atomic>
#include <cstdio>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#ifdef DESKTOP_WAYLAND
#include <wayland-client-core.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif
#endif

namespace desktop {
namespace {

#if QT_CONFIG(xcb)
std::atomic<xcb_connection_t*> x11 = nullptr;
#endif
#ifdef DESKTOP_WAYLAND
std::atomic<wl_display*> compositor = nullptr;
#endif

QString& displayName()
{
    // Allocated and never freed, so that no static destructor can empty it before then.
    static auto* name = new QString; // read while the exit handlers run
    return *name;
}

#ifdef DESKTOP_WAYLAND
// Returns null when Qt runs on a platform other than Wayland.
wl_display* qtCompositorConnection()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#if QT_CONFIG(wayland)
    if (auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>())
        return wayland->display();
#endif
#else
    // Qt names its Wayland connection in public only from 6.5 on.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
            return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
    return nullptr;
}
#endif

} // namespace

void watchDisplay(const DisplayRequest& request)
{
#if QT_CONFIG(xcb)
    if (auto* x11Application = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        x11 = x11Application->connection();
#endif
#ifdef DESKTOP_WAYLAND
    // With a Wayland connection the name comes from WAYLAND_DISPLAY, or is wayland-0 when that is
    // empty; the X display's name is used only when Wayland gave none.
    compositor = qtCompositorConnection();
    if (compositor) {
        displayName() = request.waylandDisplay;
        if (displayName().isEmpty())
            displayName() = QStringLiteral("wayland-0");
    }
#endif
    if (displayName().isEmpty())
        displayName() = QString::fromLocal8Bit(request.xDisplay);
    // Once the pointers are cleared, displayLost returns false for the rest of a quit the program
    // chose.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
#if QT_CONFIG(xcb)
        x11 = nullptr;
#endif
#ifdef DESKTOP_WAYLAND
        compositor = nullptr;
#endif
    });
}

bool displayLost()
{
#if QT_CONFIG(xcb)
    // A connection counts as lost as soon as its library reports any error on it.
    if (xcb_connection_t* connection = x11)
        if (xcb_connection_has_error(connection))
            return true;
#endif
#ifdef DESKTOP_WAYLAND
    if (wl_display* connection = compositor)
        if (wl_display_get_error(connection) != 0)
            return true;
#endif
    return false;
}

void reportDisplayLost(const LoggedMessage* why)
{
    beginLastReport();
    printError(QStringLiteral("se ha perdido la conexión con la pantalla «%1»: se ha cerrado la sesión o el "
                              "servidor gráfico, o se ha forzado el cierre; el programa termina y la partida en "
                              "curso se pierde.")
                   .arg(displayName()));
    if (why)
        printDetail(*why);
    // Flushed at once, since the program is to end right after this call.
    std::fflush(stderr);
}

} // namespace desktop
