#pragma once
// Rank, reduced row echelon form and the solution of A X = B, computed
// exactly: the stored singles are taken as the rationals they are, nothing
// is rounded on the way, and each result element is rounded once to the
// nearest single (ties to even, subnormals; FloatOverflowError where the
// exact value lies beyond the single range).

#include "tmatrix.h"

#include <cstdint>
#include <stdexcept>

namespace orvalen {

// Solve's coefficient matrix has no inverse; the rank says how far it is
// from having one.
class SingularSystemError : public std::runtime_error {
public:
    explicit SingularSystemError(std::int32_t rank);
    std::int32_t rank() const { return matrixRank; }

private:
    std::int32_t matrixRank;
};

// The exact rank of a matrix of any shape within the store, with no tolerance.
std::int32_t Rank(TMatrix m);
// The exact reduced row echelon form, of m's size.
TMatrix ReducedRowEchelon(TMatrix m);
// The X with a X = b exactly, a.Cols x b.Cols; a must be square and b have
// a's row count (otherwise the zero matrix of that size). An exactly
// singular a raises SingularSystemError, whatever its determinant shows.
TMatrix Solve(TMatrix a, TMatrix b);

} // namespace orvalen
