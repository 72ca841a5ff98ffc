#pragma once
// Private to the expansion: the minors of an order go to the vector kernels
// (lanes.h) in pairs, each term of a pair loading once a value that both
// minors take.

#include "tmatrix.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace orvalen::lanes {

// Minors of order k >= 4 go in pairs whose columns differ in one place, the
// same in both by rank: there the two share their smaller minor and take
// elements of their own, and at every other term they share the element and
// each takes its own smaller minor. One term of a pair: where the lanes of
// the shared value and of each minor's own value begin, counted from the
// order's base (the product is the same either way round).
struct PairTerm {
    std::uint16_t shared = 0;
    std::uint16_t first = 0;
    std::uint16_t second = 0;
};

// The sets of `sets` (bit c for column c) in pairs for PairTerm, in their
// order: each with the first one still free that has one column moved past
// none of the others (so every column keeps its rank), the nearest move
// first. A set left without one is paired with itself.
inline std::vector<std::array<unsigned, 2>> pairedSets(const std::vector<unsigned> &sets)
{
    constexpr unsigned AllSets = 1u << MaxDim;
    std::vector<bool> free(AllSets);
    for (const unsigned set : sets)
        free[set] = true;
    const auto partnerOf = [&free](unsigned set) {
        for (int distance = 1; distance < MaxDim; ++distance)
            for (unsigned rest = set; rest != 0; rest &= rest - 1) {
                const unsigned column = rest & (~rest + 1);
                for (const unsigned moved : {column << distance, column >> distance}) {
                    const unsigned low = std::min(column, moved);
                    const unsigned high = std::max(column, moved);
                    const unsigned between = (high - 1) & ~((low << 1) - 1);
                    const unsigned other = (set & ~column) | moved;
                    if (moved != 0 && moved < AllSets && (set & (moved | between)) == 0 && free[other])
                        return other;
                }
            }
        return set;
    };
    std::vector<std::array<unsigned, 2>> pairs;
    for (const unsigned set : sets) {
        if (!free[set])
            continue;
        free[set] = false;
        const unsigned partner = partnerOf(set);
        free[partner] = false;
        pairs.push_back({set, partner});
    }
    return pairs;
}

// The k terms of a pair of sets, from where the lanes of each smaller minor
// (by its set) and of each element (by its column) begin.
template <typename SmallerAt, typename ElementAt>
void appendPairTerms(const std::array<unsigned, 2> &pair, const SmallerAt &smallerAt, const ElementAt &elementAt,
                     std::vector<PairTerm> &terms)
{
    for (unsigned first = pair[0], second = pair[1]; first != 0; first &= first - 1, second &= second - 1) {
        const int column = std::countr_zero(first);
        const int otherColumn = std::countr_zero(second);
        const unsigned smaller = pair[0] & ~(1u << column);
        if (column == otherColumn)
            terms.push_back({elementAt(column), smallerAt(smaller), smallerAt(pair[1] & ~(1u << column))});
        else
            terms.push_back({smallerAt(smaller), elementAt(column), elementAt(otherColumn)});
    }
}

} // namespace orvalen::lanes
