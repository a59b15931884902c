#pragma once

// Helpers the window tests share: the program's own start-up, and finding
// the built controls by the names the layouts give them.

#include "app/application.h"
#include "form/clock.h"
#include "windows/forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <QTest>
#include <QWidget>

namespace support {

// How long a test waits for something a working program does at once: long
// enough for a loaded machine or a sanitizer build, so that only a fault
// waits it out.
inline constexpr int patience = 60000;

// Waits, handling events meanwhile, until a condition holds or the patience
// runs out, then checks it as QVERIFY or QCOMPARE would.
#define WAIT_VERIFY(condition)                                                                                        \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return bool(condition); }, support::patience);                                     \
        QVERIFY(condition);                                                                                            \
    } while (false)
#define WAIT_COMPARE(actual, expected)                                                                                 \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, support::patience);                              \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)

// The offscreen platform says so each time a window asks it for something
// it has no use for; that is noise, not a finding.
inline QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler()(type, context, message);
}

inline void prepare()
{
    prepareApplication(*qApp);
    previousHandler() = qInstallMessageHandler(quietHandler);
}

// The program ends by leaving the event loop that main() runs. A test runs
// no such loop, and once told to leave one, Qt keeps every later loop from
// running, a message box's among them, until the application's loop has
// run again. So what ends the program runs inside that loop, as in main();
// true when the program left it, within the patience.
inline bool endsTheProgram(const std::function<void()>& action)
{
    QTimer::singleShot(0, qApp, action);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(patience);
    return QCoreApplication::exec() == 0;
}

// Lets deferred deletions and queued calls run, as the event loop would.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class T = QWidget>
T* child(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qWarning("no control named %s", qPrintable(name));
    return found;
}

// Types text the way a keyboard with those characters would, one key
// event a character (QTest's own typing knows only Latin-1 keys).
inline void type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// What a message box showed before the test closed it.
struct MessageBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool applicationModal = false;
    std::function<void()> whileOpen; // runs with the box still open
};

// Closes the next modal message box as soon as it is shown, with its first
// button, and records what it showed. A box that has not come within the
// time limit fails the test that asked for it, and a later box, which the
// test did not expect, is left alone.
inline std::shared_ptr<MessageBoxSeen> closeNextMessageBox(int milliseconds = patience)
{
    auto seen = std::make_shared<MessageBoxSeen>();
    auto* poll = new QTimer(qApp);
    const QDeadlineTimer deadline(milliseconds);
    const QByteArray askedBy = QTest::currentTestFunction();
    QObject::connect(poll, &QTimer::timeout, poll, [seen, poll, deadline, askedBy, milliseconds] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (deadline.hasExpired()) {
                poll->deleteLater();
                poll->stop();
                QTest::qFail(qPrintable(QStringLiteral("no message box within %1 ms of %2 asking for one")
                                            .arg(milliseconds)
                                            .arg(QString::fromLatin1(askedBy))),
                             __FILE__, __LINE__);
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        for (QAbstractButton* b : box->buttons())
            seen->buttons << b->text().remove(QLatin1Char('&'));
        seen->icon = box->icon();
        seen->applicationModal = box->windowModality() == Qt::ApplicationModal;
        if (seen->whileOpen)
            seen->whileOpen();
        box->buttons().first()->click();
    });
    poll->start(10);
    return seen;
}

// A clock that says what the test sets.
class SetClock : public form::Clock {
public:
    double now = 0;
    double secondsSinceMidnight() const override { return now; }
};

// The top-level windows a person would see now.
inline QWidgetList shownWindows()
{
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w;
    return shown;
}

// Where pictures of the windows go for a person to look at.
inline QString artefact(const QString& fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

} // namespace support
