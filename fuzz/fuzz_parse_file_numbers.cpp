// The file parses of a real and of an integer on one arbitrary token. Beyond
// not crashing: what the writer would put into a file for the parsed value
// reads back as the same value.

#include "fuzzcheck.h"
#include "generalformshape.h"

#include "floaterrors.h"
#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace orvalen;
using namespace orvalen::fuzz;

namespace {

void checkReal(std::string_view token)
{
    std::optional<long double> parsed;
    try {
        parsed = parseFileReal(token);
    } catch (const FloatOverflowError &) {
        return; // beyond the extended range: the reader fails the load
    }
    if (!parsed)
        return;
    FUZZ_CHECK(std::isfinite(*parsed), token);
    FUZZ_CHECK(token.find_first_not_of("0123456789+-.eE") == std::string_view::npos, token);

    float single;
    try {
        single = storeSingle(*parsed);
    } catch (const FloatOverflowError &) {
        return; // fits the extended range but not a single: the load fails too
    }

    // Files always carry a point.
    const std::string written = formatGeneral(single, ".");
    if (const char *fault = generalFormFault(written, ".", std::signbit(single) && single != 0.0f, single == 0.0f))
        fail(fault, written);
    const std::optional<long double> reread = parseFileReal(written);
    FUZZ_CHECK(reread.has_value(), written);
    FUZZ_CHECK(sameSingle(storeSingle(*reread), single), written);
}

bool isPlainDecimal(std::string_view token)
{
    if (!token.empty() && (token[0] == '+' || token[0] == '-'))
        token.remove_prefix(1);
    return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void checkInteger(std::string_view token)
{
    const std::optional<std::int32_t> parsed = parseFileInteger(token);
    if (!parsed)
        return;
    FUZZ_CHECK(token.find_first_not_of("0123456789abcdefABCDEF$xX+-") == std::string_view::npos, token);

    const std::string written = formatInteger(*parsed);
    FUZZ_CHECK(isPlainDecimal(written) && written[0] != '+', written);
    const std::string_view digits = std::string_view(written).substr(*parsed < 0 ? 1 : 0);
    FUZZ_CHECK(digits == "0" || digits[0] != '0', written);
    FUZZ_CHECK((*parsed < 0) == (written[0] == '-'), written);
    FUZZ_CHECK(parseFileInteger(written) == parsed, written);

    // A decimal integer is also a real token of the same value: the reader
    // must not see a different number depending on which it asks for.
    if (isPlainDecimal(token)) {
        const std::optional<long double> asReal = parseFileReal(token);
        FUZZ_CHECK(asReal.has_value() && *asReal == static_cast<long double>(*parsed), token);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view token(reinterpret_cast<const char *>(data), size);
    checkReal(token);
    checkInteger(token);
    return 0;
}
