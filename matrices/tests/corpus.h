#pragma once
// The cross-processor corpus: inputs of the library's arithmetic and their
// results as an x86-64 build gives them, one case a line:
//
//   det <n> <elements> = <result>
//   inv <n> <elements> = <n * n results>
//   mul <rows> <inner> <cols> <elements of A> <elements of B> = <results>
//   add <rows> <cols> <elements of A> <elements of B> = <results>
//   sub (as add)
//   cell <separator> <text> = <result>
//   file <token> = <result>
//
// Elements and results are single bit patterns in hexadecimal, row by row;
// a result may instead be the name of the error raised (overflow, invalid)
// or, for the parses, "none" for an invalid text. Texts hold no spaces.
// write_corpus writes it; the corpus test reads it back and recomputes.

#include "floaterrors.h"
#include "tmatrix.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>

namespace orvalen::corpus {

inline std::string hexOf(float value)
{
    std::ostringstream text;
    text << std::hex << std::setw(8) << std::setfill('0') << std::bit_cast<std::uint32_t>(value);
    return text.str();
}

inline float floatOf(const std::string &hex)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
}

inline std::string elementsOf(const TMatrix &m)
{
    std::string text;
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Cols; ++j)
            text += ' ' + hexOf(m.Data(i, j));
    return text;
}

// The result of call, or the name of the error it raised; writer and test
// must name results alike.
inline std::string outcome(const std::function<std::string()> &call)
{
    try {
        return call();
    } catch (const FloatOverflowError &) {
        return " overflow";
    } catch (const FloatInvalidOperationError &) {
        return " invalid";
    } catch (const FloatDivisionByZeroError &) {
        return " division";
    }
}

// A parse stored as a single, or "none" for an invalid text.
inline std::string single(const std::optional<long double> &parsed)
{
    if (!parsed)
        return " none";
    return outcome([&] { return ' ' + hexOf(storeSingle(*parsed)); });
}

} // namespace orvalen::corpus
