// Lanes past a row's last shift (those whose columns would pass the last
// column) hold zeros: the elements are read from rows padded with zeros, and
// every term of such a lane takes either a padding element or a smaller
// minor's lane past its own last shift. Rows are kept in one or two vectors
// of lanes, as their shapes need, the rest of the row zero: nothing ever
// writes there, so the tables of each order of matrix are zeroed once, per
// thread, and kept. The arithmetic of the lanes is in lanes.h.

#include "determinantlanes.h"

#include "extendedrounding.h"
#include "lanes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvalen {

namespace {

using namespace lanes;

// Elements read past a row's last column, as far as the last vector of a row
// reaches.
constexpr int PaddedRow = 16;

constexpr int widthOf(unsigned shape)
{
    return 31 - std::countl_zero(shape);
}

// The vectors of lanes that the shifts of a shape take.
constexpr int blocksOf(int n, unsigned shape)
{
    return (n - widthOf(shape) + 3) / 4;
}

// The shapes of one order in one or two batches by the vectors they take,
// each batch padded (with copies of its last shape) to a multiple of
// minorsAtOnce.
struct ShapeBatch {
    int firstRow = 0;
    int count = 0;
    int blocks = 0;
};

struct OrderPlan {
    std::vector<unsigned> shapes; // by row, the padding included
    std::array<ShapeBatch, 2> batches{};
    int rows = 0;
    std::vector<LaneTerm> terms;                     // orders from 4: k per row
    std::vector<std::array<std::uint8_t, 2>> pairs; // order 3: y and z per row
};

struct DeterminantPlan {
    std::array<OrderPlan, MaxDim + 1> orders;
    std::array<int, MaxDim + 2> firstRows{}; // of each order's table
};

DeterminantPlan makePlan(int n)
{
    DeterminantPlan plan;
    std::vector<int> rowOfShape(std::size_t{1} << n, -1);
    std::vector<int> rowBelow;
    int start = 0;
    for (int k = 3; k <= n; ++k) {
        OrderPlan &order = plan.orders[static_cast<std::size_t>(k)];
        plan.firstRows[static_cast<std::size_t>(k)] = start;
        for (int blocks = 1; blocks <= 2; ++blocks) {
            ShapeBatch &batch = order.batches[static_cast<std::size_t>(blocks - 1)];
            batch.firstRow = static_cast<int>(order.shapes.size());
            batch.blocks = blocks;
            for (unsigned shape = 1; shape < (1u << n); shape += 2)
                if (std::popcount(shape) == k && blocksOf(n, shape) == blocks)
                    order.shapes.push_back(shape);
            const int count = static_cast<int>(order.shapes.size()) - batch.firstRow;
            batch.count = paddedCount(count, blocks);
            for (int extra = count; extra < batch.count; ++extra)
                order.shapes.push_back(order.shapes.back());
        }
        order.rows = static_cast<int>(order.shapes.size());
        rowBelow = rowOfShape;
        std::fill(rowOfShape.begin(), rowOfShape.end(), -1);
        for (int row = order.rows - 1; row >= 0; --row)
            rowOfShape[order.shapes[static_cast<std::size_t>(row)]] = row;
        for (const unsigned shape : order.shapes) {
            if (k == 3) {
                const int y = std::countr_zero(shape & (shape - 1));
                order.pairs.push_back({static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(widthOf(shape))});
                continue;
            }
            for (unsigned rest = shape; rest != 0; rest &= rest - 1) {
                const int column = std::countr_zero(rest);
                const unsigned smaller = shape & ~(1u << column);
                const int shift = std::countr_zero(smaller);
                const int row = rowBelow[smaller >> shift];
                order.terms.push_back({static_cast<std::uint16_t>(row * Slots + shift),
                                       static_cast<std::uint16_t>(column)});
            }
        }
        start += order.rows;
    }
    plan.firstRows[static_cast<std::size_t>(n) + 1] = start;
    return plan;
}

const DeterminantPlan &planFor(int n)
{
    return planOfOrder<DeterminantPlan, makePlan>(n);
}

struct alignas(32) TableRow {
    double lanes[Slots];
};

// The tables of all orders of an n x n matrix, their tails zero.
double *zeroTailedTables(int n, const DeterminantPlan &plan)
{
    thread_local std::array<std::unique_ptr<TableRow[]>, MaxDim + 1> tables;
    std::unique_ptr<TableRow[]> &ofOrder = tables[static_cast<std::size_t>(n)];
    if (!ofOrder)
        ofOrder = std::make_unique<TableRow[]>(static_cast<std::size_t>(plan.firstRows[static_cast<std::size_t>(n) + 1]));
    return ofOrder[0].lanes;
}

class ShiftTables {
public:
    explicit ShiftTables(const TMatrix &matrix)
        : n(matrix.Rows), plan(planFor(matrix.Rows)), tables(zeroTailedTables(n, plan))
    {
        for (int row = 1; row <= n; ++row) {
            double *elements = rows[static_cast<std::size_t>(row)].data();
            for (int col = 0; col < PaddedRow; ++col)
                elements[col] = col < n ? matrix.Data(row, col + 1) : 0.0;
        }
    }

    float determinant()
    {
        fillSarrus();
        for (int k = 4; k <= n; ++k)
            fillOrder(k);
        // Order n has one shape and one shift.
        const auto value = static_cast<float>(table(n)[0]);
        // Not finite, it is an overflow somewhere in the expansion (lanes.h).
        if (!std::isfinite(value))
            throw FloatOverflowError();
        return value;
    }

private:
    double *table(int k) { return tables + plan.firstRows[static_cast<std::size_t>(k)] * Slots; }

    const double *row(int r) const { return rows[static_cast<std::size_t>(r)].data(); }

    void fillSarrus()
    {
        const OrderPlan &order = plan.orders[3];
        for (const ShapeBatch &batch : order.batches) {
            double *minors = table(3) + batch.firstRow * Slots;
            const ShiftedSarrus in{{row(n - 2), row(n - 1), row(n)},
                                   batch.count,
                                   order.pairs.data() + batch.firstRow,
                                   minors,
                                   batch.blocks};
            current.add(evaluateSarrus(in));
        }
        finishOrder();
    }

    void fillOrder(int k)
    {
        const OrderPlan &order = plan.orders[static_cast<std::size_t>(k)];
        const double *elements = row(n - k + 1);
        Magnitudes elementSizes;
        for (int col = 0; col < n; ++col)
            elementSizes.add(elements[col]);
        for (const ShapeBatch &batch : order.batches) {
            double *minors = table(k) + batch.firstRow * Slots;
            const LaneOrder in{order.terms.data() + batch.firstRow * k, batch.count, table(k - 1), elements, minors,
                               batch.blocks};
            current.add(evaluateOrder(k, in, below, elementSizes));
        }
        finishOrder();
    }

    void finishOrder()
    {
        below = current;
        current = Magnitudes();
    }

    int n;
    const DeterminantPlan &plan;
    // Rows 1 to n of the matrix, padded with zeros.
    alignas(32) std::array<std::array<double, PaddedRow>, MaxDim + 1> rows{};
    Magnitudes below;
    Magnitudes current;
    double *tables;
};

} // namespace

float expandDeterminant(const TMatrix &m)
{
    return ShiftTables(m).determinant();
}

} // namespace orvalen
