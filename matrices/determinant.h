#pragma once
// Determinants, minors, cofactors and the inverse by cofactor expansion.
// Results are bit for bit those of the plain recursive expansion along the
// first row (closed forms up to order three); each distinct minor is only
// computed once.

#include "tmatrix.h"

namespace orvalen {

// 0 for a non-square or empty matrix.
float Determinant(TMatrix m);
// Determinant of m without row `row` and column `col` (both from 1).
float Minor(TMatrix m, std::int32_t row, std::int32_t col);
// Minor, negated when row + col is odd.
float Cofactor(TMatrix m, std::int32_t row, std::int32_t col);
// Adjugate divided by the determinant; the zero matrix of m's size when m is
// not square or its determinant is 0.
TMatrix InverseMatrix(TMatrix m);

// What the Inverse command needs, from one expansion: the determinant of m
// and, when it is not 0, the inverse; the same bits and errors as
// Determinant(m) followed by InverseMatrix(m).
struct Inversion {
    float Determinant = 0.0f;
    TMatrix Inverse;
};
Inversion InvertMatrix(TMatrix m);

} // namespace orvalen
