#pragma once

#include <QString>
#include <QtGlobal>

namespace desktop {

// Qt ends the program by itself when it cannot open the display or loses
// it, with English messages or none at all (the user's logging rules may
// silence them). The display report makes both end with status 1 and a
// Spanish report on standard error first that names what failed, found by
// asking the system rather than Qt; the messages Qt and the Wayland library
// gave on the way follow as indented detail, unless the user silenced
// them. The program brings Qt's messages here through its message handler.

// Called before the application object exists, with the program's command
// line and with the message handler in place.
void startDisplayReport(int argc, char** argv);

// What is left to do with a message from Qt once the report has read it.
enum class MessageOutcome {
    Done,      // held until the display opens, or not to be said
    PassOn,    // for Qt's own handler to say
    EndProgram // the display could not be opened or is lost, and the report
               // has said so: the program ends with status 1
};
MessageOutcome readQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

// Called once the application object exists: the display is open, and its
// loss is watched from now on. What was said while it opened is said now,
// Qt's messages through `qtHandler`.
void displayOpened(QtMessageHandler qtHandler);

} // namespace desktop
