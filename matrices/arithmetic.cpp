/*
 * Does matrix arithmetic on operands passed by value, with indexes from 1. Each function creates
 * the result first and returns it untouched if the shapes don't fit. Sums, differences and
 * products pass through a rounding helper and checkedStore at each step; the transpose just copies
 * elements.
 */
#include "arithmetic.h"

#include "extendedrounding.h"

namespace orvalen {

namespace {

bool sameSize(const TMatrix &a, const TMatrix &b)
{
    return a.Rows == b.Rows && a.Cols == b.Cols;
}

template <typename Combine>
TMatrix elementwise(const TMatrix &a, const TMatrix &b, Combine combine)
{
    TMatrix result = CreateMatrix(a.Rows, a.Cols);
    if (!sameSize(a, b) || !fitsStore(a))
        return result;
    for (int i = 1; i <= a.Rows; ++i)
        for (int j = 1; j <= a.Cols; ++j)
            result.Data(i, j) = checkedStore(combine(a.Data(i, j), b.Data(i, j)));
    return result;
}

} // namespace

TMatrix AddMatrices(TMatrix a, TMatrix b)
{
    return elementwise(a, b, roundedSum);
}

TMatrix SubMatrices(TMatrix a, TMatrix b)
{
    return elementwise(a, b, roundedDifference);
}

TMatrix MulMatrices(TMatrix a, TMatrix b)
{
    // A 2 by 3 times a 3 by 4 matrix gives 2 by 4; the same rule sets the size asked for when
    // a.Cols and b.Rows differ.
    TMatrix result = CreateMatrix(a.Rows, b.Cols);
    if (a.Cols != b.Rows || !fitsStore(a) || !fitsStore(b))
        return result;
    for (int i = 1; i <= a.Rows; ++i)
        for (int j = 1; j <= b.Cols; ++j) {
            // The running sum lives in the result element, so it is rounded to
            // single after every step: [2^24, 1, 1] . [1, 1, 1] stays 2^24.
            float &sum = result.Data(i, j);
            for (int k = 1; k <= a.Cols; ++k)
                sum = checkedStore(roundedProductSum(a.Data(i, k), b.Data(k, j), sum));
        }
    return result;
}

TMatrix TransposeMatrix(TMatrix m)
{
    TMatrix result = CreateMatrix(m.Cols, m.Rows);
    // Just square matrices are transposed: a 2 by 3 gives a 3 by 2 left as created.
    if (m.Rows != m.Cols || !fitsStore(m))
        return result;
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Rows; ++j)
            result.Data(i, j) = m.Data(j, i);
    return result;
}

} // namespace orvalen
