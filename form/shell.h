#pragma once

#include <QByteArray>

class QWidget;

namespace form {

inline constexpr int showNormal = 1;

// The desktop's "open" service: hands a file name, address or mail link to
// whatever the desktop opens it with. Texts are in the system's 8-bit
// encoding. Returns whether the desktop took it; tests put a shell of their
// own in its place.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool execute(QWidget* owner, const QByteArray& verb, const QByteArray& file,
                         const QByteArray& parameters, const QByteArray& directory, int showCommand) = 0;
};

Shell& shell();
// Replaces the shell; null puts the desktop's back.
void setShell(Shell* replacement);

} // namespace form
