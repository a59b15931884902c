/*
 * Keeps one mutex-guarded store that is never destroyed: the opening flag and the messages logged
 * while it is set. holdMessages() sets the flag. From then on, either takeHeldMessages() empties
 * the store for the failed-start report, or replayHeldMessages() clears the flag and says what was
 * kept.
 */
#include "desktop/held_messages.h"

#include <QMutex>
#include <cstdio>

namespace desktop {
namespace {

struct Held {
    QMutex mutex; // picture decoding and Qt's own threads log too
    bool opening = false;
    std::vector<LoggedMessage> messages;
};

// Never destroyed: Qt and the Wayland library may log while the exit
// handlers run.
Held& held()
{
    static auto* h = new Held;
    return *h;
}

} // namespace

void holdMessages()
{
    QMutexLocker lock(&held().mutex);
    held().opening = true;
}

bool holdWhileOpening(LoggedMessage message)
{
    Held& h = held();
    QMutexLocker lock(&h.mutex);
    if (!h.opening)
        return false;
    h.messages.push_back(std::move(message));
    return true;
}

bool displayOpening()
{
    QMutexLocker lock(&held().mutex);
    return held().opening;
}

std::vector<LoggedMessage> takeHeldMessages()
{
    std::vector<LoggedMessage> messages;
    QMutexLocker lock(&held().mutex);
    // The flag stays set, so later messages are still held rather than said.
    messages.swap(held().messages);
    return messages;
}

void replayHeldMessages(QtMessageHandler qtHandler)
{
    std::vector<LoggedMessage> messages;
    {
        Held& h = held();
        QMutexLocker lock(&h.mutex);
        // Clearing the flag and emptying the store under one lock leaves no message stranded
        // between them.
        h.opening = false;
        messages.swap(h.messages);
    }
    for (const LoggedMessage& message : messages) {
        if (message.fromWayland) {
            // Wayland words bypass Qt's handler, printed as the library would.
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
            continue;
        }
        // A null category stays null, so the handler sees none given.
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isNull() ? nullptr : message.category.constData());
        qtHandler(message.type, context, message.text);
    }
}

} // namespace desktop
