#pragma once
// Matrices and singles compared bit for bit: -0 differs from +0, and a
// matrix's elements outside its in-use area count too. Comparing by value
// (==) tells neither.

#include "tmatrix.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orvalen {

inline std::uint32_t bitsOf(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Dimensions and all 100 elements, which a failed comparison prints.
inline std::vector<std::uint32_t> bitsOf(const TMatrix &m)
{
    std::vector<std::uint32_t> bits{static_cast<std::uint32_t>(m.Rows), static_cast<std::uint32_t>(m.Cols)};
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            bits.push_back(bitsOf(m.Data(i, j)));
    return bits;
}

inline bool sameBits(float a, float b)
{
    return bitsOf(a) == bitsOf(b);
}

inline bool sameBits(const TMatrix &a, const TMatrix &b)
{
    static_assert(sizeof(TMatrix) == 2 * sizeof(std::int32_t) + MaxDim * MaxDim * sizeof(float),
                  "TMatrix has no padding, so its bytes are its value");
    return std::memcmp(&a, &b, sizeof(TMatrix)) == 0;
}

} // namespace orvalen
