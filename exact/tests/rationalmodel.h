#pragma once
// The exact operations written the textbook way, to hold the library to:
// rationals from GMP's C++ classes, plain Gauss-Jordan elimination, and the
// nearest single found by comparing the rational with its neighbours.

#include "tmatrix.h"

#include <gmpxx.h>

#include <optional>
#include <vector>

namespace orvalen::model {

struct RationalMatrix {
    int rows = 0;
    int cols = 0;
    std::vector<mpq_class> cells;
    mpq_class &at(int i, int j) { return cells[static_cast<std::size_t>(i * cols + j)]; }
};

// a's in-use elements, then b's columns beside them.
RationalMatrix rationalOf(const TMatrix &a, const TMatrix *b = nullptr);

// Reduces in place; returns the rank among the first pivotCols columns.
int reduceRowEchelon(RationalMatrix &m, int pivotCols);

// The nearest single, ties to even; nothing when it lies beyond the range.
std::optional<float> nearestSingle(const mpq_class &q);

} // namespace orvalen::model
