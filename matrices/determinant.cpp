// First-row cofactor expansion with every distinct minor evaluated once, in
// one table over the sets of kept columns (ARITHMETIC.md 1). The tables, which
// hold every cofactor's minors side by side with the determinant's own, are
// in cofactorlanes.h, and their vector arithmetic in lanes.h; this file holds
// the closed forms, the order of evaluation for matrices with infinities or
// NaNs, and the inverse's quotients of small orders.
#include "determinant.h"

#include "cofactorlanes.h"
#include "columnsets.h"
#include "extendedrounding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace orvalen {
namespace {

using namespace columnsets;

// The rule of Sarrus for minors of order three that keep the same three rows,
// one at a time, from the rows in place.
class SarrusRows {
public:
    // rows: 1-based and ascending.
    SarrusRows(const TMatrix &m, int row1, int row2, int row3)
        : rows{m.Data.rowData(row1), m.Data.rowData(row2), m.Data.rowData(row3)}
    {}

    // The fixed order of the six terms, in extended precision, rounded once
    // and checked.
    float minor(ColumnSet columns) const
    {
        std::array<std::size_t, 3> c{};
        for (std::size_t &column : c) {
            column = static_cast<std::size_t>(std::countr_zero(columns));
            columns &= columns - 1;
        }
        const auto element = [this, &c](std::size_t row, std::size_t col) { return rows[row][c[col]]; };
        return checkedStore(roundedSarrus(sarrusTermsOf(element)));
    }

private:
    std::array<const float *, 3> rows;
};

bool inUseFinite(const TMatrix &m, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!std::isfinite(m.Data(i, j)))
                return false;
    return true;
}

// With an infinity or NaN in the matrix, different minors fail with different
// errors (overflow or invalid operation), and the one raised is the first the
// recursion meets. So this evaluates in the recursion's order, one store at a
// time, still remembering each minor.
class InOrderExpansion {
public:
    InOrderExpansion(const TMatrix &matrix, int order)
        : m(matrix), n(order), lastRows(matrix, order - 2, order - 1, order)
    {}

    float of(ColumnSet set)
    {
        if (known[set])
            return table[placeOf(set)];
        const int size = std::popcount(set);
        float sum = 0.0f;
        if (size == 3) {
            sum = lastRows.minor(set);
        } else {
            bool negate = false;
            for (ColumnSet rest = set; rest != 0; rest &= rest - 1) {
                const int bit = std::countr_zero(rest);
                const float minor = of(set ^ (1u << bit));
                const float cofactor = negate ? -minor : minor;
                sum = checkedStore(roundedProductSum(cofactor, m.Data(n - size + 1, bit + 1), sum));
                negate = !negate;
            }
        }
        known[set] = true;
        table[placeOf(set)] = sum;
        return sum;
    }

private:
    const TMatrix &m;
    int n;
    SarrusRows lastRows;
    std::array<float, SetCount> table{};
    std::array<bool, SetCount> known{};
};

float closedForm(const TMatrix &m, int n)
{
    if (n == 1)
        return m.Data(1, 1);
    if (n == 2)
        return checkedStore(roundedDifferenceOfProducts(m.Data(1, 1), m.Data(2, 2), m.Data(1, 2), m.Data(2, 1)));
    return SarrusRows(m, 1, 2, 3).minor(firstColumns(3));
}

float withSign(float minor, long long row, long long col)
{
    return (row + col) % 2 == 0 ? minor : -minor;
}

bool hasElements(const TMatrix &m)
{
    return m.Rows == m.Cols && m.Rows > 0 && m.Rows <= MaxDim;
}

float determinantOf(const TMatrix &m)
{
    const int n = m.Rows;
    if (n <= 3)
        return closedForm(m, n);
    if (inUseFinite(m, n))
        return expandDeterminant(m);
    return InOrderExpansion(m, n).of(firstColumns(n));
}

// The cofactor of (row, col) of a matrix of order 2 or 3 from its elements
// in place, as Cofactor computes it from the copy without that row and
// column: the one element left, or the closed form of order two.
float smallCofactor(const TMatrix &m, int row, int col)
{
    const auto other = [](int index, int skip) { return index < skip ? index : index + 1; };
    if (m.Rows == 2)
        return withSign(m.Data(other(1, row), other(1, col)), row, col);
    const int r1 = other(1, row), r2 = other(2, row);
    const int c1 = other(1, col), c2 = other(2, col);
    const float minor
        = checkedStore(roundedDifferenceOfProducts(m.Data(r1, c1), m.Data(r2, c2), m.Data(r1, c2), m.Data(r2, c1)));
    return withSign(minor, row, col);
}

// The adjugate through single cofactors, each its own determinant: for the
// small orders, and for matrices with infinities or NaNs (whose
// determinants raise their errors before this is reached).
void divideCofactors(const TMatrix &m, float d, TMatrix &result)
{
    const int n = m.Rows;
    // The adjugate of [[a]] would hold the determinant of the empty matrix,
    // 0; the inverse of [[a]] is [[1/a]].
    if (n == 1) {
        result.Data(1, 1) = checkedStore(roundedQuotient(1.0f, d));
        return;
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const float cofactor = n <= 3 ? smallCofactor(m, j, i) : Cofactor(m, j, i);
            result.Data(i, j) = checkedStore(roundedQuotient(cofactor, d));
        }
}

} // namespace

float Determinant(TMatrix m)
{
    // Beyond the store there are no elements to expand.
    if (!hasElements(m))
        return 0.0f;
    return determinantOf(m);
}

float Minor(TMatrix m, std::int32_t row, std::int32_t col)
{
    const int n = m.Rows;
    if (m.Rows != m.Cols || n < 2 || n > MaxDim)
        return 0.0f;
    // An index past the last row or column takes away the last one, as
    // copying the rest into the smaller matrix would; one before the first
    // takes away the first, instead of writing outside the store.
    row = std::clamp(row, 1, n);
    col = std::clamp(col, 1, n);
    TMatrix s = CreateMatrix(n - 1, n - 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != row && j != col)
                s.Data(i < row ? i : i - 1, j < col ? j : j - 1) = m.Data(i, j);
    return Determinant(s);
}

float Cofactor(TMatrix m, std::int32_t row, std::int32_t col)
{
    return withSign(Minor(m, row, col), row, col);
}

Inversion InvertMatrix(TMatrix m)
{
    Inversion inversion{0.0f, CreateMatrix(m.Rows, m.Cols)};
    if (!hasElements(m))
        return inversion;
    const int n = m.Rows;
    TMatrix &result = inversion.Inverse;
    if (n <= 3 || !inUseFinite(m, n)) {
        inversion.Determinant = determinantOf(m);
        if (inversion.Determinant != 0.0f)
            divideCofactors(m, inversion.Determinant, result);
        return inversion;
    }

    inversion.Determinant = invertWithCofactors(m, result);
    return inversion;
}

TMatrix InverseMatrix(TMatrix m)
{
    return InvertMatrix(m).Inverse;
}

} // namespace orvalen
