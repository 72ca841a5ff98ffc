#include "softextended.h"

#include "bigunsigned.h"
#include "powersoffive.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace orvalen {

namespace {

using Wide = SoftExtended::Wide;

constexpr std::int64_t MinNormalExponent = -16382;
constexpr std::int64_t MaxExponent = 16383;

// long double is the x87's own format, little-endian: 64-bit significand
// with its top bit written, then sign and 15-bit exponent.
constexpr bool LongDoubleIsX87Format = std::numeric_limits<long double>::digits == 64
    && std::numeric_limits<long double>::max_exponent == 16384 && std::endian::native == std::endian::little
    && sizeof(long double) >= 10;

int leadingZeros(Wide value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return std::countl_zero(high);
    return 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// value >> shift, with the bits shifted out folded into `sticky`.
Wide shiftRightSticky(Wide value, std::int64_t shift, bool &sticky)
{
    if (shift <= 0)
        return value;
    if (shift >= 128) {
        sticky = sticky || value != 0;
        return 0;
    }
    const auto s = static_cast<unsigned>(shift);
    sticky = sticky || (value & ((Wide{1} << s) - 1)) != 0;
    return value >> s;
}

} // namespace

SoftExtended SoftExtended::round(bool negative, std::int64_t topExponent, Wide sig, bool sticky)
{
    SoftExtended result;
    result.m_negative = negative;
    if (sig == 0) {
        // Only a sticky remainder: far below the smallest subnormal, so it
        // rounds to zero.
        result.m_kind = Kind::Zero;
        return result;
    }
    const int zeros = leadingZeros(sig);
    sig <<= zeros;
    std::int64_t exponent = topExponent - zeros;
    // Below the normal range the grid stays that of 2^-16382: fewer bits.
    if (exponent < MinNormalExponent) {
        sig = shiftRightSticky(sig, MinNormalExponent - exponent, sticky);
        exponent = MinNormalExponent;
    }
    auto high = static_cast<std::uint64_t>(sig >> 64);
    const auto low = static_cast<std::uint64_t>(sig);
    constexpr std::uint64_t Half = std::uint64_t{1} << 63;
    const bool up = low > Half || (low == Half && (sticky || (high & 1) != 0));
    if (up) {
        ++high;
        if (high == 0) {
            high = Half;
            ++exponent;
        }
    }
    if (high == 0) {
        result.m_kind = Kind::Zero;
        return result;
    }
    if (exponent > MaxExponent) {
        result.m_kind = Kind::Infinite;
        return result;
    }
    const int subnormalZeros = std::countl_zero(high);
    result.m_kind = Kind::Finite;
    result.m_significand = high << subnormalZeros;
    result.m_exponent = static_cast<std::int32_t>(exponent - subnormalZeros);
    return result;
}

SoftExtended SoftExtended::fromDouble(double value)
{
    SoftExtended result;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    result.m_negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        result.m_kind = fraction == 0 ? Kind::Infinite : Kind::NaN;
        return result;
    }
    if (biased == 0 && fraction == 0)
        return result;
    std::int32_t exponent = biased - 1023;
    if (biased == 0)
        exponent = -1022;
    else
        fraction |= std::uint64_t{1} << 52;
    // fraction * 2^(exponent - 52), normalised to the top bit.
    const int zeros = std::countl_zero(fraction);
    result.m_kind = Kind::Finite;
    result.m_significand = fraction << zeros;
    result.m_exponent = exponent + 11 - zeros;
    return result;
}

SoftExtended SoftExtended::infinity(bool negative)
{
    SoftExtended result;
    result.m_kind = Kind::Infinite;
    result.m_negative = negative;
    return result;
}

SoftExtended SoftExtended::notANumber()
{
    SoftExtended result;
    result.m_kind = Kind::NaN;
    return result;
}

float SoftExtended::toSingle() const
{
    switch (m_kind) {
    case Kind::NaN: return std::nanf("");
    case Kind::Infinite: return m_negative ? -HUGE_VALF : HUGE_VALF;
    case Kind::Zero: return m_negative ? -0.0f : 0.0f;
    case Kind::Finite: break;
    }
    // The last kept bit: 24 bits below the top, but never below 2^-149.
    const std::int64_t last = std::max<std::int64_t>(std::int64_t{m_exponent} - 23, -149);
    const std::int64_t shift = last - (std::int64_t{m_exponent} - 63);
    std::uint64_t kept = 0;
    if (shift <= 0) {
        kept = m_significand;
    } else if (shift <= 64) {
        const auto s = static_cast<unsigned>(shift);
        kept = s == 64 ? 0 : m_significand >> s;
        const std::uint64_t rest = s == 64 ? m_significand : m_significand & ((std::uint64_t{1} << s) - 1);
        const std::uint64_t half = std::uint64_t{1} << (s - 1);
        if (rest > half || (rest == half && (kept & 1) != 0))
            ++kept;
    }
    // kept has at most 25 bits here, so the conversion and scaling are exact
    // (or overflow to infinity, as the store would).
    const float magnitude
        = std::ldexp(static_cast<float>(kept), static_cast<int>(shift <= 0 ? std::int64_t{m_exponent} - 63 : last));
    return m_negative ? -magnitude : magnitude;
}

long double SoftExtended::toLongDouble() const
{
    switch (m_kind) {
    case Kind::NaN: return std::nanl("");
    case Kind::Infinite: return m_negative ? -HUGE_VALL : HUGE_VALL;
    case Kind::Zero: return m_negative ? -0.0L : 0.0L;
    case Kind::Finite: break;
    }
    if constexpr (LongDoubleIsX87Format) {
        // A normal number is put together from its fields, the 64-bit
        // significand below the sign and the biased exponent.
        const std::int32_t biased = m_exponent + 16383;
        if (biased >= 1 && biased <= 0x7FFE) {
            const auto signAndExponent = static_cast<std::uint16_t>((m_negative ? 0x8000 : 0) | biased);
            long double value = 0.0L;
            auto *bytes = reinterpret_cast<unsigned char *>(&value);
            std::memcpy(bytes, &m_significand, sizeof m_significand);
            std::memcpy(bytes + sizeof m_significand, &signAndExponent, sizeof signAndExponent);
            return value;
        }
    }
    const long double magnitude = std::ldexp(static_cast<long double>(m_significand), m_exponent - 63);
    return m_negative ? -magnitude : magnitude;
}

SoftExtended SoftExtended::operator-() const
{
    SoftExtended result = *this;
    if (m_kind != Kind::NaN)
        result.m_negative = !m_negative;
    return result;
}

SoftExtended operator+(const SoftExtended &a, const SoftExtended &b)
{
    using Kind = SoftExtended::Kind;
    if (a.m_kind == Kind::NaN || b.m_kind == Kind::NaN)
        return SoftExtended::notANumber();
    if (a.m_kind == Kind::Infinite || b.m_kind == Kind::Infinite) {
        if (a.m_kind == Kind::Infinite && b.m_kind == Kind::Infinite && a.m_negative != b.m_negative)
            return SoftExtended::notANumber();
        return a.m_kind == Kind::Infinite ? a : b;
    }
    if (a.m_kind == Kind::Zero && b.m_kind == Kind::Zero) {
        SoftExtended zero;
        zero.m_negative = a.m_negative && b.m_negative;
        return zero;
    }
    if (a.m_kind == Kind::Zero)
        return b;
    if (b.m_kind == Kind::Zero)
        return a;

    const bool aLarger
        = a.m_exponent > b.m_exponent || (a.m_exponent == b.m_exponent && a.m_significand >= b.m_significand);
    const SoftExtended &large = aLarger ? a : b;
    const SoftExtended &small = aLarger ? b : a;
    const Wide largeSig = Wide{large.m_significand} << 64;
    bool sticky = false;
    const Wide smallSig
        = shiftRightSticky(Wide{small.m_significand} << 64, std::int64_t{large.m_exponent} - small.m_exponent, sticky);
    if (large.m_negative == small.m_negative) {
        const Wide sum = largeSig + smallSig;
        if (sum < largeSig) {
            // Carried out of 128 bits: one bit to the right.
            sticky = sticky || (sum & 1) != 0;
            const Wide shifted = (sum >> 1) | (Wide{1} << 127);
            return SoftExtended::round(large.m_negative, std::int64_t{large.m_exponent} + 1, shifted, sticky);
        }
        return SoftExtended::round(large.m_negative, large.m_exponent, sum, sticky);
    }
    Wide difference = largeSig - smallSig;
    // The smaller operand is a little more than smallSig: borrow one unit and
    // keep the rest as the sticky amount.
    if (sticky)
        --difference;
    if (difference == 0 && !sticky)
        return SoftExtended();
    return SoftExtended::round(large.m_negative, large.m_exponent, difference, sticky);
}

SoftExtended operator*(const SoftExtended &a, const SoftExtended &b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.m_negative != b.m_negative;
    if (a.m_kind == Kind::NaN || b.m_kind == Kind::NaN)
        return SoftExtended::notANumber();
    if (a.m_kind == Kind::Infinite || b.m_kind == Kind::Infinite) {
        if (a.m_kind == Kind::Zero || b.m_kind == Kind::Zero)
            return SoftExtended::notANumber();
        return SoftExtended::infinity(negative);
    }
    if (a.m_kind == Kind::Zero || b.m_kind == Kind::Zero) {
        SoftExtended zero;
        zero.m_negative = negative;
        return zero;
    }
    const Wide product = Wide{a.m_significand} * b.m_significand;
    return SoftExtended::round(negative, std::int64_t{a.m_exponent} + b.m_exponent + 1, product, false);
}

SoftExtended operator/(const SoftExtended &a, const SoftExtended &b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.m_negative != b.m_negative;
    if (a.m_kind == Kind::NaN || b.m_kind == Kind::NaN)
        return SoftExtended::notANumber();
    if (a.m_kind == Kind::Infinite) {
        if (b.m_kind == Kind::Infinite)
            return SoftExtended::notANumber();
        return SoftExtended::infinity(negative);
    }
    if (b.m_kind == Kind::Infinite || a.m_kind == Kind::Zero) {
        if (a.m_kind == Kind::Zero && b.m_kind == Kind::Zero)
            return SoftExtended::notANumber();
        SoftExtended zero;
        zero.m_negative = negative;
        return zero;
    }
    if (b.m_kind == Kind::Zero)
        return SoftExtended::infinity(negative);
    // A 64-bit quotient with its top bit set, then 64 more bits.
    const int shift = a.m_significand >= b.m_significand ? 63 : 64;
    const Wide numerator = Wide{a.m_significand} << shift;
    const Wide firstQuotient = numerator / b.m_significand;
    const Wide firstRemainder = numerator % b.m_significand;
    const Wide second = firstRemainder << 64;
    const Wide secondQuotient = second / b.m_significand;
    const bool sticky = second % b.m_significand != 0;
    const Wide quotient = (firstQuotient << 64) | secondQuotient;
    return SoftExtended::round(negative, std::int64_t{a.m_exponent} - b.m_exponent - shift + 63, quotient, sticky);
}

namespace {

// w * 10^q when it is a binary number of at most 64 bits: then 5^-q divides
// w. Such values (0.5, 2.25, most short decimals a user types) are exactly
// the ones whose truncated products look like a carry about to happen, which
// the quick conversion leaves open.
std::optional<SoftExtended> exactlyBinary(bool negative, std::uint64_t w, long long q)
{
    if (q >= 0 || q < -27) // 5^27 is the largest power of five below 2^64
        return std::nullopt;
    std::uint64_t five = 1;
    for (long long i = 0; i < -q; ++i)
        five *= 5;
    if (w % five != 0)
        return std::nullopt;
    // (w / 5^-q) * 2^q, exactly.
    return SoftExtended::round(negative, 127 + q, Wide{w / five}, false);
}

// The quick conversions multiply the digits, shifted up to their top bit, by
// the table's 128-bit significand of 5^q. The product falls short of the
// exact value only by the truncation of 5^q, which is less than the shifted
// digits in the product's units: less than one unit of the product's top 128
// bits (two after the shift that brings their top bit up). Those bits decide
// the rounding unless their lowest 64 lie that near the midpoint or the
// carry; nullopt then. `next` are the 64 bits below the top ones and `lower`
// whether any bit further down is set; the value is about
// top * 2^(topExponent - 127).
inline std::optional<SoftExtended> roundedProduct(bool negative, Wide top, std::uint64_t next, bool lower,
                                                  const PowerOfFive &power, std::int64_t topExponent)
{
    if ((top >> 127) == 0) {
        top = (top << 1) | (next >> 63);
        next <<= 1;
        --topExponent;
    }
    // The bits below the 64-bit significand: (top's low half, next, lower).
    const auto below = static_cast<std::uint64_t>(top);
    if (!power.exact) {
        constexpr std::uint64_t Half = std::uint64_t{1} << 63;
        const bool nearMidpoint = below >= Half - 2 && below < Half;
        const bool nearCarry = below >= ~std::uint64_t{0} - 1;
        if (nearMidpoint || nearCarry)
            return std::nullopt;
    }
    // Inexact: the value lies a little above the product.
    const bool sticky = next != 0 || lower || !power.exact;
    return SoftExtended::round(negative, topExponent, top, sticky);
}

// w * 10^q for w < 2^64 (up to 19 digits): a 192-bit product.
std::optional<SoftExtended> quickDecimal(bool negative, std::uint64_t w, long long q)
{
    const PowerOfFive *power = powerOfFive(q);
    if (power == nullptr)
        return std::nullopt;
    const int zeros = std::countl_zero(w);
    const std::uint64_t normal = w << zeros;
    const auto low = static_cast<std::uint64_t>(power->significand);
    const auto high = static_cast<std::uint64_t>(power->significand >> 64);
    const Wide lowProduct = Wide{normal} * low;
    const Wide top = Wide{normal} * high + (lowProduct >> 64);
    return roundedProduct(negative, top, static_cast<std::uint64_t>(lowProduct), false, *power,
                          191 + power->exponent + q - zeros);
}

// w * 10^q for w < 2^128 (up to 38 digits): a 256-bit product.
std::optional<SoftExtended> quickDecimal(bool negative, Wide w, long long q)
{
    const PowerOfFive *power = powerOfFive(q);
    if (power == nullptr)
        return std::nullopt;
    const int zeros = leadingZeros(w);
    const Wide normal = w << zeros;
    const auto normalHigh = static_cast<std::uint64_t>(normal >> 64);
    const auto normalLow = static_cast<std::uint64_t>(normal);
    const auto powerHigh = static_cast<std::uint64_t>(power->significand >> 64);
    const auto powerLow = static_cast<std::uint64_t>(power->significand);
    const Wide lowByLow = Wide{normalLow} * powerLow;
    const Wide lowByHigh = Wide{normalLow} * powerHigh;
    const Wide highByLow = Wide{normalHigh} * powerLow;
    // The product's third 64-bit word, with what it carries into the top.
    const Wide middle
        = Wide{static_cast<std::uint64_t>(lowByHigh)} + static_cast<std::uint64_t>(highByLow) + (lowByLow >> 64);
    const Wide top = Wide{normalHigh} * powerHigh + (lowByHigh >> 64) + (highByLow >> 64) + (middle >> 64);
    return roundedProduct(negative, top, static_cast<std::uint64_t>(middle), static_cast<std::uint64_t>(lowByLow) != 0,
                          *power, 255 + power->exponent + q - zeros);
}

} // namespace

SoftExtended SoftExtended::fromDecimal(bool negative, std::string_view digits, long long exponent10)
{
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    if (first == digits.size()) {
        SoftExtended zero;
        zero.m_negative = negative;
        return zero;
    }
    const std::string_view significant = digits.substr(first);
    if (significant.size() <= 19) {
        std::uint64_t w = 0;
        for (const char digit : significant)
            w = w * 10 + static_cast<std::uint64_t>(digit - '0');
        return fromDecimal(negative, w, exponent10);
    }
    // Up to 38 digits are below 10^38 < 2^127.
    if (significant.size() <= 38) {
        Wide w = 0;
        for (const char digit : significant)
            w = w * 10 + Wide{static_cast<unsigned>(digit - '0')};
        if (const auto quick = quickDecimal(negative, w, exponent10))
            return *quick;
    }
    return exactDecimal(negative, digits, exponent10);
}

SoftExtended SoftExtended::fromDecimal(bool negative, std::uint64_t digits, long long exponent10)
{
    if (digits == 0) {
        SoftExtended zero;
        zero.m_negative = negative;
        return zero;
    }
    if (const auto quick = quickDecimal(negative, digits, exponent10))
        return *quick;
    if (const auto binary = exactlyBinary(negative, digits, exponent10))
        return *binary;
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, digits);
    return exactDecimal(negative, std::string_view(text, static_cast<std::size_t>(written.ptr - text)), exponent10);
}

// The big-integer conversion, for any number of digits.
SoftExtended SoftExtended::exactDecimal(bool negative, std::string_view digits, long long exponent10)
{
    BigUnsigned value;
    for (const char digit : digits)
        value.multiplyAddSmall(10, static_cast<std::uint32_t>(digit - '0'));
    if (value.isZero()) {
        SoftExtended zero;
        zero.m_negative = negative;
        return zero;
    }
    // Callers keep the exponent within a few thousand of zero, far from any
    // integer limit; values so far out are already certainly out of range.
    const auto power = static_cast<std::uint32_t>(exponent10 < 0 ? -exponent10 : exponent10);
    if (exponent10 >= 0) {
        // An integer: its top 128 bits and whether any bit below is set.
        value.multiplyByPowerOfFive(power);
        const std::int64_t top = value.bitLength() - 1;
        bool sticky = false;
        const Wide sig = value.topBits(128, sticky);
        return round(negative, top + static_cast<std::int64_t>(power), sig, sticky);
    }
    // value / (5^p 2^p): a 128-bit quotient of value * 2^k by 5^p.
    BigUnsigned divisor;
    divisor.multiplyAddSmall(1, 1);
    divisor.multiplyByPowerOfFive(power);
    const std::int64_t k = 127 + divisor.bitLength() - value.bitLength();
    if (k >= 0)
        value.shiftLeft(static_cast<std::uint32_t>(k));
    else
        divisor.shiftLeft(static_cast<std::uint32_t>(-k));
    bool sticky = false;
    const Wide quotient = value.divideSmallQuotient(divisor, sticky);
    return round(negative, 127 - k - static_cast<std::int64_t>(power), quotient, sticky);
}

} // namespace orvalen
