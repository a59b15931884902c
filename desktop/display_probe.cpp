#include "desktop/display_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif
#ifdef DESKTOP_WAYLAND
#include <wayland-client-core.h>
#endif

namespace desktop {

QStringList installedPlatforms(const QString& pluginFolder)
{
    QStringList folders;
    if (!pluginFolder.isEmpty())
        folders << pluginFolder;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QLatin1String("/platforms");
    QStringList names;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
            // Qt keeps each kind of plugin in a folder of its own, so what
            // is here is a platform; only its description is read, nothing
            // is loaded, and a file that is no plugin has none.
            const QJsonObject description = QPluginLoader(dir.filePath(file)).metaData();
            const QJsonArray keys =
                description.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const QJsonValue& key : keys)
                if (const QString name = key.toString().toLower(); !name.isEmpty() && !names.contains(name))
                    names << name;
        }
    }
    return names;
}

bool xServerReachable(const QByteArray& display)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = xcb_connect(display.isNull() ? nullptr : display.constData(), nullptr);
    const bool reachable = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return reachable;
#else
    Q_UNUSED(display);
    return false;
#endif
}

bool compositorReachable()
{
#ifdef DESKTOP_WAYLAND
    wl_display* compositor = wl_display_connect(nullptr);
    if (compositor)
        wl_display_disconnect(compositor);
    return compositor != nullptr;
#else
    return false;
#endif
}

} // namespace desktop
