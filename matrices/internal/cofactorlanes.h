#pragma once
// Private to the expansion: the determinant and all its cofactors in one
// pass, for finite elements and orders 4 to 10.
//
// The cofactor of row j is the determinant of the matrix without row j,
// expanded along its first rows like any other: its minors of order k keep
// the last k rows that remain. For j <= n - k those are the last k rows of
// the matrix itself, the minors of the determinant; otherwise they are the
// rows n - k ... n without j, whose first row is n - k. So the minors of one
// order for every left-out row j are one table with a lane per j, and lane j
// of an order is made from lane j of the order below alone: the tables of
// all cofactors are evaluated side by side, a vector of lanes per minor,
// with the same roundings, term for term, as each expansion on its own.

#include "tmatrix.h"

#include <array>

namespace orvalen {

// minors[j][i] (from 1) is the minor without row j and column i, the
// cofactor without its sign.
using MinorGrid = std::array<std::array<float, MaxDim + 1>, MaxDim + 1>;

// The determinant of a finite n x n matrix, 4 <= n <= 10, with every store
// checked as the expansion checks it. When it is nonzero, also every
// cofactor's minor into `minors`, raising FloatOverflowError if one of their
// stores overflows; when it is zero the minors are left alone and raise
// nothing, as they are never evaluated then.
float expandWithCofactors(const TMatrix &m, MinorGrid &minors);

} // namespace orvalen
