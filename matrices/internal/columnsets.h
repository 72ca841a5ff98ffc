#pragma once
// Private to determinant.cpp: the sets of columns that the minors of a
// first-row expansion keep, in the order in which its minor tables hold them.

#include "tmatrix.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

// The counts, columns and places here are plain ints, never negative; they
// index the tables through static_cast<std::size_t>.

namespace orvalen::columnsets {

// Bit c - 1 stands for column c.
using ColumnSet = unsigned;
inline constexpr int SetCount = 1 << MaxDim;

constexpr ColumnSet firstColumns(int n)
{
    return (1u << n) - 1u;
}

constexpr ColumnSet withoutColumn(ColumnSet set, int col)
{
    return set & ~(1u << (col - 1));
}

constexpr int binomial(int n, int k)
{
    int result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// All sets grouped by size and ascending within a group, so that the sets
// drawn from the first n columns are the first C(n, k) of group k, whatever n.
struct Grouping {
    std::array<std::uint16_t, SetCount> sets{};
    std::array<std::uint16_t, SetCount> placeOf{};
    std::array<int, MaxDim + 1> start{};
};

constexpr Grouping makeGrouping()
{
    Grouping grouping;
    int next = 0;
    for (int size = 0; size <= MaxDim; ++size) {
        grouping.start[static_cast<std::size_t>(size)] = next;
        for (ColumnSet set = 0; set < SetCount; ++set) {
            if (std::popcount(set) == size) {
                grouping.placeOf[set] = static_cast<std::uint16_t>(next);
                grouping.sets[static_cast<std::size_t>(next++)] = static_cast<std::uint16_t>(set);
            }
        }
    }
    return grouping;
}

inline constexpr Grouping grouping = makeGrouping();

inline constexpr auto binomials = [] {
    std::array<std::array<int, MaxDim + 1>, MaxDim + 1> table{};
    for (int n = 0; n <= MaxDim; ++n)
        for (int k = 0; k <= n; ++k)
            table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] = binomial(n, k);
    return table;
}();

// Where the sets of size k begin in the grouped order.
inline std::size_t groupStart(int size)
{
    return static_cast<std::size_t>(grouping.start[static_cast<std::size_t>(size)]);
}

inline std::size_t placeOf(ColumnSet set)
{
    return grouping.placeOf[set];
}

// The sets of `size` columns drawn from the first n.
inline std::span<const std::uint16_t> setsOfSize(int n, int size)
{
    const auto count = binomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(size)];
    return std::span(grouping.sets).subspan(groupStart(size), static_cast<std::size_t>(count));
}

// The terms of the expansions of all minors of one order, listed by the column
// of their element and by the parity of their place in their minor's
// expansion (the first term is even; the odd ones have negated cofactors).
// A term is the place of its minor within the group of its order, and in the
// byte above the place of the smaller minor (without the term's column)
// within its group; at most C(10, 5) = 252 places, so each fits a byte. Each
// list is in the order of the minors, so that the minors drawn from the
// first n columns come first.
struct TermsByColumn {
    std::array<std::uint16_t, MaxDim * SetCount / 2> terms{};
    // start[k][c][parity]; prefix[k][c][parity][n]: the terms of minors drawn
    // from the first n columns.
    std::array<std::array<std::array<int, 2>, MaxDim>, MaxDim + 1> start{};
    std::array<std::array<std::array<std::array<std::uint16_t, MaxDim + 1>, 2>, MaxDim>, MaxDim + 1> prefix{};
};

constexpr TermsByColumn makeTermsByColumn()
{
    TermsByColumn byColumn;
    int next = 0;
    for (int size = 1; size <= MaxDim; ++size) {
        const auto k = static_cast<std::size_t>(size);
        for (int col = 0; col < MaxDim; ++col) {
            const auto c = static_cast<std::size_t>(col);
            for (int parity = 0; parity < 2; ++parity) {
                const auto p = static_cast<std::size_t>(parity);
                byColumn.start[k][c][p] = next;
                const int first = next;
                for (int place = 0; place < binomial(MaxDim, size); ++place) {
                    const ColumnSet set = grouping.sets[static_cast<std::size_t>(grouping.start[k] + place)];
                    const ColumnSet bit = 1u << col;
                    if ((set & bit) == 0 || std::popcount(set & (bit - 1)) % 2 != parity)
                        continue;
                    const int smaller = grouping.placeOf[set & ~bit] - grouping.start[k - 1];
                    byColumn.terms[static_cast<std::size_t>(next++)] = static_cast<std::uint16_t>(place | smaller << 8);
                }
                for (int n = 0; n <= MaxDim; ++n) {
                    int count = 0;
                    while (first + count < next
                           && (byColumn.terms[static_cast<std::size_t>(first + count)] & 0xFF) < binomial(n, size))
                        ++count;
                    byColumn.prefix[k][c][p][static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(count);
                }
            }
        }
    }
    return byColumn;
}

inline constexpr TermsByColumn termsByColumn = makeTermsByColumn();

// The terms with element column `col` (0-based) and the given parity of the
// minors of `size` columns drawn from the first n.
inline std::span<const std::uint16_t> termsOf(int n, int size, int col, int parity)
{
    const auto k = static_cast<std::size_t>(size);
    const auto c = static_cast<std::size_t>(col);
    const auto p = static_cast<std::size_t>(parity);
    const auto first = static_cast<std::size_t>(termsByColumn.start[k][c][p]);
    return std::span(termsByColumn.terms).subspan(first, termsByColumn.prefix[k][c][p][static_cast<std::size_t>(n)]);
}

inline int minorPlace(std::uint16_t term)
{
    return term & 0xFF;
}

inline int smallerPlace(std::uint16_t term)
{
    return term >> 8;
}

} // namespace orvalen::columnsets
