#pragma once
// The rank of a matrix's image modulo a prime: never more than its rank over
// the rationals, so when it is already full it proves the exact rank without
// the elimination over big integers.

#include "tmatrix.h"

#include <cstdint>

namespace orvalen {

// The rank of m's in-use elements read modulo the prime 2^61 - 1.
std::int32_t rankModuloPrime(const TMatrix &m);

} // namespace orvalen
