#include "powersoffive.h"

#include <array>
#include <bit>

namespace orvalen {

namespace {

using Wide = PowerOfFive::Wide;

// Unsigned numbers of 32-bit limbs, the lowest first, as the compiler builds
// the table with them: 2^(127 + bits of 5^120) takes 13 limbs.
using Limbs = std::array<std::uint32_t, 16>;

// Powers of five are taken 13 at a time, the most a limb holds.
constexpr std::uint32_t FiveToThirteen = 1220703125;

constexpr std::uint32_t fiveTo(int power)
{
    std::uint32_t result = 1;
    for (int i = 0; i < power; ++i)
        result *= 5;
    return result;
}

constexpr void multiply(Limbs &n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
}

// floor(n / divisor); nested floors of quotients are the floor of the one
// quotient, so dividing by 5 a power at a time gives floor(n / 5^k).
constexpr void divide(Limbs &n, std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        const std::uint64_t current = (remainder << 32) | n[i];
        n[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
}

constexpr int bitLength(const Limbs &n)
{
    for (std::size_t i = n.size(); i-- > 0;)
        if (n[i] != 0)
            return static_cast<int>(i) * 32 + 32 - std::countl_zero(n[i]);
    return 0;
}

constexpr bool bitAt(const Limbs &n, int bit)
{
    return ((n[static_cast<std::size_t>(bit / 32)] >> (bit % 32)) & 1u) != 0;
}

// The 128 bits of n from bit `low` up, and whether any bit below was set;
// a negative `low` shifts n up instead.
constexpr Wide bitsFrom(const Limbs &n, int low, bool &below)
{
    Wide result = 0;
    for (int bit = low + 127; bit >= low; --bit)
        result = (result << 1) | (bit >= 0 && bitAt(n, bit) ? 1 : 0);
    below = false;
    for (int bit = 0; bit < low; ++bit)
        below = below || bitAt(n, bit);
    return result;
}

constexpr PowerOfFive make(int q)
{
    const int k = q < 0 ? -q : q;
    Limbs five{1};
    for (int left = k; left > 0; left -= 13)
        multiply(five, left >= 13 ? FiveToThirteen : fiveTo(left));
    const int bits = bitLength(five);
    PowerOfFive power;
    bool below = false;
    if (q >= 0) {
        power.significand = bitsFrom(five, bits - 128, below);
        power.exponent = bits - 128;
        power.exact = !below;
        return power;
    }
    // 2^(127 + bits) / 5^-q lies between 2^127 and 2^128, truncated.
    Limbs quotient{};
    quotient[static_cast<std::size_t>((127 + bits) / 32)] = std::uint32_t{1} << ((127 + bits) % 32);
    for (int left = k; left > 0; left -= 13)
        divide(quotient, left >= 13 ? FiveToThirteen : fiveTo(left));
    power.significand = bitsFrom(quotient, 0, below);
    power.exponent = -(127 + bits);
    power.exact = false;
    return power;
}

using PowerTable = std::array<PowerOfFive, LargestTabledPower - SmallestTabledPower + 1>;

constexpr PowerTable makeTable()
{
    PowerTable powers{};
    for (int power = SmallestTabledPower; power <= LargestTabledPower; ++power)
        powers[static_cast<std::size_t>(power - SmallestTabledPower)] = make(power);
    return powers;
}

// Built by the compiler: a call that reads or writes no decimal pays
// nothing for it, and one that does pays no start-up either.
constexpr PowerTable table = makeTable();

} // namespace

const PowerOfFive *powerOfFive(long long q)
{
    if (q < SmallestTabledPower || q > LargestTabledPower)
        return nullptr;
    return &table[static_cast<std::size_t>(q - SmallestTabledPower)];
}

} // namespace orvalen
