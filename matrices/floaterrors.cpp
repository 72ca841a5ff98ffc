/*
 * Narrows extended values to single, throwing rather than returning NaN or infinity.
 */
#include "floaterrors.h"

#include <cmath>

namespace orvalen {

float storeSingle(long double value)
{
    if (std::isnan(value))
        throw FloatInvalidOperationError();
    const float stored = static_cast<float>(value);
    // An argument already infinite also ends here.
    if (std::isinf(stored))
        throw FloatOverflowError();
    return stored;
}

} // namespace orvalen
