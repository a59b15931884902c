#include "app/application.h"

#include "accessibility/accessibility.h"
#include "desktop/application_title.h"
#include "desktop/program_icon.h"
#include "form/input_routing.h"
#include "windows/forms.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void prepareApplication(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto* toolkitTexts = new QTranslator(&app);
    if (toolkitTexts->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(toolkitTexts);

    // Windows come and go while the program runs; the forms decide when it ends.
    app.setQuitOnLastWindowClosed(false);
    desktop::setApplicationTitle(QStringLiteral("VASTRELO"));
    // Neither window has an icon of its own; both show the program's: the
    // file's own 16 and 32 pixel images, and larger drawings for dense
    // screens and task switchers, so nothing is blown up.
    desktop::setProgramIcon([] {
        QIcon icon(QStringLiteral(":/pictures/vastrelo.ico"));
        for (int size : {48, 64, 128})
            icon.addFile(QStringLiteral(":/pictures/vastrelo-%1.png").arg(size), QSize(size, size));
        return icon;
    });
    // Lets a desktop match the windows to the program's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tallerarandel.vastrelo"));
    accessibility::installAccessibility();
    form::installInputRouting();
}

void showFirstWindow()
{
    Form1().load();
    desktop::applyProgramIcon();
    Form1().show();
}
