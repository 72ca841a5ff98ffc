#pragma once
// Private to the library: 5^q for small q as 128-bit binary significands,
// for the fast decimal conversions of the number text forms.

#include <cstdint>

namespace orvalen {

struct PowerOfFive {
    __extension__ typedef unsigned __int128 Wide;
    // 5^q is significand * 2^exponent, the significand's top bit set:
    // exactly when `exact`, else a little more (the significand truncated).
    Wide significand = 0;
    int exponent = 0;
    bool exact = false;
};

inline constexpr int SmallestTabledPower = -120;
inline constexpr int LargestTabledPower = 80;

// nullptr outside SmallestTabledPower ... LargestTabledPower.
const PowerOfFive *powerOfFive(long long q);

} // namespace orvalen
