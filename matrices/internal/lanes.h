#pragma once
// Private to the expansion: minors evaluated a vector of four lanes at a
// time, with the same roundings, term for term, as one at a time
// (ARITHMETIC.md 3 and 4). A table holds an order's minors, a row of Slots
// lanes each; what a lane stands for is the layout's (cofactorlanes.cpp).

#include "pairterms.h"
#include "tmatrix.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>

namespace orvalen::lanes {

inline constexpr int Slots = 12;

// The guards of ARITHMETIC.md 4, each derived there.
inline constexpr double LargestSingle = 0x1.fffffep127;
inline constexpr double LeastNormalProduct = 0x1p-126 / 0x1p-48;
inline constexpr double RoundingsAllowance = 1 + 0x1p-20;
inline constexpr double LeastNormalCube = 0x1p-55;
inline constexpr double LeastSarrusBound = 0x1p-900;
// Minors a kernel evaluates side by side, in pairs: eight when each takes
// one vector of lanes, four when two, else two; a batch's last pairs go in
// smaller groups.
constexpr int minorsAtOnce(int blocks)
{
    return blocks == 1 ? 8 : blocks == 2 ? 4 : 2;
}

constexpr int binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    int result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// A layout's plan for each order from 4 to MaxDim, made once, on first use.
template <typename Plan, Plan (*make)(int)>
const Plan &planOfOrder(int n)
{
    static const std::array<Plan, MaxDim + 1> plans = [] {
        std::array<Plan, MaxDim + 1> all;
        for (int order = 4; order <= MaxDim; ++order)
            all[static_cast<std::size_t>(order)] = make(order);
        return all;
    }();
    return plans[static_cast<std::size_t>(n)];
}

// The smallest nonzero and the largest magnitude among some values. A NaN
// counts as the largest and stays so: it marks an overflow, and the orders
// above it must take the exact steps that carry it on.
struct Magnitudes {
    double smallest = HUGE_VAL;
    double largest = 0.0;

    void add(double value)
    {
        const double size = std::fabs(value);
        if (size != 0.0 && size < smallest)
            smallest = size;
        raiseLargest(size);
    }

    void add(const Magnitudes &other)
    {
        if (other.smallest < smallest)
            smallest = other.smallest;
        raiseLargest(other.largest);
    }

private:
    void raiseLargest(double size)
    {
        if (!(size <= largest) && !std::isnan(largest))
            largest = size;
    }
};

// The magnitudes of n finite elements, without a branch an element.
template <typename Element>
Magnitudes magnitudesOfFinite(const Element *elements, int n)
{
    double smallest = HUGE_VAL;
    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
        const double size = std::fabs(static_cast<double>(elements[i]));
        smallest = std::min(smallest, size != 0.0 ? size : HUGE_VAL);
        largest = std::max(largest, size);
    }
    return {smallest, largest};
}

// A batch of minors of one order, `blocks` vectors of lanes each, stored a
// row after the other from `minors`, each pair's two minors one after the
// other; `terms` holds k terms per pair, in the order of their columns.
struct LaneOrder {
    const PairTerm *terms;
    int count;          // minors, two a pair
    const double *base; // the smaller minors and the elements
    double *minors;
    int blocks;
    int stride = Slots; // doubles from a row to the next
};

// A layout's tables for each order of matrix, kept per thread, zero when made.
template <typename Layout>
double *tablesOfThread(int n, std::size_t doubles)
{
    thread_local std::array<std::unique_ptr<double[]>, MaxDim + 1> tables;
    std::unique_ptr<double[]> &ofOrder = tables[static_cast<std::size_t>(n)];
    // Room to begin at a whole vector.
    std::size_t space = (doubles + 3) * sizeof(double);
    if (!ofOrder)
        ofOrder = std::make_unique<double[]>(doubles + 3);
    void *start = ofOrder.get();
    return static_cast<double *>(std::align(32, doubles * sizeof(double), start, space));
}

// Order k of the batch. `below` and `elements` are the magnitudes of the
// order below and of the elements; returns those of the batch.
Magnitudes evaluateOrder(int k, const LaneOrder &order, const Magnitudes &below, const Magnitudes &elements);

// The elements of lanes of separate rows, two rows of the matrix side by side:
// lane `slot` of column c takes plain[c] below `split` and other[c] from it,
// at lanes[c * Slots + slot], for the slots from `first`, a multiple of 4.
struct SplitRows {
    int n;
    const float *plain;
    const float *other;
    int first;
    int split;
    double *lanes;
};
void fillSplitRows(const SplitRows &rows);

// Order 3 by the rule of Sarrus (ARITHMETIC.md 2 and 4) of lanes of
// separate rows: rows[r][c * Slots + slot] is the element of column c in row
// r of slot's rows, for the last vector of slots (8 to 11); the minors of all
// sets of three columns in colexicographic order, a row `stride` doubles from
// the last, each minor's slot 8 also in all four slots of the vector below,
// where the next order reads it.
struct SarrusOfRows {
    int n;
    const double (*rows)[MaxDim * Slots];
    double *minors;
    int stride;
    double largestElement;    // the largest magnitude in the rows
    bool normalRange = false; // see sarrusInNormalRange
};
Magnitudes evaluateSarrus(const SarrusOfRows &in);

// Whether every minor of order 3 of elements of these magnitudes is zero or
// a normal single with room to spare, so that the kernels may round the
// bounds of the rule of Sarrus on their bits (ARITHMETIC.md 4).
bool sarrusInNormalRange(const Magnitudes &elements);

// The magnitudes of the n finite elements of a row of the matrix, row[0] to
// row[n - 1] (the row within a matrix's store, which it may read past n).
Magnitudes magnitudesOfRow(const float *row, int n);

// The quotients of n >= 4 lanes, lanes[0] to lanes[n - 1] (singles), by a
// nonzero divisor, their signs alternating from the first's (which is
// negated when `negateFirst`), each rounded once to a single into to[0] to
// to[n - 1]. Returns whether all are finite.
struct SignedQuotients {
    const double *lanes;
    int n;
    float divisor;
    bool negateFirst;
    float *to;
};
bool divideLanes(const SignedQuotients &row);

// Whether the AVX2 kernels run, where the processor has AVX2 and FMA; the
// tests clear it for a while to run the baseline kernels (baselinekernels.h).
extern std::atomic<bool> avx2Kernels;

} // namespace orvalen::lanes
