#include "exact.h"

#include "fractionfree.h"
#include "modularrank.h"
#include "nearestsingle.h"
#include "numbertext.h"
#include "shapes.h"

#include <algorithm>

namespace orvalen {

namespace {

// A GMP integer living for one scope.
struct Integer {
    mpz_t value;
    Integer() { mpz_init(value); }
    ~Integer() { mpz_clear(value); }
    Integer(const Integer &) = delete;
    Integer &operator=(const Integer &) = delete;
};

} // namespace

SingularSystemError::SingularSystemError(std::int32_t rank)
    : std::runtime_error("the matrix is singular (its rank is " + formatInteger(rank)
                         + "), the system has no single solution"),
      matrixRank(rank)
{}

std::int32_t Rank(TMatrix m)
{
    if (!fitsStore(m))
        return 0;
    // A full rank modulo a prime is the rank (it is never more than it); a
    // lower one may be the prime's doing, so the exact elimination decides.
    const std::int32_t full = std::min(m.Rows, m.Cols);
    if (rankModuloPrime(m) == full)
        return full;
    IntegerRows rows(m);
    Integer lastPivot;
    return eliminate(rows, rows.cols(), Reach::BelowPivots, lastPivot.value).rank;
}

TMatrix ReducedRowEchelon(TMatrix m)
{
    TMatrix result = CreateMatrix(m.Rows, m.Cols);
    if (!fitsStore(m))
        return result;
    // A regular square matrix reduces to the identity.
    if (isSquare(m) && rankModuloPrime(m) == m.Rows)
        return IdentityMatrix(m.Rows);
    IntegerRows rows(m);
    Integer lastPivot;
    const Elimination done = eliminate(rows, rows.cols(), Reach::AllRows, lastPivot.value);
    for (int i = 0; i < done.rank; ++i)
        for (int j = 0; j < m.Cols; ++j)
            result.Data(i + 1, j + 1) = nearestSingle(rows.at(i, j), lastPivot.value);
    return result;
}

TMatrix Solve(TMatrix a, TMatrix b)
{
    TMatrix result = CreateMatrix(a.Cols, b.Cols);
    if (!isSquare(a) || a.Rows != b.Rows || !fitsStore(a) || !fitsStore(b))
        return result;
    IntegerRows system(a, &b);
    Integer lastPivot;
    // Below the pivots and then back: about half the work of reducing a to
    // lastPivot * I, with shorter numbers.
    const Elimination done = eliminate(system, a.Cols, Reach::BelowPivots, lastPivot.value);
    if (done.rank < a.Rows)
        throw SingularSystemError(done.rank);
    substituteBack(system, lastPivot.value);
    for (int i = 0; i < a.Rows; ++i)
        for (int j = 0; j < b.Cols; ++j)
            result.Data(i + 1, j + 1) = nearestSingle(system.at(i, a.Cols + j), lastPivot.value);
    return result;
}

} // namespace orvalen
