#include "app/application.h"

#include "toolkit/message_box.h"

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
    toolkit::setApplicationTitle(QStringLiteral("VASTRELO"));
    // Neither window has an icon of its own; both show the program's.
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/vastrelo.ico")));
}
