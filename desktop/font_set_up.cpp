#include "desktop/font_set_up.h"

#include <system_error>

#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
#include <locale.h>
#define TOOLKIT_FONTCONFIG 1
#endif

namespace desktop {

FontSetUp::FontSetUp()
{
#ifdef TOOLKIT_FONTCONFIG
    // The application object sets the user's locale (setlocale) first thing
    // as it is made, while this thread may be reading the configuration.
    // Fontconfig reads a number such as "1.2" in two steps, asking the
    // locale for its decimal point and then converting; Spanish writes a
    // comma, and a change between the two steps loses the number and the
    // rule it belongs to. On a locale of its own, which nothing else
    // changes, the thread reads the configuration the same way every time.
    locale_t ownLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (!ownLocale)
        return; // the first font asked for reads the set-up, as always
    try {
        reading_ = std::thread([ownLocale] {
            uselocale(ownLocale);
            FcInit();
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(ownLocale);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first font asked for reads it, as always.
        freelocale(ownLocale);
    }
#endif
}

void FontSetUp::wait()
{
    if (reading_.joinable())
        reading_.join();
}

} // namespace desktop
