#include "form/key_relay.h"
#include "support.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Keys the X server gave a window the toolkit no longer has, as a box's
// window is done away with while the player types on, are sent again to the
// window that has the focus, ahead of the keys typed after them. Keys are
// fed to the application's native event filters as the X server sends them.
class KeyRelayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { field_.clear(); }
    void keysForAWindowGoneReachTheFocus_data();
    void keysForAWindowGoneReachTheFocus();

private:
    // True when the filters keep the key from the toolkit.
    bool feed(xcb_window_t window, std::uint8_t kind, xcb_keycode_t code);

    QLineEdit field_;
    xcb_window_t gone_ = XCB_NONE;
    xcb_timestamp_t time_ = 1;
};

void KeyRelayTest::initTestCase()
{
    form::installKeyRelay();
    auto* box = new QWidget;
    gone_ = xcb_window_t(box->winId());
    delete box;
    field_.show();
    field_.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&field_));
}

bool KeyRelayTest::feed(xcb_window_t window, std::uint8_t kind, xcb_keycode_t code)
{
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_key_press_event_t key{};
    key.response_type = kind;
    key.detail = code;
    key.time = ++time_;
    key.root = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root;
    key.event = window;
    key.same_screen = 1;
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &key, &result);
}

void KeyRelayTest::keysForAWindowGoneReachTheFocus_data()
{
    // Each key a letter, "x" or "y", typed on the window gone ("-") or on
    // the one that has the focus ("+").
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("kept");  // whether each is kept from the toolkit
    QTest::addColumn<QString>("typed"); // what reaches the field, sent again
    QTest::newRow("a key for the window gone") << QStringList{"-x"} << "1" << "x";
    QTest::newRow("a key for the focus after one for the window gone waits behind it")
        << QStringList{"-x", "+y"} << "11" << "xy";
    QTest::newRow("a key for the focus goes to the toolkit") << QStringList{"+y"} << "0" << "";
}

void KeyRelayTest::keysForAWindowGoneReachTheFocus()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, kept);
    QFETCH(QString, typed);
    // Their codes on the X server's standard keyboard.
    const QMap<QChar, xcb_keycode_t> codes{{u'x', 53}, {u'y', 29}};
    const xcb_window_t focus = xcb_window_t(field_.windowHandle()->winId());
    QString keptNow;
    for (const QString& key : keys) {
        const xcb_window_t window = key.at(0) == u'-' ? gone_ : focus;
        const bool pressKept = feed(window, XCB_KEY_PRESS, codes.value(key.at(1)));
        const bool releaseKept = feed(window, XCB_KEY_RELEASE, codes.value(key.at(1)));
        QCOMPARE(releaseKept, pressKept);
        keptNow += pressKept ? u'1' : u'0';
    }
    QCOMPARE(keptNow, kept);
    WAIT_COMPARE(field_.text(), typed);
    // Nothing more comes after a while.
    QTest::qWait(200);
    QCOMPARE(field_.text(), typed);
}

// The relay works on X11 alone: the test has an X server of its own, which
// picks a free display itself, so that tests beside it never clash.
int main(int argc, char** argv)
{
    int ready[2];
    if (pipe(ready) != 0)
        return 1;
    const pid_t server = fork();
    if (server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string display = ":";
    char digit = 0;
    while (read(ready[0], &digit, 1) == 1 && digit != '\n')
        display += digit;
    close(ready[0]);
    int status = 1;
    if (display.size() > 1) {
        qputenv("DISPLAY", QByteArray::fromStdString(display));
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        KeyRelayTest test;
        status = QTest::qExec(&test, argc, argv);
    } else {
        fprintf(stderr, "Xvfb did not start; scripts/deps.sh installs it\n");
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return status;
}

#include "key_relay_test.moc"
