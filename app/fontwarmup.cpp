#include "fontwarmup.h"

#include "helpercore.h"

#include <system_error>

#ifdef ORVALEN_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace orvalen {

FontWarmUp::FontWarmUp()
{
#ifdef ORVALEN_FONTCONFIG
    try {
        loading = std::thread([] { FcInit(); });
        moveOffCallersCore(loading);
    } catch (const std::system_error &) {
        // No thread to be had: Qt loads the configuration when it needs it.
    }
#endif
}

void FontWarmUp::finish()
{
    if (loading.joinable())
        loading.join();
}

} // namespace orvalen
