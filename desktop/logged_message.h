#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace desktop {

// A message from Qt or from the Wayland library, as the display report
// keeps it.
struct LoggedMessage {
    QtMsgType type = QtWarningMsg;
    QByteArray category; // null: none given
    QString text;
    bool fromWayland = false;

    bool sameAs(const LoggedMessage& other) const
    {
        return type == other.type && category == other.category && text == other.text;
    }
};

} // namespace desktop
