#include "desktop/runtime_notice.h"

#include <QStandardPaths>
#include <vector>

namespace desktop {
namespace {

// Learnt before any other thread logs, and read only afterwards.
bool learning = false;
std::vector<LoggedMessage>& notice()
{
    static auto* n = new std::vector<LoggedMessage>; // read while the exit handlers run
    return *n;
}

} // namespace

void learnRuntimeNotice(const QString& runtimeFolder)
{
    if (!runtimeFolder.isEmpty())
        return;
    learning = true;
    QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    learning = false;
}

bool isRuntimeNotice(const LoggedMessage& message)
{
    if (learning) {
        notice().push_back(message);
        return true;
    }
    for (const LoggedMessage& said : notice())
        if (said.sameAs(message))
            return true;
    return false;
}

} // namespace desktop
