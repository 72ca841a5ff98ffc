/*
 * Derives from the matrices' dimensions alone which commands can run: a 2x3 A and a 3x4 B multiply
 * but do not add.
 */
#include "commandavailability.h"

namespace orvalen {

CommandAvailability commandAvailability(const TMatrix &a, const TMatrix &b, const TMatrix &c)
{
    CommandAvailability available;
    available.addSubtract = a.Rows == b.Rows && a.Cols == b.Cols;
    available.multiply = a.Cols == b.Rows;
    available.squareA = a.Rows == a.Cols;
    available.squareB = b.Rows == b.Cols;
    available.copyResult = c.Rows > 0;
    return available;
}

} // namespace orvalen
