#pragma once
// The text forms of numbers: how values are shown and written, and what a
// grid cell or a matrix file may contain. Nothing here depends on the C
// locale; the decimal separator of the user is always passed in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvalen {

// 15 significant digits, fixed for exponents -3 ... 15, scientific otherwise
// ("9.99999974737875E-5"); zero of either sign is "0".
std::string formatGeneral(float value, std::string_view separator);

// What a user may type into a grid cell, read: a value (tiny ones give 0),
// a number beyond the extended range, or no number at all. The exponent may
// have any number of digits.
struct CellReading {
    enum class Kind { Value, BeyondExtended, NotANumber } kind;
    long double value; // for a Value
};
CellReading readCell(std::string_view text, std::string_view separator);

// The value of a cell text; nullopt when it is not a number or beyond the
// extended range.
std::optional<long double> parseCell(std::string_view text, std::string_view separator);

// One real token of a matrix file, always with a point; nullopt when invalid.
// Throws FloatOverflowError for a value beyond the extended range.
std::optional<long double> parseFileReal(std::string_view token);

// One integer token of a matrix file (decimal, or $/x/0x hexadecimal).
std::optional<std::int32_t> parseFileInteger(std::string_view token);

// Decimal digits with "-" in front of negatives.
std::string formatInteger(std::int32_t value);

} // namespace orvalen
