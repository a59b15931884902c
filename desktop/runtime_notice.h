#pragma once

#include "desktop/logged_message.h"

namespace desktop {

// Outside a desktop session no runtime folder is named. Qt makes one up
// while the platform starts, and says so: no fault of this program, which
// keeps no files there. What Qt says is learnt by asking Qt the same
// question first, so it is known whatever its words.

// Asks, unless the user named a runtime folder; the message handler must be
// in place, and passes what Qt says to isRuntimeNotice(). Called before
// any other thread logs.
void learnRuntimeNotice(const QString& runtimeFolder);
// Whether the message is that notice, learnt now or known from before: it
// is not to be said.
bool isRuntimeNotice(const LoggedMessage& message);

} // namespace desktop
