/*
 * Reads a number's text once from left to right and returns the first rule it breaks, or nullptr.
 * A zero is settled at once. Otherwise the sign, the integer digits and an optional fraction are
 * taken in turn, and what follows them picks the notation: nothing left means fixed, anything left
 * has to be an exponent. Only the form is judged, not whether the digits match a value.
 */
#include "generalformshape.h"

#include <cstddef>

namespace orvalen::fuzz {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

} // namespace

const char *generalFormFault(std::string_view text, std::string_view separator, bool negative, bool zero)
{
    // Comes before the sign test, so "-0" is a fault even when negative is set.
    if (zero)
        return text == "0" ? nullptr : "a zero is not written \"0\"";
    if (text.empty())
        return "empty text";

    std::size_t at = 0;
    if (negative != (text[0] == '-'))
        return "the sign does not match the value";
    if (negative)
        ++at;

    const std::size_t integerDigits = digitRun(text, at);
    if (integerDigits == 0)
        return "no digit before the separator";
    const std::string_view integerPart = text.substr(at, integerDigits);
    at += integerDigits;

    std::string_view fraction;
    // After a bare "12", at equals the size; substr then gives an empty view instead of throwing.
    if (text.substr(at, separator.size()) == separator) {
        at += separator.size();
        fraction = text.substr(at, digitRun(text, at));
        at += fraction.size();
        if (fraction.empty())
            return "a separator without digits after it";
        if (fraction.back() == '0')
            return "a trailing zero after the separator";
    }

    if (at == text.size()) {
        // Fixed notation: either 0.(up to three zeros)digits, or a whole part
        // without leading zeros of at most 15 digits.
        if (integerPart == "0") {
            if (fraction.empty())
                return "a nonzero value written as 0";
            // The fraction ends in a nonzero digit here, so the search always finds one. 0.00012
            // has three leading zeros and passes, 0.00001 has four and does not.
            const std::size_t leadingZeros = fraction.find_first_not_of('0');
            if (leadingZeros > 3)
                return "fixed notation below 0.0001";
            if (fraction.size() - leadingZeros > 15)
                return "more than 15 significant digits";
            return nullptr;
        }
        if (integerPart[0] == '0')
            return "a leading zero";
        if (integerPart.size() + fraction.size() > 15)
            return "more than 15 significant digits";
        return nullptr;
    }

    // Scientific notation: one digit 1 ... 9, then the fraction, "E" and an
    // exponent outside the fixed range.
    if (integerPart.size() != 1 || integerPart[0] == '0')
        return "scientific notation without a single leading digit 1 ... 9";
    if (1 + fraction.size() > 15)
        return "more than 15 significant digits";
    if (text[at] != 'E')
        return "an unexpected character";
    ++at;
    const bool negativeExponent = at < text.size() && text[at] == '-';
    if (negativeExponent)
        ++at;
    const std::string_view exponent = text.substr(at);
    if (exponent.empty() || digitRun(text, at) != exponent.size())
        return "an exponent that is not plain digits";
    if (exponent[0] == '0')
        return "a leading zero in the exponent";
    if (exponent.size() > 2)
        return "an exponent beyond the single range";
    const int magnitude = exponent.size() == 1 ? exponent[0] - '0' : (exponent[0] - '0') * 10 + (exponent[1] - '0');
    // Fixed notation covers exponents -4 to 14 as written after the E, so E-5 and E15 are the
    // nearest ones accepted.
    if (negativeExponent ? magnitude < 5 : magnitude < 15)
        return "scientific notation inside the fixed range";
    return nullptr;
}

} // namespace orvalen::fuzz
