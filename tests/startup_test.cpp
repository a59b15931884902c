#include "main_window/main_window.h"
#include "support.h"

#include <algorithm>
#include <QIcon>
#include <QProcess>
#include <QProcessEnvironment>

// The program as a whole, started as a user starts it.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::prepare(); }
    void cleanup() { releaseForms(); }

    void opensTheMainWindowOnly();
    void withoutADisplayItSaysSoAndEnds();
};

void StartupTest::opensTheMainWindowOnly()
{
    Form1().show();
    QVERIFY(Form1().isOpen());
    QVERIFY(!Form2().isOpen());
    QCOMPARE(toolkit::FormBase::openCount(), 1);
    QCOMPARE(support::shownWindows(), QWidgetList{Form1().window()});
    // The program icon at the file's own sizes and at larger ones, so a
    // dense screen's title bar or a task switcher need not blow it up.
    const QIcon icon = Form1().window()->windowIcon();
    QList<int> sizes;
    for (QSize size : icon.availableSizes()) {
        QCOMPARE(size.width(), size.height());
        sizes << size.width();
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 32, 48, 64, 128}));
    QCOMPARE(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64));
}

void StartupTest::withoutADisplayItSaysSoAndEnds()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.start(VASTRELO_PROGRAM, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no crash, no abort
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(program.readAllStandardError().contains("no se puede abrir la pantalla"));
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
