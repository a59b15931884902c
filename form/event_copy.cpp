/*
 * Rebuilds typed input as a new heap event chosen by its type: input method text with its preedit,
 * attributes and commit string, a context menu request with its reason, positions and modifiers,
 * or a key event.
 */
#include "form/event_copy.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace form {

std::unique_ptr<QInputMethodEvent> copyOf(const QInputMethodEvent& text)
{
    auto copy = std::make_unique<QInputMethodEvent>(text.preeditString(), text.attributes());
    copy->setCommitString(text.commitString(), text.replacementStart(), text.replacementLength());
    return copy;
}

std::unique_ptr<QEvent> copyOf(const QEvent& event)
{
    if (event.type() == QEvent::InputMethod)
        return copyOf(static_cast<const QInputMethodEvent&>(event));
    if (event.type() == QEvent::ContextMenu) {
        const auto& menu = static_cast<const QContextMenuEvent&>(event);
        return std::make_unique<QContextMenuEvent>(menu.reason(), menu.pos(), menu.globalPos(), menu.modifiers());
    }
    // Any other type is taken to be a key event, so only key presses and releases may reach this
    // cast.
    const auto& key = static_cast<const QKeyEvent&>(event);
    auto copy = std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                            key.isAutoRepeat(), key.count(), key.device());
    copy->setTimestamp(key.timestamp());
    return copy;
}

} // namespace form
