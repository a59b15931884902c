#include "form/key_relay.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <deque>

namespace form {
namespace {

// The toolkit gives a key to the window that has the focus, and drops it
// when a modal box blocks that window. A box just closed may keep the focus
// a moment after the toolkit has done away with its window on the screen.
bool focusTakesKeys()
{
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || !focus->handle() || !focus->isVisible())
        return false;
    const QWindow* modal = QGuiApplication::modalWindow();
    return !modal || modal == focus || modal->isAncestorOf(focus, QWindow::IncludeTransients);
}

// The toolkit drops a key for a window of the screen's that is no longer one
// of its own: a box's, done away with as the box closed, while the X server
// still gave the box the keys typed after the one that closed it.
bool knownWindow(xcb_window_t id)
{
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [id](const QWindow* window) { return window->handle() && window->winId() == id; });
}

bool isKey(const xcb_generic_event_t& event)
{
    const std::uint8_t kind = event.response_type & 0x7f;
    return kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE;
}

bool sameKey(const xcb_key_press_event_t& a, const xcb_key_press_event_t& b)
{
    return (a.response_type & 0x7f) == (b.response_type & 0x7f) && a.detail == b.detail && a.time == b.time
        && a.state == b.state;
}

class KeyRelay : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeyRelay(xcb_connection_t* connection) : connection_(connection)
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
            noteBox();
            sendBack();
        });
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !isKey(*static_cast<xcb_generic_event_t*>(message)))
            return false;
        const auto& key = *static_cast<const xcb_key_press_event_t*>(message);
        // The X server hands back the keys sent back in the order sent; one
        // that comes back marked as sent is ours.
        const bool returned = (key.response_type & 0x80) && !onItsWay_.empty() && sameKey(onItsWay_.front(), key);
        if (returned)
            onItsWay_.pop_front();
        // A key goes on now only if none typed before it is kept.
        const bool firstInLine = returned ? keptReturned_ == 0 : kept_.empty() && onItsWay_.empty();
        noteBox();
        if (firstInLine && knownWindow(key.event) && (focusTakesKeys() || !boxSeen_)) {
            sendBack();
            return false;
        }
        // One sent back that still finds no window goes before those read
        // after it was sent.
        kept_.insert(returned ? kept_.begin() + std::ptrdiff_t(keptReturned_++) : kept_.end(), key);
        sendBack();
        return true;
    }

private:
    // No window has the focus while a box closes, until the window it
    // leaves has it again; keys read then are kept. Elsewhere, as at start-up
    // with no window manager to hand the focus over, the toolkit gives a key
    // to the window it was read for.
    void noteBox()
    {
        if (QGuiApplication::modalWindow())
            boxSeen_ = true;
        else if (QGuiApplication::focusWindow())
            boxSeen_ = false;
    }

    // Once none is on its way, so that those kept stay behind any sent before.
    void sendBack()
    {
        if (kept_.empty() || !onItsWay_.empty() || !focusTakesKeys())
            return;
        const xcb_window_t to = xcb_window_t(QGuiApplication::focusWindow()->winId());
        for (xcb_key_press_event_t key : kept_) {
            key.event = to;
            key.child = XCB_NONE;
            const bool press = (key.response_type & 0x7f) == XCB_KEY_PRESS;
            xcb_send_event(connection_, false, to, press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&key));
            onItsWay_.push_back(key);
        }
        kept_.clear();
        keptReturned_ = 0;
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    bool boxSeen_ = false;
    std::deque<xcb_key_press_event_t> kept_;
    std::size_t keptReturned_ = 0; // kept_ begins with keys sent back once
    std::deque<xcb_key_press_event_t> onItsWay_;
};

} // namespace

void installKeyRelay()
{
    static KeyRelay* relay = nullptr;
    if (relay)
        return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    relay = new KeyRelay(x11->connection());
    relay->setParent(qApp);
    qApp->installNativeEventFilter(relay);
}

} // namespace form
