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

    if (auto* window = qobject_cast<Window*>(QApplication::activeWindow()))
        window->sendKeystroke(shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier,
                              QStringLiteral("\t"));
}

} // namespace form
