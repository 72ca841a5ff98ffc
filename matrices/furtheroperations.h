#pragma once
// Scalar multiples, traces, powers and adjugates, in the library's own
// arithmetic: extended evaluation, single on every store, FloatOverflowError
// for a value beyond the single range. A matrix of the wrong shape gives the
// zero matrix of its own size (a trace of 0), as the other operations do.

#include "tmatrix.h"

#include <cstdint>
#include <stdexcept>

namespace orvalen {

// A negative power of a matrix whose inverse the Inverse command refuses.
class SingularMatrixError : public std::runtime_error {
public:
    SingularMatrixError() : std::runtime_error("the matrix is singular, its inverse cannot be computed") {}
};

// The powers MatrixPower takes.
inline constexpr std::int32_t MaxPower = 1000;

// Every in-use element single(k * a_ij).
TMatrix ScaleMatrix(float k, TMatrix m);
// single(a_ii + sum) over the diagonal in increasing order, from 0.
float Trace(TMatrix m);
// n >= 1: m multiplied by itself n - 1 times, left to right, each product
// rounded as MulMatrices rounds it; n = 0: the identity; n < 0: the same
// with the inverse that the Inverse command computes, or SingularMatrixError
// where that command would refuse. std::out_of_range beyond +-MaxPower.
TMatrix MatrixPower(TMatrix m, std::int32_t n);
// result[i, j] = Cofactor(m, j, i), the cofactors the inverse divides;
// [[1]] for order 1.
TMatrix Adjugate(TMatrix m);

} // namespace orvalen
