#pragma once
// Private to the expansion: where the minors of a first-row expansion live in
// their tables, and the runs in which their terms are added.
//
// The minors of order k that keep some k of the first n columns are held in
// colexicographic order of their column sets. A term of such a minor S for
// its column c adds the smaller minor of S without c times the element of c.
// For a fixed c, the sets S = L + {c} + H that share H, as L runs over the
// subsets of the columns below c, lie side by side, and so do their smaller
// minors: a run of contiguous terms, long when c is a high column, taken
// four at a time. For the
// low columns the same holds in the mirrored layout (columns numbered from
// the right), so the sums start out mirrored for the low columns and are
// moved to the plain layout before the high ones. Terms stay in the order of
// their columns, as the expansion adds them.

#include "tmatrix.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvalen::minorplan {

// Largest number of minors of one order: C(10, 5).
inline constexpr int MostMinors = 252;

// Up to four terms of one column for minors side by side, in an aligned
// block of four places (so that every step of every column loads and stores
// the same blocks): lane i, when bit i of laneBits is set, adds smaller
// minor `smaller + i - Lead` times the column's element to minor `sum + i`.
inline constexpr int Lead = 4;
struct Step {
    std::uint16_t sum = 0;     // first place of the block, a multiple of 4
    std::uint16_t smaller = 0; // lane 0's smaller minor plus Lead
    std::uint8_t laneBits = 0;
    std::uint8_t factor = 0; // 2 * column (0-based), plus 1 when subtracted
};

struct OrderPlan {
    int count = 0; // C(n, k)
    // Terms of the columns below the split, mirrored layout; then the rest.
    // Within a layout the steps go column by column.
    std::vector<Step> mirroredSteps;
    std::vector<Step> plainSteps;
    // mirroredPlace[p]: where the minor at plain place p sits when mirrored.
    std::array<std::uint16_t, MostMinors> mirroredPlace{};
};

struct Plan {
    int n = 0;
    std::array<OrderPlan, MaxDim + 1> orders;
    // Sarrus groups of order 3: for columns y < z, the minors {x, y, z} for
    // x = 0 ... y - 1 lie side by side from place C(y, 2) + C(z, 3).
    struct SarrusGroup {
        std::uint8_t y = 0;
        std::uint8_t z = 0;
        std::uint16_t first = 0;
    };
    std::vector<SarrusGroup> sarrusGroups;
};

// The plan for the first n columns, 4 <= n <= 10; made once, then shared.
const Plan &planFor(int n);

} // namespace orvalen::minorplan
