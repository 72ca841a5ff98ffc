#pragma once
// Matrices and singles compared bit for bit: -0 differs from +0, and a
// matrix's elements outside its in-use area count too. Comparing by value
// (==) tells neither.

#include "tmatrix.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace orvalen {

inline bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

inline bool sameBits(const TMatrix &a, const TMatrix &b)
{
    static_assert(sizeof(TMatrix) == 2 * sizeof(std::int32_t) + MaxDim * MaxDim * sizeof(float),
                  "TMatrix has no padding, so its bytes are its value");
    return std::memcmp(&a, &b, sizeof(TMatrix)) == 0;
}

} // namespace orvalen
