// The cell parse on arbitrary text, with either decimal separator. Beyond not
// crashing: a value that fits a single must come back as the same single
// after being shown in the general form and typed in again, since that is
// what a user does when editing a cell without changing it.

#include "fuzzcheck.h"
#include "generalformshape.h"

#include "floaterrors.h"
#include "numbertext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace orvalen;
using namespace orvalen::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the locale's separator, the rest is the cell text.
    const std::string_view separator = (data[0] & 1) ? "," : ".";
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    const std::optional<long double> parsed = parseCell(text, separator);
    if (!parsed)
        return 0;
    FUZZ_CHECK(std::isfinite(*parsed), text);
    // Only digits, signs, exponents, spaces and the locale's own separator:
    // a point where the locale uses a comma, or a thousands separator, is invalid.
    FUZZ_CHECK(text.find_first_not_of(separator == "," ? "0123456789+-eE ," : "0123456789+-eE .")
                   == std::string_view::npos,
               text);

    float single;
    try {
        single = storeSingle(*parsed);
    } catch (const FloatOverflowError &) {
        return 0; // a valid extended number that the grid commit turns into 0
    }

    const std::string shown = formatGeneral(single, separator);
    if (const char *fault = generalFormFault(shown, separator, std::signbit(single) && single != 0.0f, single == 0.0f))
        fail(fault, shown);

    const std::optional<long double> reparsed = parseCell(shown, separator);
    FUZZ_CHECK(reparsed.has_value(), shown);
    FUZZ_CHECK(sameSingle(storeSingle(*reparsed), single), shown);
    return 0;
}
