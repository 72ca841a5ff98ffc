#pragma once
// The nearest single to an exact quotient of two integers.

#include <gmp.h>

namespace orvalen {

// numerator / denominator rounded once to the nearest single, ties to even,
// with subnormals below the normal range; FloatOverflowError when that
// rounding leaves the single range. The denominator must not be 0.
float nearestSingle(const mpz_t numerator, const mpz_t denominator);

} // namespace orvalen
