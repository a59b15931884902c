#include "form/x11_keys.h"

#include <xcb/xcb.h>

namespace form {

std::optional<ReadKey> readKey(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t")
        return std::nullopt;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return std::nullopt;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    return ReadKey{type == XCB_KEY_PRESS, key->detail, key->time};
}

} // namespace form
