#pragma once
// Private to the expansion: the minors of one list of rows, all orders from
// three up, evaluated a table at a time with vector instructions (AVX2 when
// the processor has it, else the baseline; the same bits either way, and on
// every processor). Elements must be finite; a store that overflows raises
// FloatOverflowError once its order is done.

#include "minorplan.h"
#include "tmatrix.h"

#include <array>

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
    // Left uninitialised: each order's places are written before they are
    // read, its room past the end set to zero when it is made.
    alignas(32) std::array<std::array<double, Room>, MaxDim + 1> m_plain;
    alignas(32) std::array<std::array<double, Room>, MaxDim + 1> m_mirrored;
    // Per order: the smallest magnitude of a nonzero minor.
    std::array<double, MaxDim + 1> m_smallest{};
};

} // namespace orvalen
