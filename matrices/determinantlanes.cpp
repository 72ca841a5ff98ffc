// The tables hold, for each row of the matrix, its elements as the lanes
// take them, then the rows of each order, each followed by the copies of
// its rows of class 2 for class 3 of the next.
// Lanes that hold no set (classlanes.h) take zero elements, so they stay
// zero, or in class 4 zero times a finite lane of class 3. Nothing writes
// there, so the tables of each order of matrix are zeroed once, per thread,
// and kept. The arithmetic of the lanes is in lanes.h.

#include "determinantlanes.h"

#include "classlanes.h"
#include "extendedrounding.h"
#include "lanes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvalen {

namespace {

using namespace lanes;
using namespace classlanes;

// The rows of one order in two batches, by the vectors they take: classes
// 0, 1, 3 and 4, whose terms read the rows below as they are, then class 2,
// whose low columns' terms put the rows of class 1 below in its lanes' order
// (LaneOrder::lowClass).
struct RowBatch {
    int firstRow = 0;
    int count = 0;
    int blocks = 0;
    int lowClass = 0;
    int start = 0; // the first double of its rows, from the order's

    // Rows lie one after the other, as long as their vectors.
    int stride() const { return Lanes * blocks; }
};

// Where the rows (or the copies) of an order begin, by class and by the high
// columns' bits shifted down past the low ones; -1 where there is none.
using RowsOfClasses = std::array<std::array<int, 1u << HighColumns>, Classes>;

RowsOfClasses emptyRows()
{
    RowsOfClasses rows;
    for (auto &ofClass : rows)
        ofClass.fill(-1);
    return rows;
}

struct OrderPlan {
    std::array<RowBatch, 2> batches{};
    int start = 0; // the first double of its rows
    std::vector<PairTerm> terms;                        // orders from 4: k per pair
    std::vector<SarrusOfLanes::Elements> sarrus;        // order 3: by row
    std::vector<std::array<std::uint16_t, 2>> spreads;  // order 3: a lane, and the row it fills
    int copies = 0; // the first double of the copies of its class 2, in the order of their rows
};

struct DeterminantPlan {
    std::array<OrderPlan, MaxDim + 1> orders;
    std::array<BlockParts, MaxDim> parts{}; // of each row's block of elements
    int size = 0;
};

// The sets of `size` high columns of n columns, in ascending order.
std::vector<unsigned> highSets(int n, int size)
{
    std::vector<unsigned> sets;
    for (unsigned set = 0; set < (1u << n); set += 1u << LowColumns)
        if (std::popcount(set) == size)
            sets.push_back(set);
    return sets;
}

int firstClass(int n, int k)
{
    return std::max(0, k - (n - LowColumns));
}

int lastClass(int k)
{
    return std::min(LowColumns, k);
}

class PlanMaker {
public:
    explicit PlanMaker(int order) : n(order), next(order * ElementBlock) {}

    DeterminantPlan make()
    {
        addParts();
        for (int k = 3; k <= n; ++k) {
            if (k == 3)
                addSarrus();
            else
                addOrder(k);
            if (k < n)
                addCopies(k);
            rowsBelow = rowsHere;
            rowsHere = emptyRows();
        }
        plan.size = next;
        return plan;
    }

private:
    // The row of the matrix an order expands along, and its elements.
    int elementsOfOrder(int k) const { return (n - k) * ElementBlock; }

    // Each order from 4 reads the block of the row it expands along for its
    // classes, order 3 the last three rows' for its own, with the high
    // columns one a lane for class 0.
    void addParts()
    {
        for (int k = 3; k <= n; ++k) {
            BlockParts parts = 0;
            for (int j = std::max(1, firstClass(n, k)); j <= lastClass(k); ++j)
                parts |= lowColumnsOfClass(j);
            if (k == 3 && firstClass(n, 3) == 0)
                parts |= HighInAllLanes;
            for (int row = n - k; row < (k == 3 ? n : n - k + 1); ++row)
                plan.parts[static_cast<std::size_t>(row)] = parts;
        }
    }

    static int &at(RowsOfClasses &rows, int j, unsigned high)
    {
        return rows[static_cast<std::size_t>(j)][high >> LowColumns];
    }

    // Order 3 by the rule of Sarrus, a row at a time: the rows of classes 1
    // to 3, then the sets of class 0 four to a row, a set with column 4 and
    // its shifts in its lanes; each lane is then spread over its set's row,
    // after the batches.
    void addSarrus()
    {
        OrderPlan &order = plan.orders[3];
        order.start = next;
        int row = 0;
        std::vector<unsigned> spreadSets;
        for (int blocks = 1; blocks <= 2; ++blocks) {
            RowBatch &batch = order.batches[static_cast<std::size_t>(blocks - 1)];
            startBatch(batch, row, blocks);
            for (int j = std::max(1, firstClass(n, 3)); j <= 3; ++j) {
                if (VectorsOfClass[static_cast<std::size_t>(j)] != blocks)
                    continue;
                for (const unsigned high : highSets(n, 3 - j)) {
                    placeRow(j, high, batch, row++);
                    order.sarrus.push_back(sarrusElements(j, high, highElement));
                }
            }
            if (blocks == 1 && firstClass(n, 3) == 0)
                for (const unsigned set : highSets(n, 3)) {
                    if ((set & (1u << LowColumns)) == 0)
                        continue;
                    order.sarrus.push_back(sarrusElements(0, set, highInLanes));
                    for (int shift = 0; (set << shift) < (1u << n); ++shift) {
                        order.spreads.push_back({static_cast<std::uint16_t>(rowAt(batch, row) + shift), 0});
                        spreadSets.push_back(set << shift);
                    }
                    ++row;
                }
            endBatch(batch, row);
        }
        // The spread rows, of one vector each, after the batches.
        RowBatch spreadRows;
        startBatch(spreadRows, row, 1);
        for (std::size_t spread = 0; spread < spreadSets.size(); ++spread) {
            placeRow(0, spreadSets[spread], spreadRows, row);
            order.spreads[spread][1] = static_cast<std::uint16_t>(rowAt(spreadRows, row++));
        }
        endBatch(spreadRows, row);
        next += here;
        here = 0;
    }

    void addOrder(int k)
    {
        OrderPlan &order = plan.orders[static_cast<std::size_t>(k)];
        order.start = next;
        int row = 0;
        for (int blocks = 1; blocks <= 2; ++blocks) {
            RowBatch &batch = order.batches[static_cast<std::size_t>(blocks - 1)];
            startBatch(batch, row, blocks);
            batch.lowClass = blocks == 2 ? 2 : 0;
            for (int j = firstClass(n, k); j <= lastClass(k); ++j) {
                if (VectorsOfClass[static_cast<std::size_t>(j)] != blocks)
                    continue;
                for (const std::array<unsigned, 2> &pair : pairedSets(highSets(n, k - j))) {
                    placeRow(j, pair[0], batch, row++);
                    placeRow(j, pair[1], batch, row++);
                    appendTerms(k, j, pair, order.terms);
                }
            }
            endBatch(batch, row);
        }
        next += here;
        here = 0;
    }

    void startBatch(RowBatch &batch, int row, int blocks) const
    {
        batch.firstRow = row;
        batch.blocks = blocks;
        batch.start = here;
    }

    void endBatch(RowBatch &batch, int row)
    {
        batch.count = row - batch.firstRow;
        here += batch.count * batch.stride();
    }

    // Where row `row` of a batch begins, in the tables.
    int rowAt(const RowBatch &batch, int row) const
    {
        return next + batch.start + (row - batch.firstRow) * batch.stride();
    }

    void placeRow(int j, unsigned high, const RowBatch &batch, int row)
    {
        int &place = at(rowsHere, j, high);
        if (place < 0)
            place = rowAt(batch, row);
        if (j == 2)
            classTwoRows.push_back(high);
    }

    // Where a row of order 3 reads its elements in the first of its three
    // rows of the matrix: its low columns' as class j's lanes take them, and
    // those of the high columns of `high` where `highOffset` puts them in a
    // block; and which of its lanes hold no set (for class 0, the lanes
    // whose shift of `high` passes column n - 1).
    SarrusOfLanes::Elements sarrusElements(int j, unsigned high, int (*highOffset)(int column)) const
    {
        SarrusOfLanes::Elements elements{};
        unsigned rest = high;
        for (int p = 0; p < 3; ++p) {
            int offset = 0;
            if (p < j) {
                offset = lowElement(j, p);
            } else {
                offset = highOffset(std::countr_zero(rest));
                rest &= rest - 1;
            }
            elements.at[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(elementsOfOrder(3) + offset);
        }
        for (int lane = 0; lane < lanesOfClass(j); ++lane)
            if (!holdsSet(j, lane) || (j == 0 && (high << lane) >= (1u << n)))
                elements.unusedLanes |= static_cast<std::uint16_t>(1u << lane);
        return elements;
    }

    // Where a minor's term for its r-th low column reads the lanes below: for
    // class 2 the whole row, which the kernels put in order.
    int lowBelow(int j, unsigned high, int r)
    {
        switch (j) {
        case 1:
        case 2:
            return at(rowsBelow, j - 1, high);
        case 3:
            return at(copiesBelow, 2, high) + r * lanesOfClass(3);
        default:
            return at(rowsBelow, 3, high) + laneWithout(4, 0, r);
        }
    }

    void appendTerms(int k, int j, const std::array<unsigned, 2> &pair, std::vector<PairTerm> &terms)
    {
        const int elements = elementsOfOrder(k);
        const auto offset = [](int value) { return static_cast<std::uint16_t>(value); };
        for (int r = 0; r < j; ++r)
            terms.push_back({offset(elements + lowElement(j, r)), offset(lowBelow(j, pair[0], r)),
                             offset(lowBelow(j, pair[1], r))});
        // The high columns, from the rows of the same class below.
        appendPairTerms(
            pair, [&](unsigned smaller) { return offset(at(rowsBelow, j, smaller)); },
            [&](int column) { return offset(elements + highElement(column)); }, terms);
    }

    // The rows of class 2 of order k, copied for the next, in their order;
    // a set paired with itself has two rows and reads the first one's copy.
    void addCopies(int k)
    {
        OrderPlan &order = plan.orders[static_cast<std::size_t>(k)];
        copiesBelow = emptyRows();
        order.copies = next;
        for (const unsigned high : classTwoRows) {
            int &copy = at(copiesBelow, 2, high);
            if (copy < 0)
                copy = next;
            next += CopyForClass3;
        }
        classTwoRows.clear();
    }

    int n;
    int next;
    int here = 0; // the doubles of the order's rows placed so far
    DeterminantPlan plan;
    RowsOfClasses rowsBelow = emptyRows();
    RowsOfClasses rowsHere = emptyRows();
    RowsOfClasses copiesBelow = emptyRows();
    std::vector<unsigned> classTwoRows; // of the order being placed, in their order
};

DeterminantPlan makePlan(int n)
{
    return PlanMaker(n).make();
}

const DeterminantPlan &planFor(int n)
{
    return planOfOrder<DeterminantPlan, makePlan>(n);
}

class ClassTables {
public:
    explicit ClassTables(int order)
        : n(order), plan(planFor(order)),
          tables(tablesOfThread<DeterminantPlan>(n, static_cast<std::size_t>(plan.size)))
    {}

    // The elements' blocks; false when some element is not finite.
    bool fill(const TMatrix &matrix)
    {
        return fillClassElements({n, matrix.Data.rowData(1), tables, plan.parts.data(), rowSizes.data() + 1});
    }

    float determinant()
    {
        fillSarrus();
        for (int k = 4; k <= n; ++k)
            fillOrder(k);
        // Order n has one minor, in lane 0 of its first row.
        const auto value = static_cast<float>(tables[plan.orders[static_cast<std::size_t>(n)].start]);
        // Not finite, it is an overflow somewhere in the expansion (lanes.h).
        if (!std::isfinite(value))
            throw FloatOverflowError();
        return value;
    }

private:
    double *rows(int k, const RowBatch &batch)
    {
        return tables + plan.orders[static_cast<std::size_t>(k)].start + batch.start;
    }

    void fillSarrus()
    {
        const OrderPlan &order = plan.orders[3];
        // Its three rows of the matrix, the last.
        Magnitudes elements;
        for (int row = n - 2; row <= n; ++row)
            elements.add(rowSizes[static_cast<std::size_t>(row)]);
        const bool normalRange = sarrusInNormalRange(elements);
        for (const RowBatch &batch : order.batches)
            if (batch.count > 0)
                current.add(evaluateSarrus(SarrusOfLanes{tables, batch.count, order.sarrus.data() + batch.firstRow,
                                                         rows(3, batch), batch.blocks, batch.stride(), elements.largest,
                                                         normalRange,
                                                         copiesOf(3, batch)}));
        for (const auto &[lane, row] : order.spreads)
            std::fill_n(tables + row, Lanes, tables[lane]);
        finishOrder();
    }

    void fillOrder(int k)
    {
        const OrderPlan &order = plan.orders[static_cast<std::size_t>(k)];
        const Magnitudes &elementSizes = rowSizes[static_cast<std::size_t>(n - k + 1)];
        for (const RowBatch &batch : order.batches) {
            if (batch.count == 0)
                continue;
            const LaneOrder in{order.terms.data() + batch.firstRow / 2 * k,
                               batch.count,
                               tables,
                               rows(k, batch),
                               batch.blocks,
                               batch.lowClass,
                               batch.stride(),
                               copiesOf(k, batch)};
            current.add(evaluateOrder(k, in, below, elementSizes));
        }
        finishOrder();
    }

    // The copies of a batch's rows, which are of class 2 when they take two
    // vectors.
    double *copiesOf(int k, const RowBatch &batch)
    {
        return batch.blocks == 2 ? tables + plan.orders[static_cast<std::size_t>(k)].copies : nullptr;
    }

    void finishOrder()
    {
        below = current;
        current = Magnitudes();
    }

    int n;
    const DeterminantPlan &plan;
    std::array<Magnitudes, MaxDim + 1> rowSizes{};
    Magnitudes below;
    Magnitudes current;
    double *tables;
};

} // namespace

std::optional<float> expandDeterminant(const TMatrix &m)
{
    ClassTables tables(m.Rows);
    if (!tables.fill(m))
        return std::nullopt;
    return tables.determinant();
}

} // namespace orvalen
