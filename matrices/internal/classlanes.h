#pragma once
// Private to the determinant's expansion: which lane of a row stands for
// which minor (determinantlanes.cpp), shared with the kernels that put the
// lanes of one class in the order of another's (lanes.h).
//
// The columns split into the four lowest, 0 to 3, and the high ones above.
// A row of order k keeps a set H of k - j high columns, and its lanes add to
// H each set of j low columns, a class of lanes:
// - one for j = 0, in all four lanes alike (order 3 evaluates these sets
//   four at a time, shifted, and spreads each over its row);
// - four for j = 1 and for j = 3;
// - six for j = 2, in two vectors whose last two lanes are zero;
// - one for j = 4, in lane 0 of a vector whose other lanes are zero.
// In every lane of a row a high column has the same rank, so its term takes
// the same element and the same sign, and the same row of the order below.
// The low columns come first in every set: the term of the r-th smallest
// takes in each lane an element of its own and a lane of the row (H, j - 1)
// below, in the order of the row's lanes: class 1 reads class 0 as it is
// (its lanes are alike), class 2 shuffles the row of class 1 as it reads it,
// class 3 reads copies of the rows of class 2 made between the orders, and
// class 4 reads class 3 from a lane on.

#include "tmatrix.h"

#include <array>
#include <cstdint>

namespace orvalen::classlanes {

inline constexpr int LowColumns = 4;
inline constexpr int Classes = LowColumns + 1;

// Lanes of a vector, and past a class's sets the zero lanes of its vectors.
inline constexpr int Lanes = 4;
inline constexpr std::int8_t NoLane = -1;

// The vectors of lanes each class takes.
inline constexpr std::array<int, Classes> VectorsOfClass{1, 1, 2, 1, 1};

// The low columns of each lane of each class, ascending (NoLane past the
// class's sets); class 0 has none.
using LowSet = std::array<std::int8_t, LowColumns>;
inline constexpr std::array<std::array<LowSet, 2 * Lanes>, Classes> LowSetsOfLanes{{
    {{{NoLane}, {NoLane}, {NoLane}, {NoLane}, {NoLane}, {NoLane}, {NoLane}, {NoLane}}},
    {{{0}, {1}, {2}, {3}, {NoLane}, {NoLane}, {NoLane}, {NoLane}}},
    {{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {NoLane}, {NoLane}}},
    {{{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}, {NoLane}, {NoLane}, {NoLane}, {NoLane}}},
    {{{0, 1, 2, 3}, {NoLane}, {NoLane}, {NoLane}, {NoLane}, {NoLane}, {NoLane}, {NoLane}}},
}};

constexpr bool holdsSet(int j, int lane)
{
    if (j == 0)
        return lane < Lanes;
    return LowSetsOfLanes[static_cast<std::size_t>(j)][static_cast<std::size_t>(lane)][0] != NoLane;
}

// The lane of class j - 1 that lane `lane` of class j (1 <= j <= 4) takes at
// the term of its r-th low column: its set without that column.
constexpr int laneWithout(int j, int lane, int r)
{
    if (!holdsSet(j, lane))
        return NoLane;
    if (j == 1)
        return 0;
    const LowSet &set = LowSetsOfLanes[static_cast<std::size_t>(j)][static_cast<std::size_t>(lane)];
    for (int below = 0; below < 2 * Lanes; ++below) {
        const LowSet &candidate = LowSetsOfLanes[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(below)];
        bool same = true;
        for (int i = 0, from = 0; i < j - 1; ++i, ++from) {
            if (from == r)
                ++from;
            same = same && candidate[static_cast<std::size_t>(i)] == set[static_cast<std::size_t>(from)];
        }
        if (same && candidate[0] != NoLane)
            return below;
    }
    return NoLane;
}

// A row of the matrix as its lanes take it, from where its block of
// elements begins: each high column's element (from column 4) in all of two
// vectors of lanes, then for each class j from 1 and each r < j the element
// of the r-th low column of each lane's set, zero past the class's sets.
inline constexpr int HighColumns = MaxDim - LowColumns;

constexpr int lanesOfClass(int j)
{
    return Lanes * VectorsOfClass[static_cast<std::size_t>(j)];
}

constexpr int highElement(int column)
{
    return (column - LowColumns) * 2 * Lanes;
}

inline constexpr std::array<int, Classes + 1> LowElementsOfClass = [] {
    std::array<int, Classes + 1> starts{};
    int next = highElement(MaxDim);
    for (int j = 0; j < Classes; ++j) {
        starts[static_cast<std::size_t>(j)] = next;
        next += j * lanesOfClass(j);
    }
    starts[Classes] = next;
    return starts;
}();

// Then the high columns' elements one a lane, column 4 first, and zeros past
// the last: order 3 takes its sets of high columns alone four at a time, a
// set's lanes the set shifted by 0 to 3 columns.
inline constexpr int HighInLanes = LowElementsOfClass[Classes];

constexpr int highInLanes(int column)
{
    return HighInLanes + column - LowColumns;
}

inline constexpr int ElementBlock = HighInLanes + 3 * Lanes;

// The parts of a block that the lanes of a row of the matrix read, besides
// the high columns' elements (whose second vector only class 2 reads): the
// low columns' of each class, and the high columns one a lane.
using BlockParts = std::uint8_t;
inline constexpr BlockParts HighInAllLanes = 1;

constexpr BlockParts lowColumnsOfClass(int j)
{
    return static_cast<BlockParts>(1u << j);
}

constexpr int lowElement(int j, int r)
{
    return LowElementsOfClass[static_cast<std::size_t>(j)] + r * lanesOfClass(j);
}

} // namespace orvalen::classlanes
