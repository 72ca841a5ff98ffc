/*
 * Maps each single to its residue modulo Prime and counts pivots by Gaussian elimination on those
 * residues, all in 64-bit words. The helpers expect and return residues below Prime, so zero has
 * one representation and a pivot test is a plain comparison with 0.
 */
#include "modularrank.h"

#include <array>
#include <cmath>
#include <utility>

namespace orvalen {

namespace {

// 2^61 - 1, a prime: 2 is invertible modulo it, so every single, a whole
// number times a power of two, has an image, and 2^61 is 1 there.
constexpr std::uint64_t Prime = (std::uint64_t{1} << 61) - 1;

std::uint64_t multiply(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    // As 2^61 is 1 here, the high part adds onto the low 61 bits; the sum stays below 2 * Prime,
    // so one subtraction reduces it.
    const std::uint64_t folded
        = static_cast<std::uint64_t>(product & Prime) + static_cast<std::uint64_t>(product >> 61);
    return folded >= Prime ? folded - Prime : folded;
}

std::uint64_t subtract(std::uint64_t a, std::uint64_t b)
{
    return a >= b ? a - b : a + Prime - b;
}

// a^(Prime - 2), the inverse of a nonzero a (Fermat).
std::uint64_t inverse(std::uint64_t a)
{
    std::uint64_t result = 1;
    // Square and multiply, from the exponent's lowest bit up.
    for (std::uint64_t exponent = Prime - 2; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = multiply(result, a);
        a = multiply(a, a);
    }
    return result;
}

// significand * 2^exponent modulo Prime, where 2^61 is 1.
std::uint64_t imageOf(float value)
{
    if (value == 0.0f)
        return 0;
    int exponent = 0;
    const auto significand = static_cast<std::int64_t>(std::ldexp(std::frexp(value, &exponent), 24));
    // The remainder of a negative exponent is negative, hence the second step. For 0.5 the shift
    // is 37, and 2^23 * 2^37 = 2^60, the inverse of 2.
    const int shift = ((exponent - 24) % 61 + 61) % 61;
    const std::uint64_t magnitude
        = multiply(static_cast<std::uint64_t>(significand < 0 ? -significand : significand), std::uint64_t{1} << shift);
    return significand < 0 ? subtract(0, magnitude) : magnitude;
}

} // namespace

std::int32_t rankModuloPrime(const TMatrix &m)
{
    if (!fitsStore(m))
        return 0;
    std::array<std::array<std::uint64_t, MaxDim>, MaxDim> rows{};
    for (int i = 0; i < m.Rows; ++i)
        for (int j = 0; j < m.Cols; ++j)
            rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = imageOf(m.Data(i + 1, j + 1));
    std::int32_t rank = 0;
    for (int col = 0; col < m.Cols && rank < m.Rows; ++col) {
        const auto c = static_cast<std::size_t>(col);
        auto top = static_cast<std::size_t>(rank);
        std::size_t pivot = top;
        while (pivot < static_cast<std::size_t>(m.Rows) && rows[pivot][c] == 0)
            ++pivot;
        // A column without a pivot leaves rank alone, so the same row is tried in the next column.
        if (pivot == static_cast<std::size_t>(m.Rows))
            continue;
        std::swap(rows[pivot], rows[top]);
        const std::uint64_t scale = inverse(rows[top][c]);
        for (std::size_t i = top + 1; i < static_cast<std::size_t>(m.Rows); ++i) {
            // Taken before the loop, whose first step turns rows[i][c] into 0.
            const std::uint64_t factor = multiply(rows[i][c], scale);
            for (std::size_t j = c; j < static_cast<std::size_t>(m.Cols); ++j)
                rows[i][j] = subtract(rows[i][j], multiply(factor, rows[top][j]));
        }
        ++rank;
    }
    return rank;
}

} // namespace orvalen
