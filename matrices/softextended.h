#pragma once
// Numbers in the x87 extended format (64-bit significand, exponents down to
// 2^-16382 with gradual underflow below, overflow at 2^16384), computed in
// software with integers: every operation rounds its exact result once to
// nearest, ties to even, as the x87 does in extended precision. The slow but
// certain path of the arithmetic, the text parses' arithmetic, and a second
// model of the x87 for the tests; the same bits on every processor.

#include <cstdint>
#include <string_view>

namespace orvalen {

class SoftExtended {
public:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    constexpr SoftExtended() = default;

    // Exact: every double (and so every single) is an extended number.
    static SoftExtended fromDouble(double value);
    static SoftExtended fromFloat(float value) { return fromDouble(static_cast<double>(value)); }
    static SoftExtended infinity(bool negative);
    static SoftExtended notANumber();

    // digits (decimal, leading zeros allowed) times 10^exponent10, correctly
    // rounded; exponent10 may be far outside the extended range.
    static SoftExtended fromDecimal(bool negative, std::string_view digits, long long exponent10);
    // The same for a number of at most 19 digits.
    static SoftExtended fromDecimal(bool negative, std::uint64_t digits, long long exponent10);

    // Rounded to the nearest single, ties to even, subnormals included;
    // an infinity when the rounded magnitude is 2^128 or more.
    float toSingle() const;
    // Exact where long double has at least the extended format (x87, IEEE
    // quad); elsewhere rounded.
    long double toLongDouble() const;

    Kind kind() const { return m_kind; }
    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_kind == Kind::Zero; }
    bool isNaN() const { return m_kind == Kind::NaN; }
    bool isInfinite() const { return m_kind == Kind::Infinite; }
    // For finite values: value = significand * 2^(exponent - 63), the
    // significand's top bit set.
    std::uint64_t significand() const { return m_significand; }
    std::int32_t exponent() const { return m_exponent; }

    SoftExtended operator-() const;
    friend SoftExtended operator+(const SoftExtended &a, const SoftExtended &b);
    friend SoftExtended operator-(const SoftExtended &a, const SoftExtended &b) { return a + (-b); }
    friend SoftExtended operator*(const SoftExtended &a, const SoftExtended &b);
    // A zero divisor gives an infinity or NaN, as the masked x87 would.
    friend SoftExtended operator/(const SoftExtended &a, const SoftExtended &b);

    // Bitwise: same kind, sign, exponent and significand.
    friend bool operator==(const SoftExtended &, const SoftExtended &) = default;

    // The exact value sig * 2^(topExponent - 127), plus a nonzero amount below
    // the last bit when `sticky`, rounded once to extended.
    __extension__ typedef unsigned __int128 Wide;
    static SoftExtended round(bool negative, std::int64_t topExponent, Wide sig, bool sticky);

private:
    static SoftExtended exactDecimal(bool negative, std::string_view digits, long long exponent10);

    Kind m_kind = Kind::Zero;
    bool m_negative = false;
    std::int32_t m_exponent = 0;
    std::uint64_t m_significand = 0;
};

} // namespace orvalen
