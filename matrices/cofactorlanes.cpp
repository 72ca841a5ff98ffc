// The lanes of an order are its minors for each left-out row j, placed so
// that row n's lane is always the last: slot j + 11 - n, where the slots at
// or below 11 - k (j <= n - k, and the lanes left of row 1) all hold the
// determinant's own minor. Lane j of order k + 1 reads lane j of order k. An
// order evaluates its lanes from slot 11 - k up, in whole vectors of four
// (some lanes are the determinant's minor twice over, which costs less than
// leaving them out), and when the next order's lowest lane falls in the
// vector below, fills that vector with the determinant's minor.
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

struct LanePlan {
    std::array<int, MaxDim + 1> counts{};
    // Per order from 4: the terms of each minor in the order of its columns,
    // minor by minor in colexicographic order, padded with copies of the
    // last minor (stored past the table) to a multiple of minorsAtOnce.
    std::array<std::vector<LaneTerm>, MaxDim + 1> terms;
    // Place in order n - 1 of all columns but column i (from 0).
    std::array<int, MaxDim> withoutColumn{};
};

LanePlan makePlan(int n)
{
    LanePlan plan;
    for (int k = 0; k <= n; ++k)
        plan.counts[static_cast<std::size_t>(k)] = binomial(n, k);
    for (int k = 4; k < n; ++k) {
        const int count = plan.counts[static_cast<std::size_t>(k)];
        std::vector<LaneTerm> &terms = plan.terms[static_cast<std::size_t>(k)];
        const int padded = paddedCount(count, blocksOf(k));
        terms.resize(static_cast<std::size_t>(padded * k));
        for (unsigned set = 0; set < (1u << n); ++set) {
            if (std::popcount(set) != k)
                continue;
            auto at = static_cast<std::size_t>(colexPlace(set) * k);
            for (unsigned rest = set; rest != 0; rest &= rest - 1) {
                const int column = std::countr_zero(rest);
                terms[at++] = {static_cast<std::uint16_t>(colexPlace(set & ~(1u << column)) * Slots),
                               static_cast<std::uint16_t>(column * Slots)};
            }
        }
        for (int place = count; place < padded; ++place)
            std::copy_n(terms.begin() + (count - 1) * k, k, terms.begin() + place * k);
    }
    for (int i = 0; i < n; ++i)
        plan.withoutColumn[static_cast<std::size_t>(i)] = colexPlace(((1u << n) - 1) & ~(1u << i));
    return plan;
}

const LanePlan &planFor(int n)
{
    return planOfOrder<LanePlan, makePlan>(n);
}

class LaneTables {
public:
    explicit LaneTables(const TMatrix &matrix)
        : m(matrix), n(matrix.Rows), plan(planFor(matrix.Rows))
    {
        // With room for the padding minors.
        std::size_t start = 0;
        for (int k = 3; k < n; ++k) {
            starts[static_cast<std::size_t>(k)] = start;
            start += static_cast<std::size_t>(paddedCount(plan.counts[static_cast<std::size_t>(k)], blocksOf(k)) * Slots);
        }
        // Rows 1 to n - 3 give the elements of orders 4 to n - 1.
        for (std::size_t row = 1; row <= static_cast<std::size_t>(n - 3); ++row)
            for (int col = 0; col < n; ++col) {
                const float value = element(static_cast<int>(row), col);
                upperRows[row][static_cast<std::size_t>(col)] = value;
                rowSizes[row].add(value);
            }
    }

    // Orders 3 to n - 1 of every lane, then the determinant.
    float expand()
    {
        fillSarrus();
        for (int k = 4; k < n; ++k)
            fillOrder(k);
        return determinant();
    }

    // Whether some store of a cofactor's overflowed; after expand().
    bool cofactorsOverflowed() const
    {
        for (std::size_t place = 0; place < static_cast<std::size_t>(n); ++place)
            for (std::size_t slot = static_cast<std::size_t>(slotOf(n, 1)); slot < Slots; ++slot)
                if (!std::isfinite(table(n - 1)[place * Slots + slot]))
                    return true;
        return false;
    }

    float cofactorMinor(int row, int column) const
    {
        const auto place = static_cast<std::size_t>(plan.withoutColumn[static_cast<std::size_t>(column - 1)]);
        return static_cast<float>(table(n - 1)[place * Slots + static_cast<std::size_t>(slotOf(n, row))]);
    }

private:
    double *table(int k) { return tables.data() + starts[static_cast<std::size_t>(k)]; }
    const double *table(int k) const { return tables.data() + starts[static_cast<std::size_t>(k)]; }

    float element(int row, int col) const { return m.Data(row, col + 1); }

    // Order 3 evaluates the last vector of lanes (firstBlock(3) is 2): slot
    // 8 the last three rows, slots 9, 10 and 11 the last four without row
    // n - 2, n - 1 and n.
    void fillSarrus()
    {
        static constexpr std::array<std::array<int, 4>, 3> rowsBeforeLast{{
            {2, 3, 3, 3},
            {1, 1, 2, 2},
            {0, 0, 0, 1},
        }};
        alignas(32) double rows[3][MaxDim][Slots];
        for (std::size_t r = 0; r < 3; ++r)
            for (int col = 0; col < n; ++col)
                for (std::size_t s = 0; s < 4; ++s)
                    rows[r][static_cast<std::size_t>(col)][8 + s] = element(n - rowsBeforeLast[r][s], col);
        below = evaluateSarrus(SarrusOfRows{n, rows, table(3)});
        extendForNext(3);
    }

    void fillOrder(int k)
    {
        const int firstSlot = 4 * firstBlock(k);
        const int plainRow = n - k + 1;
        const int otherRow = n - k;
        alignas(32) double elements[MaxDim * Slots];
        fillSplitRows({n, upperRows[static_cast<std::size_t>(plainRow)].data(), upperRows[static_cast<std::size_t>(otherRow)].data(),
                       firstSlot, Slots - k, elements});
        Magnitudes elementSizes = rowSizes[static_cast<std::size_t>(plainRow)];
        elementSizes.add(rowSizes[static_cast<std::size_t>(otherRow)]);
        const auto order = static_cast<std::size_t>(k);
        const LaneOrder lanes{plan.terms[order].data(), paddedCount(plan.counts[order], blocksOf(k)), table(k - 1) + firstSlot,
                              elements + firstSlot,     table(k) + firstSlot,            blocksOf(k)};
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
        // One vector lower: orders 3 and 7 (11 - k a multiple of four).
        for (int place = 0; place < plan.counts[static_cast<std::size_t>(k)]; ++place, minor += Slots) {
            const double plain = minor[firstSlot];
            for (int slot = 0; slot < 4; ++slot)
                minor[firstSlot - 4 + slot] = plain;
        }
    }

    // The last order, in the determinant's lane alone. Not finite, it is an
    // overflow somewhere in the expansion (see lanes.h).
    float determinant() const
    {
        const auto slot = static_cast<std::size_t>(slotOf(n, 1));
        float sum = 0.0f;
        for (int col = 0; col < n; ++col) {
            const auto place = static_cast<std::size_t>(plan.withoutColumn[static_cast<std::size_t>(col)]);
            const auto minor = static_cast<float>(table(n - 1)[place * Slots + slot]);
            sum = roundedProductSum(col % 2 == 0 ? minor : -minor, element(1, col), sum);
        }
        if (!std::isfinite(sum))
            throw FloatOverflowError();
        return sum;
    }

    const TMatrix &m;
    int n;
    const LanePlan &plan;
    std::array<std::size_t, MaxDim + 1> starts{};
    // Rows 1 to n - 3 and their magnitudes.
    std::array<std::array<float, MaxDim>, MaxDim + 1> upperRows;
    std::array<Magnitudes, MaxDim + 1> rowSizes{};
    // Of the order last filled.
    Magnitudes below;
    // Left uninitialised: every lane an order reads was written before. The
    // orders 3 to 9 of a 10 x 10 matrix hold 967 minors.
    alignas(32) std::array<double, (967 + 7 * 3) * Slots> tables;
};

} // namespace

float expandWithCofactors(const TMatrix &m, MinorGrid &minors)
{
    LaneTables lanes(m);
    const float d = lanes.expand();
    if (d == 0.0f)
        return d;
    if (lanes.cofactorsOverflowed())
        throw FloatOverflowError();
    const int n = m.Rows;
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col)
            minors[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = lanes.cofactorMinor(row, col);
    return d;
}

} // namespace orvalen
