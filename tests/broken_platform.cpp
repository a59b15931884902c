// A platform that Qt finds among its plugins but that does not start, as a
// platform whose libraries are missing or whose display cannot be used.

#include <qpa/qplatformintegrationplugin.h>

class BrokenPlatform : public QPlatformIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE "broken_platform.json")
public:
    QPlatformIntegration* create(const QString&, const QStringList&) override { return nullptr; }
};

#include "broken_platform.moc"
