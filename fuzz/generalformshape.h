#pragma once
// An independent look at the shape of a general-form text: at most 15
// significant digits, no trailing zeros, fixed only for exponents -3 ... 15.

#include <string_view>

namespace orvalen::fuzz {

// nullptr when text is a well-formed general form of a value with the given
// sign; otherwise what is wrong with it.
const char *generalFormFault(std::string_view text, std::string_view separator, bool negative, bool zero);

} // namespace orvalen::fuzz
