#pragma once
// Private to the expansion: the determinant alone, for finite elements and
// orders 4 to 10.
//
// Its minors of order k keep the last k rows and some k columns. A set of
// columns is a shape, the set moved down to start at column 0, shifted by its
// first column; the sets of one shape side by side, shift by shift, are a
// table row of lanes. A minor's term for its t-th column takes the smaller
// minor without that column, whose shape is the same for every shift and
// whose shift is the same plus a constant: lane for lane, a row of the order
// below. So each order's rows are evaluated a vector of shifts at a time, with
// the same roundings as one minor at a time.

#include "tmatrix.h"

namespace orvalen {

// The determinant of a finite n x n matrix, 4 <= n <= 10, with every store
// checked as the expansion checks it.
float expandDeterminant(const TMatrix &m);

} // namespace orvalen
