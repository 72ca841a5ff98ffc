#pragma once
// Private to the expansion: the minors of one list of rows, all orders from
// three up, evaluated a table at a time with vector instructions (AVX2 when
// the processor has it, else the baseline; the same bits either way, and on
// every processor). Elements must be finite; a store that overflows raises
// FloatOverflowError once its order is done.

#include "minorplan.h"
#include "tmatrix.h"

#include <array>
#include <cstddef>

namespace orvalen {

class MinorTables {
public:
    // Places of each order's table: Lead before the first minor and four
    // after the last, for vector steps that reach past them.
    static constexpr int Room = minorplan::Lead + minorplan::MostMinors + 4;

    explicit MinorTables(int n) : m_plan(&minorplan::planFor(n)) {}

    // Order 3 of the rows row1 < row2 < row3 (from 1).
    void fillSarrus(const TMatrix &m, int row1, int row2, int row3);
    // Order `size` whose first row is `row`, from order size - 1 of `smaller`
    // (which may be this table).
    void fillOrder(const MinorTables &smaller, const TMatrix &m, int size, int row);

    // The minor of order `size` that keeps `columns` (bit c - 1 for column c).
    float minor(int size, unsigned columns) const;

private:
    void finishOrder(int size);

    const minorplan::Plan *m_plan;
    // The rows of all orders packed one after the other, each with Lead
    // places before and four after, four-aligned: the tables of a whole
    // inverse stay in the first-level cache.
    static constexpr auto rowStarts = [] {
        std::array<std::size_t, MaxDim + 2> starts{};
        std::size_t count = 1;
        for (std::size_t size = 0; size <= MaxDim; ++size) {
            starts[size + 1] = starts[size] + (minorplan::Lead + count + 4 + 3) / 4 * 4;
            count = count * (MaxDim - size) / (size + 1);
        }
        return starts;
    }();
    double *plainRow(int size) { return m_plain.data() + rowStarts[static_cast<std::size_t>(size)]; }
    const double *plainRow(int size) const { return m_plain.data() + rowStarts[static_cast<std::size_t>(size)]; }
    double *mirroredRow(int size) { return m_mirrored.data() + rowStarts[static_cast<std::size_t>(size)]; }
    const double *mirroredRow(int size) const { return m_mirrored.data() + rowStarts[static_cast<std::size_t>(size)]; }

    // Left uninitialised: each order's places are written before they are
    // read, its room around them set to zero when it is made.
    alignas(32) std::array<double, rowStarts[MaxDim + 1]> m_plain;
    alignas(32) std::array<double, rowStarts[MaxDim + 1]> m_mirrored;
    // Per order: the smallest magnitude of a nonzero minor.
    std::array<double, MaxDim + 1> m_smallest{};
};

} // namespace orvalen
