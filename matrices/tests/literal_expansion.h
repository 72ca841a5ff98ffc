#pragma once
// The cofactor expansion written out plainly: every minor is a fresh copy of
// the matrix and is evaluated again wherever it is met. Slow (factorial in the
// order) but obviously right; the fast library functions are checked against it.

#include "tmatrix.h"

namespace orvalen::literal {

float Determinant(TMatrix m);
float Minor(TMatrix m, std::int32_t row, std::int32_t col);
float Cofactor(TMatrix m, std::int32_t row, std::int32_t col);
TMatrix InverseMatrix(TMatrix m);

// The elementwise sum and difference and the product as the calculator
// defines them: each element rounded to single on store, the product's
// running sum after every step.
TMatrix AddMatrices(TMatrix a, TMatrix b);
TMatrix SubMatrices(TMatrix a, TMatrix b);
TMatrix MulMatrices(TMatrix a, TMatrix b);

} // namespace orvalen::literal
