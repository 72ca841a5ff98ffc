/*
 * Builds zero-filled matrices and identities.
 */
#include "tmatrix.h"

namespace orvalen {

TMatrix CreateMatrix(std::int32_t rows, std::int32_t cols)
{
    TMatrix m;
    m.Rows = rows;
    m.Cols = cols;
    return m;
}

TMatrix IdentityMatrix(std::int32_t n)
{
    TMatrix m = CreateMatrix(n, n);
    // An oversized n would index past the store below; n = 0 passes and sets nothing.
    if (!fitsStore(m))
        return m;
    for (int i = 1; i <= n; ++i)
        m.Data(i, i) = 1.0f;
    return m;
}

} // namespace orvalen
