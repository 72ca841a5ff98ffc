#include "furtheroperations.h"

#include "arithmetic.h"
#include "determinant.h"
#include "extendedrounding.h"
#include "shapes.h"

namespace orvalen {

TMatrix ScaleMatrix(float k, TMatrix m)
{
    TMatrix result = CreateMatrix(m.Rows, m.Cols);
    if (!fitsStore(m))
        return result;
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Cols; ++j)
            // A product of two singles is exact in double as in extended, so
            // one rounding gives single(k * a) in every build, -0 included.
            result.Data(i, j) = checkedStore(static_cast<float>(static_cast<double>(k) * m.Data(i, j)));
    return result;
}

float Trace(TMatrix m)
{
    float sum = 0.0f;
    if (!isSquare(m) || !fitsStore(m))
        return sum;
    // Rounded at every step, as the product's running sum is.
    for (int i = 1; i <= m.Rows; ++i)
        sum = checkedStore(roundedSum(m.Data(i, i), sum));
    return sum;
}

TMatrix MatrixPower(TMatrix m, std::int32_t n)
{
    if (n < -MaxPower || n > MaxPower)
        throw std::out_of_range("the power must be a whole number from -1000 to 1000");
    if (!isSquare(m) || !fitsStore(m))
        return CreateMatrix(m.Rows, m.Cols);
    if (n == 0)
        return IdentityMatrix(m.Rows);
    TMatrix base = m;
    if (n < 0) {
        const Inversion inversion = InvertMatrix(m);
        if (inversion.Determinant == 0.0f)
            throw SingularMatrixError();
        base = inversion.Inverse;
        n = -n;
    }
    TMatrix power = base;
    for (std::int32_t step = 1; step < n; ++step)
        power = MulMatrices(power, base);
    return power;
}

TMatrix Adjugate(TMatrix m)
{
    TMatrix result = CreateMatrix(m.Rows, m.Cols);
    if (!isSquare(m) || !fitsStore(m))
        return result;
    // The cofactor of an order-1 matrix is the determinant of the empty
    // matrix, 0 by the expansion's rule, but the adjugate of [[a]] is [[1]].
    if (m.Rows == 1) {
        result.Data(1, 1) = 1.0f;
        return result;
    }
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Rows; ++j)
            result.Data(i, j) = Cofactor(m, j, i);
    return result;
}

} // namespace orvalen
