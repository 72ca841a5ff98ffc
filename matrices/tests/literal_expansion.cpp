// First-row Laplace expansion down to the closed forms of order three, with a
// by-value copy at every level and no memory between calls.
#include "literal_expansion.h"

#include "floaterrors.h"
#include "softextended.h"

#include <cfloat>
#include <cmath>

namespace orvalen::literal {

namespace {

// The x87 itself where long double is its format; elsewhere its model in
// software, so that the oracle means the same on every processor.
#if LDBL_MANT_DIG == 64
using Extended = long double;

Extended widen(float value)
{
    return value;
}

// On the x87 itself, storeSingle does the narrowing to single that the software branch spells out
// by hand.
float store(Extended value)
{
    return storeSingle(value);
}
#else
using Extended = SoftExtended;

Extended widen(float value)
{
    return SoftExtended::fromFloat(value);
}

// The NaN test comes first because a NaN would pass the infinity test below and be returned as a
// result. Testing the narrowed value catches both an infinite input and a finite one that rounds
// to 2^128 or more.
float store(const Extended &value)
{
    if (value.isNaN())
        throw FloatInvalidOperationError();
    const float stored = value.toSingle();
    if (std::isinf(stored))
        throw FloatOverflowError();
    return stored;
}
#endif

// A zero divisor of either sign is caught before dividing; SoftExtended would otherwise yield an
// infinity or NaN, which store reports as overflow or invalid instead.
Extended quotient(float dividend, float divisor)
{
    if (divisor == 0.0f)
        throw FloatDivisionByZeroError();
    return widen(dividend) / widen(divisor);
}

} // namespace

// A matrix that is not square gives 0. Orders two and three round to single once, at the end;
// higher orders recurse through Cofactor and Minor, so order 5 evaluates 5 * 4 = 20 closed forms
// of order three.
float Determinant(TMatrix m)
{
    if (m.Rows != m.Cols)
        return 0.0f;
    const int n = m.Rows;
    const auto a = [&m](int i, int j) { return widen(m.Data(i, j)); };
    if (n == 1)
        return m.Data(1, 1);
    if (n == 2)
        return store(a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1));
    if (n == 3) {
        // Each operation rounds to extended, so reordering or regrouping these terms can change
        // the last bit.
        Extended sum = (a(1, 1) * a(2, 2)) * a(3, 3);
        sum = sum + (a(1, 2) * a(2, 3)) * a(3, 1);
        sum = sum + (a(1, 3) * a(2, 1)) * a(3, 2);
        sum = sum - (a(1, 1) * a(2, 3)) * a(3, 2);
        sum = sum - (a(1, 2) * a(2, 1)) * a(3, 3);
        sum = sum - (a(1, 3) * a(3, 1)) * a(2, 2);
        return store(sum);
    }
    float sum = 0.0f;
    // The sum is narrowed to single after each column, so a partial sum can overflow even when the
    // total would fit. Zero elements are not skipped: their cofactors can still raise.
    for (int j = 1; j <= n; ++j)
        sum = store(widen(Cofactor(m, 1, j)) * a(1, j) + widen(sum));
    return sum;
}

// row and col count from 1 and must lie inside m, or nothing is skipped and the writes run past s.
// Removing row 2 of three keeps row 1 and moves row 3 to row 2.
float Minor(TMatrix m, std::int32_t row, std::int32_t col)
{
    TMatrix s = CreateMatrix(m.Rows - 1, m.Cols - 1);
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Cols; ++j)
            if (i != row && j != col)
                s.Data(i < row ? i : i - 1, j < col ? j : j - 1) = m.Data(i, j);
    return Determinant(s);
}

float Cofactor(TMatrix m, std::int32_t row, std::int32_t col)
{
    const float minor = Minor(m, row, col);
    return (row + col) % 2 == 0 ? minor : -minor;
}

TMatrix InverseMatrix(TMatrix m)
{
    TMatrix result = CreateMatrix(m.Rows, m.Cols);
    // The test is on the determinant rounded to single, and it keeps the divisor d below nonzero.
    if (m.Rows != m.Cols || Determinant(m) == 0.0f)
        return result;
    const float d = Determinant(m);
    // The adjugate of [[a]] would hold the determinant of the empty matrix, 0;
    // the inverse of [[a]] is [[1/a]].
    if (m.Rows == 1) {
        result.Data(1, 1) = store(quotient(1.0f, d));
        return result;
    }
    // The indices are swapped to transpose the cofactors: for [[1, 2], [3, 4]], d is -2 and
    // element (1, 2) is Cofactor(2, 1) / d = -2 / -2 = 1.
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Rows; ++j)
            result.Data(i, j) = store(quotient(Cofactor(m, j, i), d));
    return result;
}

TMatrix AddMatrices(TMatrix a, TMatrix b)
{
    TMatrix result = CreateMatrix(a.Rows, a.Cols);
    if (a.Rows == b.Rows && a.Cols == b.Cols)
        for (int i = 1; i <= a.Rows; ++i)
            for (int j = 1; j <= a.Cols; ++j)
                result.Data(i, j) = storeSingle(static_cast<long double>(a.Data(i, j)) + b.Data(i, j));
    return result;
}

TMatrix SubMatrices(TMatrix a, TMatrix b)
{
    TMatrix result = CreateMatrix(a.Rows, a.Cols);
    if (a.Rows == b.Rows && a.Cols == b.Cols)
        for (int i = 1; i <= a.Rows; ++i)
            for (int j = 1; j <= a.Cols; ++j)
                result.Data(i, j) = storeSingle(static_cast<long double>(a.Data(i, j)) - b.Data(i, j));
    return result;
}

TMatrix MulMatrices(TMatrix a, TMatrix b)
{
    TMatrix result = CreateMatrix(a.Rows, b.Cols);
    // Each element of result is its own running sum, so it must start at zero. Adding 16777216, 1
    // and 1 this way stays at 16777216, where a single final rounding would give 16777218.
    if (a.Cols == b.Rows)
        for (int i = 1; i <= a.Rows; ++i)
            for (int j = 1; j <= b.Cols; ++j)
                for (int k = 1; k <= a.Cols; ++k)
                    result.Data(i, j)
                        = storeSingle(static_cast<long double>(a.Data(i, k)) * b.Data(k, j) + result.Data(i, j));
    return result;
}

} // namespace orvalen::literal
