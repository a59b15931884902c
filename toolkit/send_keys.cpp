/*
 * Sends Tab, or Shift+Tab when the string starts with a plus sign, to the active window's focused
 * widget; any other key string ends the program with an error report.
 */
#include "toolkit/send_keys.h"

#include "toolkit/error_report.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace toolkit {

void sendKeys(const QString& keys)
{
    const bool shift = keys.startsWith(QLatin1Char('+'));
    // The match ignores case, so "+{TAB}" is accepted as well.
    if (keys.mid(shift ? 1 : 0).compare(QLatin1String("{tab}"), Qt::CaseInsensitive) != 0)
        fatalError(QStringLiteral("No se pueden enviar las teclas \"%1\".").arg(keys));

    QPointer<QWidget> window = QApplication::activeWindow();
    // Delivery waits for the next turn of the event loop, and the QPointer drops it if the window
    // has been destroyed in the meantime.
    QTimer::singleShot(0, qApp, [window, shift] {
        if (!window)
            return;
        // Without a focused widget, the window itself receives the keys.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.data();
        const int key = shift ? Qt::Key_Backtab : Qt::Key_Tab;
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QStringLiteral("\t"));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QStringLiteral("\t"));
        QApplication::sendEvent(target, &release);
    });
}

} // namespace toolkit
