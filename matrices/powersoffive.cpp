/*
 * Builds, on the first lookup, a table of powers of five as truncated 128-bit significands with
 * binary exponents, and hands out pointers into it that stay valid until the program ends.
 */
#include "powersoffive.h"

#include "bigunsigned.h"

#include <array>

namespace orvalen {

namespace {

PowerOfFive make(int q)
{
    PowerOfFive power;
    BigUnsigned five;
    five.multiplyAddSmall(1, 1);
    five.multiplyByPowerOfFive(static_cast<std::uint32_t>(q < 0 ? -q : q));
    const auto bits = static_cast<int>(five.bitLength());
    if (q >= 0) {
        bool sticky = false;
        power.significand = five.topBits(128, sticky);
        // For 5^3 = 125, bits is 7 and the exponent -121: the significand is 125 * 2^121, its top
        // bit set.
        power.exponent = bits - 128;
        power.exact = !sticky;
        return power;
    }
    // 2^(127 + bits) / 5^-q lies between 2^127 and 2^128.
    BigUnsigned numerator;
    numerator.multiplyAddSmall(1, 1);
    numerator.shiftLeft(static_cast<std::uint32_t>(127 + bits));
    bool sticky = false;
    power.significand = numerator.divideSmallQuotient(five, sticky);
    power.exponent = -(127 + bits);
    // No power of two is divisible by five, so the quotient is always cut short.
    power.exact = false;
    return power;
}

} // namespace

const PowerOfFive *powerOfFive(long long q)
{
    static const auto table = [] {
        std::array<PowerOfFive, LargestTabledPower - SmallestTabledPower + 1> powers{};
        for (int power = SmallestTabledPower; power <= LargestTabledPower; ++power)
            powers[static_cast<std::size_t>(power - SmallestTabledPower)] = make(power);
        return powers;
    }();
    // Tested on the full long long, before the subtraction forms an index.
    if (q < SmallestTabledPower || q > LargestTabledPower)
        return nullptr;
    return &table[static_cast<std::size_t>(q - SmallestTabledPower)];
}

} // namespace orvalen
