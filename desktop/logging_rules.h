#pragma once

#include <QLoggingCategory>

namespace desktop {

// Qt's platforms say they lost the display in the default category and
// then end the program at once: that warning is the report's only chance.
// So the default category reaches the message handler whatever the user's
// rules say; the rules, kept here, still decide what is printed.

// A logging filter's part once Qt's own filter has applied the user's rules
// to `category`.
void letDefaultCategoryThrough(QLoggingCategory* category);
// Whether the user's rules let a message of this kind be printed.
bool userAllows(QtMsgType type, const char* category);

} // namespace desktop
