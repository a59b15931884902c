/*
 * Prints the toolkit's Spanish error reports and watches Qt's messages for display failures.
 * reportDisplayFailures installs handleQtMessage and raises the opening flag; while it is up,
 * messages are held in the shared DisplayWatch, and a fatal one prints the cannot-open report with
 * the held messages as detail and exits. displayOpened lowers the flag, records the X connection
 * and passes the held messages on to Qt's previous handler. After that, any message that arrives
 * while the X connection reports an error ends the program with the lost-display report.
 */
#include "toolkit/error_report.h"

#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QMutex>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if QT_CONFIG(xcb)
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

namespace toolkit {
namespace {

void printReport(const QString& message)
{
    // Before the application object has set its title, the program's own
    // file name stands in for it, as usual on standard error.
    QString title = applicationTitle();
    if (title.isEmpty())
        title = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: error: %s\n", qPrintable(title), qPrintable(message));
}

struct QtMessage {
    QByteArray category;
    QString text;
};

// Detail under a report: Qt's words, indented, one line each.
void printDetail(const QtMessage& message)
{
    // The category is printed before each line except for Qt's "default" category; blank lines are
    // dropped.
    const bool named = !message.category.isEmpty() && message.category != "default";
    for (const QString& line : message.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::fprintf(stderr, "  %s%s%s\n", named ? message.category.constData() : "", named ? ": " : "",
                     qPrintable(line));
}

QString cannotOpenDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The checks run in order: a platform other than xcb is blamed first, then an unset DISPLAY,
    // then an empty one, and otherwise the named display itself.
    if (!platform.isEmpty() && !platform.contains(QLatin1String("xcb")))
        return QStringLiteral("no se puede abrir la pantalla con la plataforma «%1»; "
                              "compruebe la variable QT_QPA_PLATFORM.")
            .arg(platform);
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return QStringLiteral("no se puede abrir la pantalla porque la variable DISPLAY no está definida; "
                              "arranque el programa desde el escritorio o defina DISPLAY (por ejemplo, DISPLAY=:0).");
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no se puede abrir la pantalla porque la variable DISPLAY está vacía; "
                              "arranque el programa desde el escritorio o defina DISPLAY (por ejemplo, DISPLAY=:0).");
    return QStringLiteral("no se puede abrir la pantalla «%1» (DISPLAY=%1): no hay ninguna en marcha con ese "
                          "nombre o no deja entrar a este usuario; compruebe la variable DISPLAY.")
        .arg(display);
}

QString displayLost()
{
    return QStringLiteral("se ha perdido la conexión con la pantalla «%1»: se ha cerrado la sesión o el "
                          "servidor gráfico, o se ha forzado el cierre; el programa termina y la partida en "
                          "curso se pierde.")
        .arg(qEnvironmentVariable("DISPLAY"));
}

struct DisplayWatch {
    QtMessageHandler qtHandler = nullptr;
    QMutex mutex; // picture decoding may already have threads of its own
    bool opening = false;
    std::vector<std::pair<QtMsgType, QtMessage>> held;
#if QT_CONFIG(xcb)
    // Atomic because the message handler that reads it may run on any thread.
    std::atomic<xcb_connection_t*> connection = nullptr;
#endif
};

DisplayWatch& watch()
{
    static DisplayWatch w;
    return w;
}

bool connectionBroken()
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = watch().connection;
    return connection && xcb_connection_has_error(connection);
#else
    return false;
#endif
}

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    DisplayWatch& w = watch();
    const QtMessage message{context.category, text};
    {
        QMutexLocker lock(&w.mutex);
        if (w.opening) {
            // Qt gives up on the display with a fatal message that advises
            // reinstalling; the report takes its place, and what Qt warned of
            // on the way, which says why, follows it.
            if (type != QtFatalMsg) {
                w.held.emplace_back(type, message);
                return;
            }
            printReport(cannotOpenDisplay());
            for (const auto& held : w.held)
                printDetail(held.second);
            // _Exit ends the process without running exit handlers, so nothing of Qt's runs after
            // the report.
            std::_Exit(1);
        }
    }
    // Qt warns once it finds the connection broken, then calls exit().
    if (connectionBroken()) {
        printReport(displayLost());
        printDetail(message);
        std::_Exit(1);
    }
    // Every other message goes on to the handler that was installed before this one.
    w.qtHandler(type, context, text);
}

} // namespace

void fatalError(const QString& message)
{
    printReport(message);
    // Flushed before the message box is shown, so the report is on standard error even while the
    // box waits.
    std::fflush(stderr);
    // There is no box without an application object or on the offscreen platform.
    if (qApp && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, applicationTitle(), message);
    std::_Exit(1);
}

void reportDisplayFailures()
{
    DisplayWatch& w = watch();
    w.opening = true;
    w.qtHandler = qInstallMessageHandler(handleQtMessage);
}

void displayOpened()
{
    DisplayWatch& w = watch();
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        w.connection = x11->connection();
#endif
    std::vector<std::pair<QtMsgType, QtMessage>> held;
    {
        QMutexLocker lock(&w.mutex);
        w.opening = false;
        // The held messages are taken out under the lock and replayed after it is released, each
        // with a context that carries only its category.
        held.swap(w.held);
    }
    for (const auto& [type, message] : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        w.qtHandler(type, context, message.text);
    }
}

} // namespace toolkit
