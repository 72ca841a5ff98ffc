/*
 * Reads a cell text as a long double by putting a point in place of the separator and handing the
 * digits to std::from_chars, then narrows it to a single in a separate step.
 */
#include "x87reading.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <system_error>

bool x87ReadingAvailable()
{
    return LDBL_MANT_DIG == 64;
}

std::optional<long double> x87ReadCell(std::string_view text, std::string_view separator)
{
    // The C library's own separator is the point.
    char plain[96];
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    // One point replaces the whole separator, so a two-byte separator makes the text one byte
    // shorter; without a separator the size stays.
    const std::size_t size = at == std::string_view::npos ? text.size() : text.size() - separator.size() + 1;
    if (size > sizeof plain)
        return std::nullopt;
    if (at == std::string_view::npos) {
        std::copy(text.begin(), text.end(), plain);
    } else {
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), plain);
        plain[at] = '.';
        const std::string_view rest = text.substr(at + separator.size());
        std::copy(rest.begin(), rest.end(), plain + at + 1);
    }
    long double value = 0.0L;
    const auto [end, error] = std::from_chars(plain, plain + size, value);
    // A partial parse counts as failure: "1e" stops after the 1, so end falls short.
    if (error != std::errc() || end != plain + size)
        return std::nullopt;
    return value;
}

float x87Store(long double value)
{
    return static_cast<float>(value);
}
