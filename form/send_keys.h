#pragma once

#include <QString>

namespace form {

// Keystroke synthesis: queues keys to the active window as if they had been
// typed there, and returns at once; they arrive as key events of their own
// after the running handler has returned, ahead of anything typed after the
// key being handled. Knows "{tab}" and "+{tab}" (Tab with Shift held down);
// any other string is a fault.
void sendKeys(const QString& keys);

} // namespace form
