#include "main_window/main_window.h"
#include "support.h"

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
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::windowIcon().availableSizes().size(), 2); // 32 and 16 pixels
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
