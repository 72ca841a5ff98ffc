/*
 * Sets one flag for each group of commands by testing shapes, and keeps nothing between calls.
 */
#include "commandavailability.h"

#include "shapes.h"

namespace orvalen {

CommandAvailability commandAvailability(const TMatrix &a, const TMatrix &b, const TMatrix &c)
{
    CommandAvailability available;
    available.addSubtract = sameShape(a, b);
    available.multiply = chainable(a, b);
    available.squareA = isSquare(a);
    available.squareB = isSquare(b);
    available.copyResult = c.Rows > 0;
    // A 3 by 3 A goes with a 3 by 1 B.
    available.solve = isSquare(a) && a.Rows == b.Rows;
    return available;
}

} // namespace orvalen
