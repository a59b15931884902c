#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace form {

// A key as the X server sent it: which key, pressed or released, and when.
// Its code and time come back unchanged on the toolkit's key event, which
// is how a key read can be told among those that arrive.
struct ReadKey {
    bool press;
    quint32 code;
    quint32 time;
};

// The key a window's native event carries, if it carries one; none on
// platforms other than X11.
std::optional<ReadKey> readKey(const QByteArray& eventType, const void* message);
// Whether a window's native event is a mouse button's press, as the core
// protocol or the input extension sends it.
bool isButtonPress(const QByteArray& eventType, const void* message);

} // namespace form
