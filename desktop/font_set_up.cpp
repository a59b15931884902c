#include "desktop/font_set_up.h"

#include <system_error>

#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
#define TOOLKIT_FONTCONFIG 1
#endif

namespace desktop {

FontSetUp::FontSetUp()
{
#ifdef TOOLKIT_FONTCONFIG
    try {
        reading_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first font asked for reads it, as always.
    }
#endif
}

void FontSetUp::wait()
{
    if (reading_.joinable())
        reading_.join();
}

} // namespace desktop
