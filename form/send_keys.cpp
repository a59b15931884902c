#include "form/send_keys.h"

#include "form/fatal_error.h"
#include "form/window.h"

#include <QApplication>

namespace form {

void sendKeys(const QString& keys)
{
    const bool shift = keys.startsWith(QLatin1Char('+'));
    if (keys.mid(shift ? 1 : 0).compare(QLatin1String("{tab}"), Qt::CaseInsensitive) != 0)
        fatalError(QStringLiteral("No se pueden enviar las teclas \"%1\".").arg(keys));

    // The window whose handler asks is the one the player types into, even
    // while the platform has not yet made it active again after a box it
    // opened has closed.
    Window* window = Window::handlingKey();
    if (!window)
        window = qobject_cast<Window*>(QApplication::activeWindow());
    if (window)
        window->sendKeystroke(shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier,
                              QStringLiteral("\t"));
}

} // namespace form
