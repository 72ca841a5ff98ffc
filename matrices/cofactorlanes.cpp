// The lanes of an order are its minors for each left-out row j, placed so
// that row n's lane is always the last: slot j + 11 - n, where the slots at
// or below 11 - k (j <= n - k, and the lanes left of row 1) all hold the
// determinant's own minor. Lane j of order k + 1 reads lane j of order k. An
// order evaluates its lanes from slot 11 - k up, in whole vectors of four
// (some lanes are the determinant's minor twice over, which costs less than
// leaving them out), and when the next order's lowest lane falls in the
// vector below, fills that vector with the determinant's minor. The
// determinant alone evaluates only that lowest vector of every order: the
// one holding slot 11 - k, its own minor.
//
// The arithmetic of the lanes is in lanes.h.

#include "cofactorlanes.h"

#include "extendedrounding.h"
#include "lanes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvalen {

namespace {

using namespace lanes;

// Colexicographic place among the sets of the same size (bit c for column c).
int colexPlace(unsigned set)
{
    int place = 0;
    int index = 0;
    for (unsigned rest = set; rest != 0; rest &= rest - 1)
        place += binomial(std::countr_zero(rest), ++index);
    return place;
}

int slotOf(int n, int row)
{
    return row + Slots - 1 - n;
}

// The first vector of lanes order k evaluates: the one holding slot 11 - k.
int firstBlock(int k)
{
    return std::max(0, Slots - 1 - k) / 4;
}

int blocksOf(int k)
{
    return 3 - firstBlock(k);
}

// Offsets in doubles from the start of the tables, as the pair terms count
// them: first each column's element lanes, then the table of each order.
constexpr int ElementTable = 0;

// The first slot of the rows of order k's table: they hold only the slots
// that the next order reads, and the last order keeps all.
int firstKept(int n, int k)
{
    return k + 1 < n ? 4 * firstBlock(k + 1) : 0;
}

struct LanePlan {
    // Of each order's table from 3: where slot 0 of its first row would be
    // (its first double less firstKept), its rows, and the doubles from a row
    // to the next.
    std::array<int, MaxDim + 1> starts{};
    std::array<int, MaxDim + 1> rows{};
    std::array<int, MaxDim + 1> strides{};
    int size = 0;
    // Per order from 4: the terms of each pair of minors (PairTerm), pair by
    // pair.
    std::array<std::vector<PairTerm>, MaxDim + 1> terms;
    // Row in order n - 1 of all columns but column i (from 0).
    std::array<int, MaxDim> withoutColumn{};
};

LanePlan makePlan(int n)
{
    LanePlan plan;
    const unsigned allSets = 1u << n;
    // The sets of each order from 4 in pairs, two rows a pair; order 3 comes
    // from the rule of Sarrus, a row a set in colexicographic order.
    std::array<std::vector<std::array<unsigned, 2>>, MaxDim + 1> pairsOfOrder;
    plan.rows[3] = binomial(n, 3);
    for (int k = 4; k < n; ++k) {
        const auto order = static_cast<std::size_t>(k);
        // In ascending order of their bits the sets are in colexicographic order.
        std::vector<unsigned> sets;
        for (unsigned set = 0; set < allSets; ++set)
            if (std::popcount(set) == k)
                sets.push_back(set);
        pairsOfOrder[order] = pairedSets(sets);
        plan.rows[order] = 2 * static_cast<int>(pairsOfOrder[order].size());
    }
    // An order's table is read only by the next, so the orders take turns in
    // two places, odd ones and even ones, and stay in the processor's
    // nearest cache: each as large as the largest table it holds.
    std::array<int, 2> placeSizes{};
    for (int k = 3; k < n; ++k) {
        const auto order = static_cast<std::size_t>(k);
        plan.strides[order] = Slots - firstKept(n, k);
        int &size = placeSizes[order % 2];
        size = std::max(size, plan.rows[order] * plan.strides[order]);
    }
    const std::array<int, 2> places{ElementTable + MaxDim * Slots + placeSizes[1], ElementTable + MaxDim * Slots};
    for (int k = 3; k < n; ++k)
        plan.starts[static_cast<std::size_t>(k)] = places[static_cast<std::size_t>(k % 2)] - firstKept(n, k);
    plan.size = places[0] + placeSizes[0];

    std::vector<int> rowOf(allSets, -1);
    std::vector<int> rowBelow;
    for (unsigned set = 0; set < allSets; ++set)
        if (std::popcount(set) == 3)
            rowOf[set] = colexPlace(set);
    for (int k = 4; k < n; ++k) {
        const auto order = static_cast<std::size_t>(k);
        rowBelow = rowOf;
        std::fill(rowOf.begin(), rowOf.end(), -1);
        const int smallerStart = plan.starts[order - 1];
        const int smallerStride = plan.strides[order - 1];
        const auto smallerAt
            = [&](unsigned set) { return static_cast<std::uint16_t>(smallerStart + rowBelow[set] * smallerStride); };
        const auto elementAt = [](int column) { return static_cast<std::uint16_t>(ElementTable + column * Slots); };
        int row = 0;
        for (const std::array<unsigned, 2> &pair : pairsOfOrder[order]) {
            for (const unsigned set : pair) {
                if (rowOf[set] < 0)
                    rowOf[set] = row;
                ++row;
            }
            appendPairTerms(pair, smallerAt, elementAt, plan.terms[order]);
        }
    }
    for (int i = 0; i < n; ++i)
        plan.withoutColumn[static_cast<std::size_t>(i)] = rowOf[(allSets - 1) & ~(1u << i)];
    return plan;
}

const LanePlan &planFor(int n)
{
    return planOfOrder<LanePlan, makePlan>(n);
}

// What an expansion evaluates: every cofactor of the first column, or the
// determinant alone, whose lanes are the lowest of every order (one vector).
enum class Evaluated { Cofactors, DeterminantOnly };

class LaneTables {
public:
    LaneTables(const TMatrix &matrix, Evaluated evaluated)
        : m(matrix), n(matrix.Rows), vectorsOf(evaluated == Evaluated::Cofactors ? blocksOf : oneVector),
          plan(planFor(matrix.Rows)), tables(tablesOfThread<LanePlan>(n, static_cast<std::size_t>(plan.size)))
    {
        // Rows 1 to n - 3 give the elements of orders 4 to n - 1, the last
        // four those of order 3.
        for (int row = 1; row <= n; ++row)
            rowSizes[static_cast<std::size_t>(row)] = magnitudesOfRow(m.Data.rowData(row), n);
    }

    // Orders 3 to n - 1 of every lane, then the determinant.
    float expand()
    {
        fillSarrus();
        for (int k = 4; k < n; ++k)
            fillOrder(k);
        return determinant();
    }

    // The minors without column `column` and each row, rows 1 to n in turn.
    const double *minorsWithoutColumn(int column) const
    {
        const auto place = static_cast<std::size_t>(plan.withoutColumn[static_cast<std::size_t>(column - 1)]);
        return table(n - 1) + place * stride(n - 1) + static_cast<std::size_t>(slotOf(n, 1));
    }

private:
    // Slot 0 of order k's first row (which begins at a later slot).
    double *table(int k) { return tables + plan.starts[static_cast<std::size_t>(k)]; }
    const double *table(int k) const { return tables + plan.starts[static_cast<std::size_t>(k)]; }
    std::size_t stride(int k) const { return static_cast<std::size_t>(plan.strides[static_cast<std::size_t>(k)]); }

    float element(int row, int col) const { return m.Data(row, col + 1); }

    // Order 3 evaluates the last vector of lanes (firstBlock(3) is 2): slot
    // 8 the last three rows, slots 9, 10 and 11 the last four without row
    // n - 2, n - 1 and n.
    void fillSarrus()
    {
        // The r-th of the three rows (from 0) is row n - 2 + r of the matrix
        // in slots 8 to 8 + r and the row above it in the others.
        alignas(32) double rows[3][MaxDim * Slots];
        for (int r = 0; r < 3; ++r) {
            const int plainRow = n - 2 + r;
            fillSplitRows(
                {n, m.Data.rowData(plainRow), m.Data.rowData(plainRow - 1), Slots - 4, Slots - 3 + r, rows[r]});
        }
        // The last four rows, whose elements those are.
        Magnitudes elements;
        for (int row = n - 3; row <= n; ++row)
            elements.add(rowSizes[static_cast<std::size_t>(row)]);
        // Slot 8 is the determinant's own minor, also given to slots 4 to 7.
        below = evaluateSarrus(
            SarrusOfRows{n, rows, table(3), plan.strides[3], elements.largest, sarrusInNormalRange(elements)});
    }

    void fillOrder(int k)
    {
        const int firstSlot = 4 * firstBlock(k);
        const int plainRow = n - k + 1;
        const int otherRow = n - k;
        fillSplitRows(
            {n, m.Data.rowData(plainRow), m.Data.rowData(otherRow), firstSlot, Slots - k, tables + ElementTable});
        Magnitudes elementSizes = rowSizes[static_cast<std::size_t>(plainRow)];
        elementSizes.add(rowSizes[static_cast<std::size_t>(otherRow)]);
        const auto order = static_cast<std::size_t>(k);
        const LaneOrder lanes{plan.terms[order].data(), plan.rows[order], tables + firstSlot,
                              table(k) + firstSlot,     vectorsOf(k),     plan.strides[order]};
        below = evaluateOrder(k, lanes, below, elementSizes);
        extendForNext(k);
    }

    // Gives the vectors of lanes that the next order reads and this one did
    // not keep the determinant's minor.
    void extendForNext(int k)
    {
        const int firstSlot = 4 * firstBlock(k);
        if (k + 1 >= n || firstBlock(k + 1) == firstBlock(k))
            return;
        double *minor = table(k);
        // One vector lower: order 7 (11 - k a multiple of four; order 3 has
        // its own, from the rule of Sarrus).
        for (int place = 0; place < plan.rows[static_cast<std::size_t>(k)]; ++place, minor += stride(k)) {
            const double plain = minor[firstSlot];
            for (int slot = 0; slot < 4; ++slot)
                minor[firstSlot - 4 + slot] = plain;
        }
    }

    // The last order, in the determinant's lane alone. Not finite, it is an
    // overflow somewhere in the expansion (ARITHMETIC.md 4).
    float determinant() const
    {
        const auto slot = static_cast<std::size_t>(slotOf(n, 1));
        float sum = 0.0f;
        for (int col = 0; col < n; ++col) {
            const auto place = static_cast<std::size_t>(plan.withoutColumn[static_cast<std::size_t>(col)]);
            const auto minor = static_cast<float>(table(n - 1)[place * stride(n - 1) + slot]);
            sum = roundedProductSum(col % 2 == 0 ? minor : -minor, element(1, col), sum);
        }
        if (!std::isfinite(sum))
            throw FloatOverflowError();
        return sum;
    }

    static int oneVector(int) { return 1; }

    const TMatrix &m;
    int n;
    // The vectors of lanes each order evaluates, from firstBlock.
    int (*vectorsOf)(int k);
    const LanePlan &plan;
    // Every lane an order reads was written before.
    double *tables;
    // The magnitudes of each row's elements.
    std::array<Magnitudes, MaxDim + 1> rowSizes{};
    // Of the order last filled.
    Magnitudes below;
};

} // namespace

float expandDeterminant(const TMatrix &m)
{
    return LaneTables(m, Evaluated::DeterminantOnly).expand();
}

float invertWithCofactors(const TMatrix &m, TMatrix &inverse)
{
    LaneTables lanes(m, Evaluated::Cofactors);
    const float d = lanes.expand();
    if (d == 0.0f)
        return d;
    const int n = m.Rows;
    // Row i of the inverse divides the cofactors of column i, (-1)^(i + j)
    // times the minor without row j. With finite minors and determinant only
    // an overflow makes a quotient not finite; an infinite or NaN minor is an
    // overflow of its own store (ARITHMETIC.md 4), and its quotient is not finite
    // either.
    bool finite = true;
    for (int i = 1; i <= n; ++i)
        finite &= divideLanes({lanes.minorsWithoutColumn(i), n, d, i % 2 == 0, &inverse.Data(i, 1)});
    if (!finite)
        throw FloatOverflowError();
    return d;
}

} // namespace orvalen
