#pragma once
// Private to determinant.cpp: the sets of columns that the minors of a
// first-row expansion keep, and a place for each in a table of all sets.

#include "tmatrix.h"

#include <array>
#include <bit>
#include <cstdint>

namespace orvalen::columnsets {

// Bit c - 1 stands for column c.
using ColumnSet = unsigned;
inline constexpr std::size_t SetCount = std::size_t{1} << MaxDim;

constexpr ColumnSet firstColumns(int n)
{
    return (1u << n) - 1u;
}

// All sets grouped by size and ascending within a group.
inline constexpr auto placesOfSets = [] {
    std::array<std::uint16_t, SetCount> places{};
    std::uint16_t next = 0;
    for (int size = 0; size <= MaxDim; ++size)
        for (ColumnSet set = 0; set < SetCount; ++set)
            if (std::popcount(set) == size)
                places[set] = next++;
    return places;
}();

inline std::size_t placeOf(ColumnSet set)
{
    return placesOfSets[set];
}

} // namespace orvalen::columnsets
