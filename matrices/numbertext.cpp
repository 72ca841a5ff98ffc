#include "numbertext.h"
#include "floaterrors.h"
#include "powersoffive.h"
#include "softextended.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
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

// The written power of ten. Any number of digits is allowed: past this cap
// the value is out of range whatever the mantissa (the cap exceeds any text
// length), and saturating keeps the accumulation free of overflow.
long long exponentValue(std::string_view digits, bool negative)
{
    constexpr long long ExponentCap = 1'000'000'000'000'000LL;
    long long exponent = 0;
    for (char digit : digits)
        if (exponent < ExponentCap)
            exponent = exponent * 10 + (digit - '0');
    return negative ? -exponent : exponent;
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
    explicit DigitSequence(const DecimalParts &parts) : m_integer(parts.integerDigits), m_fraction(parts.fractionDigits)
    {}

    std::size_t size() const { return m_integer.size() + m_fraction.size(); }
    // The position of the first digit that is not zero; size() if none is.
    std::size_t firstNonzero() const
    {
        const std::size_t inInteger = m_integer.find_first_not_of('0');
        if (inInteger != std::string_view::npos)
            return inInteger;
        const std::size_t inFraction = m_fraction.find_first_not_of('0');
        return inFraction == std::string_view::npos ? size() : m_integer.size() + inFraction;
    }
    // Just past the last digit that is not zero; there must be one.
    std::size_t endOfNonzero() const
    {
        const std::size_t inFraction = m_fraction.find_last_not_of('0');
        if (inFraction != std::string_view::npos)
            return m_integer.size() + inFraction + 1;
        return m_integer.find_last_not_of('0') + 1;
    }
    // Calls visit(digit) for the digits from `first` up to `last`, in order.
    template <class Visit>
    void forEach(std::size_t first, std::size_t last, Visit visit) const
    {
        const std::size_t split = m_integer.size();
        for (std::size_t i = first; i < std::min(last, split); ++i)
            visit(m_integer[i]);
        for (std::size_t i = std::max(first, split); i < last; ++i)
            visit(m_fraction[i - split]);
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

    const std::size_t first = digits.firstNonzero();
    if (first == digits.size())
        return {Range::Inside, zero};
    const std::size_t last = digits.endOfNonzero();

    // Text lengths are far below 2^62 and written exponents are capped by the
    // grammars, so this sum cannot overflow.
    const long long exponent
        = static_cast<long long>(parts.integerDigits.size()) - static_cast<long long>(first) + parts.exponent;
    if (exponent > OverflowExponent)
        return {Range::Overflow, 0.0L};
    if (exponent < UnderflowExponent)
        return {Range::Inside, zero};

#if !defined(ORVALEN_X87_ARITHMETIC)
    const std::size_t significantCount = last - first;
    if (significantCount <= 19) {
        std::uint64_t w = 0;
        digits.forEach(first, last, [&w](char digit) { w = w * 10 + static_cast<std::uint64_t>(digit - '0'); });
        const SoftExtended value
            = SoftExtended::fromDecimal(parts.negative, w, exponent - static_cast<long long>(significantCount));
        if (value.isInfinite())
            return {Range::Overflow, 0.0L};
        return {Range::Inside, value.toLongDouble()};
    }
    // Past this many digits only whether any is nonzero can still matter
    // for a value in the single range, so the rest stands as one digit 1
    // (the last digit is not zero); the conversion stays linear in the text.
    constexpr std::size_t KeptDigits = 1000;
    std::string significant;
    significant.reserve(std::min(last - first, KeptDigits + 1));
    digits.forEach(first, std::min(last, first + KeptDigits), [&significant](char digit) { significant += digit; });
    if (last - first > KeptDigits)
        significant += '1';
    const SoftExtended value
        = SoftExtended::fromDecimal(parts.negative, significant, exponent - static_cast<long long>(significant.size()));
    if (value.isInfinite())
        return {Range::Overflow, 0.0L};
    return {Range::Inside, value.toLongDouble()};
#else
    std::string canonical;
    canonical.reserve(last - first + 16);
    if (parts.negative)
        canonical += '-';
    canonical += "0.";
    digits.forEach(first, last, [&canonical](char digit) { canonical += digit; });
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
#endif
}

// ---------------------------------------------------------------------------
// General form
// ---------------------------------------------------------------------------

// The significant digits d1...dk (1 <= k <= 15, no trailing zeros) and the
// exponent E with |value| = 0.d1...dk x 10^E. Plain characters, not a
// string: the form is built once, in the text it is returned as.
struct Significand {
    char digits[GeneralDigits];
    int count = 0;
    int exponent = 0;

    std::string_view text() const { return {digits, static_cast<std::size_t>(count)}; }
    // Counts the digits up to the last that is not zero.
    void trim(int written)
    {
        count = written;
        while (digits[count - 1] == '0')
            --count;
    }
};

constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The `count` lowest decimal digits of value, the last one at end[-1].
void writeDigits(char *end, std::uint32_t value, int count)
{
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--end = DigitPairs[pair + 1];
        *--end = DigitPairs[pair];
    }
    if (count > 0)
        *--end = static_cast<char>('0' + value % 10);
}

// The 15 digits of a value in [10^14, 10^15), in two halves of 32 bits.
void writeFifteenDigits(char *out, std::uint64_t value)
{
    constexpr std::uint64_t Split = 100'000'000;
    writeDigits(out + 7, static_cast<std::uint32_t>(value / Split), 7);
    writeDigits(out + 15, static_cast<std::uint32_t>(value % Split), 8);
}

// The decimal significand of a nonzero finite value, rounded first to 18
// digits and then to 15. The two steps are deliberate: the value is shown as
// an 18-digit decimal conversion would show it, so digits 16 to 18 of "499"
// followed by 5 or more become "500" and round the 15th digit up. A double
// holds a single exactly, and to_chars rounds its exact expansion to 18 digits
// correctly (ties to even); a tie there cannot change the 15-digit result,
// since only an 18th digit of 9 can carry into the 16th and 9 is odd.
// The same by 128-bit arithmetic with the tabled 5^s. The 15 digits are
// floor(y) for y = magnitude * 10^(15 - E) in [10^14, 10^15), one more when
// the fraction of y is at least 0.4995: digits 16 to 18 rounded to nearest
// (ties to even) reach 500 exactly then. y is magnitude's significand times
// the table's 5^s: exact, or truncated by less than the significand in the
// last place; when that could move the fraction across 0.4995 the answer is
// left to the exact conversion.
std::optional<Significand> quickSignificand(float magnitude)
{
    using Wide = PowerOfFive::Wide;
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 23);
    std::uint64_t m = bits & 0x7FFFFFu;
    int b = -149;
    if (biased != 0) {
        m |= 0x800000u;
        b = biased - 150;
    }
    const int top = b + 63 - std::countl_zero(m); // 2^top <= magnitude < 2^(top + 1)
    // 10^(E - 1) <= magnitude < 10^E, first estimated from the binary
    // exponent: floor(top * log10(2)), exact for |top| up to 1650.
    int exponent = ((top * 78913) >> 18) + 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = GeneralDigits - exponent;
        const PowerOfFive *power = powerOfFive(s);
        if (power == nullptr)
            return std::nullopt;
        // y * 2^shift = m * 5^s-significand; y = P / 2^shift.
        const int shift = -(power->exponent + s + b);
        if (shift < 64 || shift > 115)
            return std::nullopt;
        const Wide low = Wide{m} * static_cast<std::uint64_t>(power->significand);
        const Wide high = Wide{m} * static_cast<std::uint64_t>(power->significand >> 64) + (low >> 64);
        const auto lowBits = static_cast<std::uint64_t>(low);
        const int highShift = shift - 64;
        const auto whole = static_cast<std::uint64_t>(high >> highShift);
        if (whole < 100'000'000'000'000ULL) {
            --exponent;
            continue;
        }
        if (whole >= 1'000'000'000'000'000ULL) {
            ++exponent;
            continue;
        }
        const Wide fraction = ((high & ((Wide{1} << highShift) - 1)) << 64) | lowBits;
        const Wide threshold = Wide{999} << shift; // 0.4995 * 2^shift, times 2000
        const Wide scaled = fraction * 2000;
        const bool up = scaled >= threshold;
        if (!power->exact && !up && scaled + Wide{m} * 2000 >= threshold)
            return std::nullopt;
        std::uint64_t digits = whole + (up ? 1 : 0);
        Significand result;
        result.exponent = exponent;
        if (digits == 1'000'000'000'000'000ULL) {
            digits /= 10;
            ++result.exponent;
        }
        writeFifteenDigits(result.digits, digits);
        result.trim(GeneralDigits);
        return result;
    }
    return std::nullopt;
}

Significand generalSignificand(float magnitude)
{
    if (const auto quick = quickSignificand(magnitude))
        return *quick;
    constexpr int Digits18 = 18;
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(magnitude),
                                       std::chars_format::scientific, Digits18 - 1);
    // text is "d.ddddddddddddddddde[+-]xx"
    char digits[Digits18];
    digits[0] = text[0];
    std::copy(text + 2, text + 1 + Digits18, digits + 1);
    const char *exponentStart = text + 2 + Digits18;
    if (*exponentStart == '+')
        ++exponentStart;
    int scientificExponent = 0;
    std::from_chars(exponentStart, written.ptr, scientificExponent);

    Significand result;
    result.exponent = scientificExponent + 1;
    std::copy(digits, digits + GeneralDigits, result.digits);
    if (digits[GeneralDigits] >= '5') {
        int i = GeneralDigits - 1;
        while (i >= 0 && result.digits[i] == '9')
            result.digits[i--] = '0';
        if (i >= 0) {
            ++result.digits[i];
        } else {
            // 999...9 rounded up: one digit more in front.
            result.digits[0] = '1';
            ++result.exponent;
        }
    }
    result.trim(GeneralDigits);
    return result;
}

// Writes the form into the text, whose length it has been sized to and
// whose characters are all '0' to begin with: the zeros that fill the fixed
// form are already there.
void writeFixedForm(char *out, const Significand &s, std::string_view separator)
{
    const std::string_view digits = s.text();
    const auto exponent = static_cast<std::size_t>(std::max(s.exponent, 0));
    if (s.exponent <= 0) {
        out = std::copy(separator.begin(), separator.end(), out + 1) + (-s.exponent);
        std::copy(digits.begin(), digits.end(), out);
    } else if (exponent >= digits.size()) {
        std::copy(digits.begin(), digits.end(), out);
    } else {
        out = std::copy(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(exponent), out);
        out = std::copy(separator.begin(), separator.end(), out);
        std::copy(digits.begin() + static_cast<std::ptrdiff_t>(exponent), digits.end(), out);
    }
}

std::size_t fixedFormSize(const Significand &s, std::size_t separatorSize)
{
    const auto k = static_cast<std::size_t>(s.count);
    if (s.exponent <= 0)
        return 1 + separatorSize + static_cast<std::size_t>(-s.exponent) + k;
    const auto exponent = static_cast<std::size_t>(s.exponent);
    return exponent >= k ? exponent : k + separatorSize;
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

    const Significand s = generalSignificand(std::fabs(value));
    const std::size_t sign = value < 0 ? 1 : 0;
    if (s.exponent >= -3 && s.exponent <= 15) {
        std::string text(sign + fixedFormSize(s, separator.size()), '0');
        if (sign != 0)
            text[0] = '-';
        writeFixedForm(text.data() + sign, s, separator);
        return text;
    }
    char exponentText[8];
    const auto exponentEnd = std::to_chars(exponentText, exponentText + sizeof exponentText, s.exponent - 1).ptr;
    const std::string_view digits = s.text();
    const std::size_t fraction = digits.size() > 1 ? separator.size() + digits.size() - 1 : 0;
    std::string text(sign + 1 + fraction + 1 + static_cast<std::size_t>(exponentEnd - exponentText), '0');
    char *out = text.data();
    if (sign != 0)
        *out++ = '-';
    *out++ = digits[0];
    if (digits.size() > 1) {
        out = std::copy(separator.begin(), separator.end(), out);
        out = std::copy(digits.begin() + 1, digits.end(), out);
    }
    *out++ = 'E';
    std::copy(exponentText, exponentEnd, out);
    return text;
}

CellReading readCell(std::string_view text, std::string_view separator)
{
    constexpr CellReading NotANumber{CellReading::Kind::NotANumber, 0.0L};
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
        return NotANumber;

    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        // The digits may be missing ("1e" is 1).
        parts.exponent = exponentValue(takeDigits(text, pos), negativeExponent);
    }

    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos != text.size())
        return NotANumber;

    const Extended result = toExtended(parts);
    if (result.range == Range::Overflow)
        return {CellReading::Kind::BeyondExtended, 0.0L};
    return {CellReading::Kind::Value, result.value};
}

std::optional<long double> parseCell(std::string_view text, std::string_view separator)
{
    const CellReading reading = readCell(text, separator);
    if (reading.kind != CellReading::Kind::Value)
        return std::nullopt;
    return reading.value;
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
        parts.exponent = exponentValue(exponentDigits, negativeExponent);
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
