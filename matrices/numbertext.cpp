#include "numbertext.h"
#include "floaterrors.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace orvalen {

namespace {

constexpr int GeneralDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view takeDigits(std::string_view text, std::size_t &pos)
{
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

// ---------------------------------------------------------------------------
// Decimal text to extended precision
// ---------------------------------------------------------------------------

// A decimal number taken apart by one of the grammars: the digits before and
// after the separator and the written power of ten.
struct DecimalParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    long long exponent = 0;
};

enum class Range { Inside, Overflow };

struct Extended {
    Range range = Range::Inside;
    long double value = 0.0L;
};

// The digits of both runs, read as one sequence without the separator.
class DigitSequence {
public:
    explicit DigitSequence(const DecimalParts &parts)
        : m_integer(parts.integerDigits), m_fraction(parts.fractionDigits) {}

    std::size_t size() const { return m_integer.size() + m_fraction.size(); }
    char operator[](std::size_t i) const
    {
        return i < m_integer.size() ? m_integer[i] : m_fraction[i - m_integer.size()];
    }

private:
    std::string_view m_integer;
    std::string_view m_fraction;
};

// Beyond these decimal exponents of 0.d1d2... the value is certainly outside
// the extended range (largest about 1.19E4932, smallest subnormal about
// 3.6E-4951), so the conversion is not even attempted and the exponent text
// stays short.
constexpr long long OverflowExponent = 4934;
constexpr long long UnderflowExponent = -4960;

// The correctly rounded extended value of the parts. The digits may be many and
// may start with zeros that shift the exponent, so the number is first brought
// to the canonical form 0.d1d2...dk E n (d1 not zero), which std::from_chars
// converts without looking at the C locale.
Extended toExtended(const DecimalParts &parts)
{
    const long double zero = parts.negative ? -0.0L : 0.0L;
    const DigitSequence digits(parts);

    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0')
        ++first;
    if (first == digits.size())
        return {Range::Inside, zero};
    std::size_t last = digits.size();
    while (digits[last - 1] == '0')
        --last;

    // Text lengths are far below 2^62 and written exponents are capped by the
    // grammars, so this sum cannot overflow.
    const long long exponent = static_cast<long long>(parts.integerDigits.size())
        - static_cast<long long>(first) + parts.exponent;
    if (exponent > OverflowExponent)
        return {Range::Overflow, 0.0L};
    if (exponent < UnderflowExponent)
        return {Range::Inside, zero};

    std::string canonical;
    canonical.reserve(last - first + 16);
    if (parts.negative)
        canonical += '-';
    canonical += "0.";
    for (std::size_t i = first; i < last; ++i)
        canonical += digits[i];
    canonical += 'e';
    char exponentText[24];
    const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent);
    canonical.append(exponentText, written.ptr);

    long double value = 0.0L;
    const auto [end, error] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (error == std::errc::result_out_of_range) {
        // The library reports underflow like overflow; the exponent tells
        // them apart. Values too small for an extended number become zero.
        if (exponent > 0)
            return {Range::Overflow, 0.0L};
        return {Range::Inside, zero};
    }
    if (error != std::errc() || end != canonical.data() + canonical.size() || std::isinf(value))
        return {Range::Overflow, 0.0L};
    return {Range::Inside, value};
}

// ---------------------------------------------------------------------------
// General form
// ---------------------------------------------------------------------------

// The significant digits d1...dk (no trailing zeros) and the exponent E with
// |value| = 0.d1...dk x 10^E.
struct Significand {
    std::string digits;
    int exponent = 0;
};

// The decimal significand of a nonzero finite value, rounded first to 18
// digits and then to 15. The two steps are deliberate: the value is shown as
// an 18-digit decimal conversion would show it, so digits 16 to 18 of "499"
// followed by 5 or more become "500" and round the 15th digit up. A double
// holds a single exactly, and to_chars rounds its exact expansion to 18 digits
// correctly (ties to even); a tie there cannot change the 15-digit result,
// since only an 18th digit of 9 can carry into the 16th and 9 is odd.
Significand generalSignificand(float magnitude)
{
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(magnitude),
                                       std::chars_format::scientific, 17);
    // text is "d.ddddddddddddddddde[+-]xx"
    std::string digits;
    digits += text[0];
    digits.append(text + 2, 17);
    const char *exponentStart = text + 20;
    if (*exponentStart == '+')
        ++exponentStart;
    int scientificExponent = 0;
    std::from_chars(exponentStart, written.ptr, scientificExponent);

    Significand result{digits.substr(0, GeneralDigits), scientificExponent + 1};
    if (digits[GeneralDigits] >= '5') {
        int i = GeneralDigits - 1;
        while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9')
            result.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++result.digits[static_cast<std::size_t>(i)];
        } else {
            // 999...9 rounded up: one digit more in front.
            result.digits.insert(result.digits.begin(), '1');
            ++result.exponent;
        }
    }
    const std::size_t lastNonzero = result.digits.find_last_not_of('0');
    result.digits.erase(lastNonzero + 1);
    return result;
}

std::string fixedForm(const Significand &s, std::string_view separator)
{
    std::string text;
    const int k = static_cast<int>(s.digits.size());
    if (s.exponent <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-s.exponent), '0');
        text += s.digits;
    } else if (s.exponent >= k) {
        text += s.digits;
        text.append(static_cast<std::size_t>(s.exponent - k), '0');
    } else {
        text.append(s.digits, 0, static_cast<std::size_t>(s.exponent));
        text += separator;
        text.append(s.digits, static_cast<std::size_t>(s.exponent));
    }
    return text;
}

std::string scientificForm(const Significand &s, std::string_view separator)
{
    std::string text;
    text += s.digits[0];
    if (s.digits.size() > 1) {
        text += separator;
        text.append(s.digits, 1);
    }
    text += 'E';
    char exponentText[16];
    const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, s.exponent - 1);
    text.append(exponentText, written.ptr);
    return text;
}

} // namespace

std::string formatGeneral(float value, std::string_view separator)
{
    if (value == 0.0f)
        return "0";
    // Stored elements are always finite (every store checks); these texts only
    // keep a stray NaN or infinity from producing garbage.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    const Significand significand = generalSignificand(std::fabs(value));
    std::string text = value < 0 ? "-" : "";
    if (significand.exponent >= -3 && significand.exponent <= 15)
        text += fixedForm(significand, separator);
    else
        text += scientificForm(significand, separator);
    return text;
}

std::optional<long double> parseCell(std::string_view text, std::string_view separator)
{
    // Only the space character counts as blank: a tab is an invalid character.
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    DecimalParts parts;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        parts.negative = text[pos++] == '-';

    parts.integerDigits = takeDigits(text, pos);
    bool hasSeparator = false;
    if (!separator.empty() && text.substr(pos).starts_with(separator)) {
        hasSeparator = true;
        pos += separator.size();
        parts.fractionDigits = takeDigits(text, pos);
    }
    if (parts.integerDigits.empty() && !hasSeparator)
        return std::nullopt;

    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        // Digits are taken only while the exponent is below 500, so it never
        // exceeds 4999; a digit left over is caught as trailing garbage below.
        while (pos < text.size() && isDigit(text[pos]) && parts.exponent < 500)
            parts.exponent = parts.exponent * 10 + (text[pos++] - '0');
        if (negativeExponent)
            parts.exponent = -parts.exponent;
    }

    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos != text.size())
        return std::nullopt;

    const Extended result = toExtended(parts);
    if (result.range == Range::Overflow)
        return std::nullopt;
    return result.value;
}

// The digit runs of the mantissa may both be empty: only the sign needs
// something after it and only the exponent needs a digit. So ".", ".5", "5."
// and "E5" (zero times a power of ten) are numbers, while "", "+", "1e" and
// "1e-" are not.
std::optional<long double> parseFileReal(std::string_view token)
{
    std::size_t pos = 0;
    DecimalParts parts;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-'))
        parts.negative = token[pos++] == '-';
    if (pos == token.size())
        return std::nullopt;

    parts.integerDigits = takeDigits(token, pos);
    if (pos < token.size() && token[pos] == '.') {
        ++pos;
        parts.fractionDigits = takeDigits(token, pos);
    }

    if (pos < token.size() && (token[pos] == 'E' || token[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < token.size() && (token[pos] == '+' || token[pos] == '-'))
            negativeExponent = token[pos++] == '-';
        const std::string_view exponentDigits = takeDigits(token, pos);
        if (exponentDigits.empty())
            return std::nullopt;
        // Any number of exponent digits is allowed; past this cap the value is
        // out of range whatever the mantissa (the cap exceeds any text length),
        // and saturating keeps the accumulation free of overflow.
        constexpr long long ExponentCap = 1'000'000'000'000'000LL;
        for (char digit : exponentDigits)
            if (parts.exponent < ExponentCap)
                parts.exponent = parts.exponent * 10 + (digit - '0');
        if (negativeExponent)
            parts.exponent = -parts.exponent;
    }

    if (pos != token.size())
        return std::nullopt;

    const Extended result = toExtended(parts);
    if (result.range == Range::Overflow)
        throw FloatOverflowError();
    return result.value;
}

std::optional<std::int32_t> parseFileInteger(std::string_view token)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-'))
        negative = token[pos++] == '-';
    const std::string_view rest = token.substr(pos);

    std::size_t prefix = 0;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        prefix = 1;
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;

    if (prefix > 0) {
        // A hexadecimal token is a 32-bit pattern: $FFFFFFFF is -1. A "-"
        // negates the pattern modulo 2^32, so -$80000000 is the smallest int.
        const std::string_view hexDigits = rest.substr(prefix);
        if (hexDigits.empty() || hexDigits.size() > 8)
            return std::nullopt;
        std::uint32_t pattern = 0;
        const auto [end, error] = std::from_chars(hexDigits.data(), hexDigits.data() + hexDigits.size(), pattern, 16);
        if (error != std::errc() || end != hexDigits.data() + hexDigits.size())
            return std::nullopt;
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }

    if (rest.empty())
        return std::nullopt;
    // Accumulated as a magnitude in 64 bits, stopping as soon as it passes
    // 2^31, so no digit count can overflow.
    constexpr std::int64_t Limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (char c : rest) {
        if (!isDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > Limit)
            return std::nullopt;
    }
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    if (magnitude == Limit)
        return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

std::string formatInteger(std::int32_t value)
{
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

} // namespace orvalen
