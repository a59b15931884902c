/*
 * Picks the keys and mouse-button presses out of the raw XCB events Qt hands a window before it
 * handles them. Both functions first check the event type string, so on other platforms they
 * return nothing. The input extension's opcode is asked of the X server only once per process, on
 * the first event that is not a core button press, and kept.
 */
#include "form/x11_keys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstring>
#include <xcb/xcb.h>

namespace form {

std::optional<ReadKey> readKey(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t")
        return std::nullopt;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event another client sent; masking it lets such a key
    // count like one from the keyboard.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return std::nullopt;
    // In XCB a key release has the same layout as a key press, so one cast reads both.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    return ReadKey{type == XCB_KEY_PRESS, key->detail, key->time};
}

namespace {

// The input extension's events come as generic events marked with its
// opcode, which the X server assigns.
int inputExtension()
{
    // A function-local static, so the round trip to the server runs once, on first use, even if
    // events come from several threads.
    static const int opcode = [] {
        const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return -1;
        const char name[] = "XInputExtension";
        xcb_connection_t* connection = x11->connection();
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, std::strlen(name), name), nullptr);
        // The reply is null when the request fails, and XCB allocates it with malloc, so it is
        // released with free.
        const int found = reply && reply->present ? reply->major_opcode : -1;
        std::free(reply);
        return found;
    }();
    return opcode;
}

} // namespace

bool isButtonPress(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS)
        return true;
    constexpr std::uint16_t buttonPress = 4; // XI_ButtonPress
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    // The extension field is a byte, so an opcode of -1 never matches, and only core button
    // presses count.
    return type == XCB_GE_GENERIC && generic->extension == inputExtension() && generic->event_type == buttonPress;
}

} // namespace form
