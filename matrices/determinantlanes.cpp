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
// each batch from order 4 padded (with copies of its last pair) to a
// multiple of minorsAtOnce.
struct ShapeBatch {
    int firstRow = 0;
    int count = 0;
    int blocks = 0;
};

struct OrderPlan {
    std::vector<unsigned> shapes; // by row, the padding included
    std::array<ShapeBatch, 2> batches{};
    int rows = 0;
    std::vector<PairTerm> terms;                    // orders from 4: k per pair
    std::vector<std::array<std::uint8_t, 2>> pairs; // order 3: y and z per row
};

// Offsets in doubles from the start of the tables, as the pair terms count
// them: first rows 1 to n of the matrix, padded with zeros, then the table of
// each order.
constexpr int ElementRows = (MaxDim + 1) * PaddedRow;

struct DeterminantPlan {
    std::array<OrderPlan, MaxDim + 1> orders;
    std::array<int, MaxDim + 2> firstRows{}; // of each order's table
    int size = 0;
};

// The shapes of order k that take `blocks` vectors, in ascending order.
std::vector<unsigned> shapesOf(int n, int k, int blocks)
{
    std::vector<unsigned> shapes;
    for (unsigned shape = 1; shape < (1u << n); shape += 2)
        if (std::popcount(shape) == k && blocksOf(n, shape) == blocks)
            shapes.push_back(shape);
    return shapes;
}

DeterminantPlan makePlan(int n)
{
    DeterminantPlan plan;
    std::vector<int> rowOfShape(std::size_t{1} << n, -1);
    std::vector<int> rowBelow;
    int start = 0;
    for (int k = 3; k <= n; ++k) {
        OrderPlan &order = plan.orders[static_cast<std::size_t>(k)];
        plan.firstRows[static_cast<std::size_t>(k)] = start;
        rowBelow = rowOfShape;
        std::fill(rowOfShape.begin(), rowOfShape.end(), -1);
        const int tableBelow = ElementRows + plan.firstRows[static_cast<std::size_t>(k) - 1] * Slots;
        const auto smallerAt = [&](unsigned set) {
            const int shift = std::countr_zero(set);
            return static_cast<std::uint16_t>(tableBelow + rowBelow[set >> shift] * Slots + shift);
        };
        const int elementRow = (n - k + 1) * PaddedRow;
        const auto elementAt = [elementRow](int column) { return static_cast<std::uint16_t>(elementRow + column); };
        for (int blocks = 1; blocks <= 2; ++blocks) {
            ShapeBatch &batch = order.batches[static_cast<std::size_t>(blocks - 1)];
            batch.firstRow = static_cast<int>(order.shapes.size());
            batch.blocks = blocks;
            const std::vector<unsigned> shapes = shapesOf(n, k, blocks);
            // The rule of Sarrus takes its rows one at a time.
            if (k == 3) {
                order.shapes.insert(order.shapes.end(), shapes.begin(), shapes.end());
                batch.count = static_cast<int>(shapes.size());
                continue;
            }
            const std::vector<std::array<unsigned, 2>> pairs = pairsOfBatch(shapes, blocks);
            for (const std::array<unsigned, 2> &pair : pairs) {
                order.shapes.insert(order.shapes.end(), pair.begin(), pair.end());
                appendPairTerms(pair, smallerAt, elementAt, order.terms);
            }
            batch.count = 2 * static_cast<int>(pairs.size());
        }
        order.rows = static_cast<int>(order.shapes.size());
        for (int row = order.rows - 1; row >= 0; --row)
            rowOfShape[order.shapes[static_cast<std::size_t>(row)]] = row;
        if (k == 3)
            for (const unsigned shape : order.shapes) {
                const int y = std::countr_zero(shape & (shape - 1));
                order.pairs.push_back({static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(widthOf(shape))});
            }
        start += order.rows;
    }
    plan.firstRows[static_cast<std::size_t>(n) + 1] = start;
    plan.size = ElementRows + start * Slots;
    return plan;
}

const DeterminantPlan &planFor(int n)
{
    return planOfOrder<DeterminantPlan, makePlan>(n);
}

class ShiftTables {
public:
    explicit ShiftTables(const TMatrix &matrix)
        : n(matrix.Rows), plan(planFor(matrix.Rows)),
          tables(tablesOfThread<DeterminantPlan>(n, static_cast<std::size_t>(plan.size)))
    {
        // The zeros past column n are the tables' own: nothing writes there.
        for (int row = 1; row <= n; ++row) {
            double *elements = tables + row * PaddedRow;
            for (int col = 0; col < n; ++col)
                elements[col] = matrix.Data(row, col + 1);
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
    double *table(int k) { return tables + ElementRows + plan.firstRows[static_cast<std::size_t>(k)] * Slots; }

    const double *row(int r) const { return tables + r * PaddedRow; }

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
        const Magnitudes elementSizes = magnitudesOfFinite(row(n - k + 1), n);
        for (const ShapeBatch &batch : order.batches) {
            double *minors = table(k) + batch.firstRow * Slots;
            const LaneOrder in{order.terms.data() + batch.firstRow / 2 * k, batch.count, tables, minors, batch.blocks};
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
