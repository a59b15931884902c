#include "desktop/logging_rules.h"

#include <atomic>
#include <cstring>

namespace desktop {
namespace {

// What the user's logging rules let through of the default category.
std::atomic<bool> defaultWarnings = true, defaultCriticals = true;

bool isDefaultCategory(const char* category)
{
    return !category || std::strcmp(category, "default") == 0;
}

} // namespace

void letDefaultCategoryThrough(QLoggingCategory* category)
{
    if (!isDefaultCategory(category->categoryName()))
        return;
    defaultWarnings = category->isWarningEnabled();
    defaultCriticals = category->isCriticalEnabled();
    category->setEnabled(QtWarningMsg, true);
    category->setEnabled(QtCriticalMsg, true);
}

bool userAllows(QtMsgType type, const char* category)
{
    if (!isDefaultCategory(category))
        return true; // Qt has applied the user's rules already
    switch (type) {
    case QtWarningMsg: return defaultWarnings;
    case QtCriticalMsg: return defaultCriticals;
    default: return true;
    }
}

} // namespace desktop
