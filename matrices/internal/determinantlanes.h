#pragma once
// Private to the expansion: the determinant alone, for orders 4 to 10.
//
// Its minors of order k keep the last k rows and some k columns. A table row
// of lanes holds the minors of one set H of high columns with each set of j
// of the four low columns (classlanes.h). A minor's term for a high column
// takes the minor without it, lane for lane a row of the order below; the
// term for a low column takes a lane of the row below without that column,
// put into place as the kernels read it or between the orders. So each
// order's rows are evaluated a vector of lanes at a time, with the same
// roundings as one minor at a time.

#include "tmatrix.h"

#include <optional>

namespace orvalen {

// The determinant of an n x n matrix, 4 <= n <= 10, with every store checked
// as the expansion checks it; none when an element is infinite or NaN.
std::optional<float> expandDeterminant(const TMatrix &m);

} // namespace orvalen
