#pragma once
// Private to the expansion: the determinant, alone or with all its cofactors
// in one pass, for finite elements and orders 4 to 10. The minors of one
// order for every left-out row j are one table with a lane per j, lane j of
// an order made from lane j of the order below alone (ARITHMETIC.md 1).

#include "tmatrix.h"

namespace orvalen {

// The determinant of a finite n x n matrix, 4 <= n <= 10, with every store
// checked as the expansion checks it, from its own lanes alone.
float expandDeterminant(const TMatrix &m);

// The same determinant and, when it is nonzero, also the inverse
// into `inverse`, each element its cofactor over the determinant rounded
// once to a single, raising FloatOverflowError if the store of a cofactor or
// of a quotient overflows; when it is zero `inverse` is left alone and
// nothing more is raised, as the cofactors are never evaluated then.
float invertWithCofactors(const TMatrix &m, TMatrix &inverse);

} // namespace orvalen
