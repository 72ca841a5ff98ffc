#include "cellcommit.h"

#include "floaterrors.h"
#include "numbertext.h"

namespace orvalen {

std::optional<float> committedCellValue(std::string_view text, std::string_view separator)
{
    const std::optional<long double> parsed = parseCell(text, separator);
    if (!parsed)
        return std::nullopt;
    // A value such as 1e39 parses in extended precision but overflows the
    // single; the grid commit turns it into 0 instead of reporting it.
    try {
        return storeSingle(*parsed);
    } catch (const FloatingPointError &) {
        return std::nullopt;
    }
}

} // namespace orvalen
