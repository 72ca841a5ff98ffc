#pragma once
// The library's arithmetic: expressions evaluated in x87 extended precision
// (64-bit significand) and rounded to single when stored, computed without
// extended hardware, so that every processor gives the same bits: doubles,
// with the exact step at a single's midpoints (ARITHMETIC.md 2).
//
// The results are singles that may be infinite or NaN; checkedStore raises
// the calculator's error for them. With ORVALEN_X87_ARITHMETIC the same
// functions evaluate in long double on the x87: the reference they are
// tested against.

#include "floaterrors.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvalen {

// The extended value r + e rounded to single, where r is that value rounded
// to double and e the exact rest (at most half an ulp of r).
float singleOfExactSum(double r, double e);

// The terms of a 3 x 3 determinant by the rule of Sarrus: each the exact
// double product of two elements times a third element; the first three are
// added and the last three subtracted, in this order, all in extended
// precision, rounded once.
struct SarrusTerms {
    std::array<double, 6> products{};
    std::array<float, 6> factors{};
};
float roundedSarrus(const SarrusTerms &terms);

// The six terms' order, by the columns (0 to 2) of their factors in the
// first, second and third row: (a11 a22) a33 + (a12 a23) a31 + (a13 a21) a32
// - (a11 a23) a32 - (a12 a21) a33 - (a13 a22) a31. The last is the
// determinant's (a13 a31) a22: a product of two singles is exact, so a term
// rounds once whatever the order of its factors. Where every term is zero,
// this order gives the zero its sign; every evaluation keeps it.
inline constexpr std::array<std::array<std::size_t, 3>, 6> SarrusColumns{
    {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}}};

// The terms of the minor whose element of row r and column c (0 to 2) is
// element(r, c).
template <typename Element>
SarrusTerms sarrusTermsOf(const Element &element)
{
    SarrusTerms terms;
    for (std::size_t t = 0; t < SarrusColumns.size(); ++t) {
        const auto [x, y, z] = SarrusColumns[t];
        terms.products[t] = static_cast<double>(element(0, x)) * static_cast<double>(element(1, y));
        terms.factors[t] = static_cast<float>(element(2, z));
    }
    return terms;
}

// Half the width of the interval around a double evaluation of the rule of
// Sarrus that holds the x87's sum, per unit of the sum of the six terms'
// magnitudes: twice the most the two can differ by (ARITHMETIC.md 2).
inline constexpr double SarrusIntervalPerMagnitude = 0x1p-49;

#if defined(ORVALEN_X87_ARITHMETIC)

inline float roundedSum(float a, float b)
{
    return static_cast<float>(static_cast<long double>(a) + b);
}

inline float roundedDifference(float a, float b)
{
    return static_cast<float>(static_cast<long double>(a) - b);
}

inline float roundedProductSum(float a, float b, float sum)
{
    return static_cast<float>(static_cast<long double>(a) * b + sum);
}

inline float roundedDifferenceOfProducts(float a, float b, float c, float d)
{
    return static_cast<float>(static_cast<long double>(a) * b - static_cast<long double>(c) * d);
}

inline float roundedQuotient(float dividend, float divisor)
{
    return static_cast<float>(static_cast<long double>(dividend) / divisor);
}

#else

// The rest of a double sum: a + b = sum + twoSumError(a, b, sum) exactly.
inline double twoSumError(double a, double b, double sum)
{
    const double bPart = sum - a;
    return (a - (sum - bPart)) + (b - bPart);
}

// Whether a double might lie on a midpoint between two singles: in the normal
// single range exactly when its 29 bits below the single's last are
// 1000...0; below it the grid is fixed and this answers yes for everything
// nonzero, leaving the decision to singleOfExactSum.
inline bool mayBeSingleMidpoint(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    constexpr std::uint64_t Below = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t Half = std::uint64_t{1} << 28;
    return (bits & Below) == Half || (std::fabs(value) < 0x1p-126 && value != 0.0);
}

inline float roundedSum(float a, float b)
{
    return static_cast<float>(static_cast<double>(a) + static_cast<double>(b));
}

inline float roundedDifference(float a, float b)
{
    return static_cast<float>(static_cast<double>(a) - static_cast<double>(b));
}

// single(a * b + sum), the product exact and the sum rounded to extended.
inline float roundedProductSum(float a, float b, float sum)
{
    const double product = static_cast<double>(a) * static_cast<double>(b);
    const double rounded = product + static_cast<double>(sum);
    if (!mayBeSingleMidpoint(rounded)) [[likely]]
        return static_cast<float>(rounded);
    return singleOfExactSum(rounded, twoSumError(product, static_cast<double>(sum), rounded));
}

// single(a * b - c * d), both products exact.
inline float roundedDifferenceOfProducts(float a, float b, float c, float d)
{
    const double first = static_cast<double>(a) * static_cast<double>(b);
    const double second = -(static_cast<double>(c) * static_cast<double>(d));
    const double rounded = first + second;
    if (!mayBeSingleMidpoint(rounded)) [[likely]]
        return static_cast<float>(rounded);
    return singleOfExactSum(rounded, twoSumError(first, second, rounded));
}

inline float roundedQuotient(float dividend, float divisor)
{
    return static_cast<float>(static_cast<double>(dividend) / static_cast<double>(divisor));
}

#endif

// The store of a result into a single: a NaN is an invalid operation and an
// infinity an overflow, as the checked x87 store reports them.
inline float checkedStore(float value)
{
    if (std::isnan(value)) [[unlikely]]
        throw FloatInvalidOperationError();
    if (std::isinf(value)) [[unlikely]]
        throw FloatOverflowError();
    return value;
}

} // namespace orvalen
