/*
 * Routes each Qt message through the display report. Notices learnt at start are dropped, and
 * non-fatal messages are held while the display opens. A fatal message during opening becomes the
 * failed-start report, and any message while displayLost() holds becomes the loss report.
 * startDisplayReport() must run first to read the request and start holding, and displayOpened()
 * later stops holding and replays.
 */
#include "desktop/display_report.h"

#include "desktop/display_causes.h"
#include "desktop/display_loss.h"
#include "desktop/held_messages.h"
#include "desktop/logging_rules.h"
#include "desktop/runtime_notice.h"
#include "desktop/start_failure.h"

namespace desktop {
namespace {

DisplayRequest& request()
{
    static auto* r = new DisplayRequest; // read while the exit handlers run
    return *r;
}

} // namespace

void startDisplayReport(int argc, char** argv)
{
    request() = DisplayRequest::read(argc, argv);
    holdMessages();
    learnRuntimeNotice(request().runtimeFolder);
}

MessageOutcome readQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    LoggedMessage message{type, QByteArray(context.category), text, false};
    if (isRuntimeNotice(message))
        return MessageOutcome::Done;
    // Fatal messages are never held, so Qt giving up still reaches the check below.
    if (type != QtFatalMsg && holdWhileOpening(message))
        return MessageOutcome::Done;
    // The one fatal message while the display opens is Qt giving up on it.
    if (type == QtFatalMsg && displayOpening()) {
        reportFailedStart(request());
        return MessageOutcome::EndProgram;
    }
    const bool shown = userAllows(type, context.category);
    if (displayLost()) {
        // A message the user's rules silence is not handed to the loss report.
        reportDisplayLost(shown ? &message : nullptr);
        return MessageOutcome::EndProgram;
    }
    return shown ? MessageOutcome::PassOn : MessageOutcome::Done;
}

void displayOpened(QtMessageHandler qtHandler)
{
    watchDisplay(request());
    replayHeldMessages(qtHandler);
}

} // namespace desktop
