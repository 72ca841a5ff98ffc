#pragma once
// The x87 build's reading of a cell text, for the exhaustive check to hold
// the portable reading against in the same run. Its own unit, apart from the
// library: the digits go to std::from_chars for long double, the C library's
// correctly rounded conversion to the x87's 64-bit significand, as the x87
// build's cell parse does; storing rounds on the x87 itself.

#include <optional>
#include <string_view>

// Whether long double is the x87's extended format here (not on ARM).
bool x87ReadingAvailable();

// A number text of the general form or the plain scientific form, with the
// given separator; nullopt when the C library does not take all of it.
std::optional<long double> x87ReadCell(std::string_view text, std::string_view separator);

// The x87's store of an extended value as a single.
float x87Store(long double value);
