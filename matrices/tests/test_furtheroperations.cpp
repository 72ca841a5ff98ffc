// Scalar multiples, traces, powers and adjugates, with their rounding and errors.

#include "arithmetic.h"
#include "determinant.h"
#include "floaterrors.h"
#include "furtheroperations.h"

#include "matrixbits.h"
#include "matrixof.h"

#include <gtest/gtest.h>

using namespace orvalen;

TEST(ScaleMatrix, EveryElementIsTheRoundedProduct)
{
    // 3 (1 + 2^-23) = 3 + 1.5 steps of 2^-22: a tie, to the even 3 + 2^-21.
    const float justAboveOne = 1 + 0x1p-23f;
    EXPECT_TRUE(
        sameBits(ScaleMatrix(3, matrixOf({{justAboveOne, -2}, {0.5f, 0}})), matrixOf({{3 + 0x1p-21f, -6}, {1.5f, 0}})));
    // A zero of either sign keeps the product's sign, as the x87 gives it.
    EXPECT_TRUE(sameBits(ScaleMatrix(-0.0f, matrixOf({{1, -2}})), matrixOf({{-0.0f, 0.0f}})));
    EXPECT_TRUE(sameBits(ScaleMatrix(0.0f, matrixOf({{1, -2}})), matrixOf({{0.0f, -0.0f}})));
    EXPECT_THROW(ScaleMatrix(2, matrixOf({{1, 3e38f}})), FloatOverflowError);
}

TEST(ScaleMatrix, ElementsOutsideTheInUseAreaAreCleared)
{
    TMatrix m = matrixOf({{1, 2}, {3, 4}});
    m.Rows = 1;
    const TMatrix scaled = ScaleMatrix(2, m);
    EXPECT_EQ(scaled.Rows, 1);
    EXPECT_EQ(scaled.Data(1, 2), 4.0f);
    EXPECT_EQ(scaled.Data(2, 1), 0.0f);
}

TEST(Trace, RunningSumRoundedAtEveryStep)
{
    // Each one added to 2^24 is lost to the tie rule, as in the product.
    EXPECT_EQ(Trace(matrixOf({{0x1p24f, 5, 5}, {5, 1, 5}, {5, 5, 1}})), 0x1p24f);
    EXPECT_EQ(Trace(matrixOf({{1, 2}, {3, 4}})), 5.0f);
    EXPECT_EQ(Trace(matrixOf({{1, 2, 3}})), 0.0f);
    EXPECT_EQ(Trace(CreateMatrix(0, 0)), 0.0f);
    EXPECT_THROW(Trace(matrixOf({{3e38f, 0}, {0, 3e38f}})), FloatOverflowError);
}

TEST(MatrixPower, PositivePowersMultiplyLeftToRight)
{
    const TMatrix m = matrixOf({{0.1f, 1.3f, -2}, {0.7f, 1e-3f, 5}, {3, 0.3f, 1}});
    EXPECT_TRUE(sameBits(MatrixPower(m, 1), m));
    EXPECT_TRUE(sameBits(MatrixPower(m, 3), MulMatrices(MulMatrices(m, m), m)));
    EXPECT_TRUE(sameBits(MatrixPower(m, 0), IdentityMatrix(3)));
    EXPECT_THROW(MatrixPower(matrixOf({{2}}), 200), FloatOverflowError);
    EXPECT_EQ(MatrixPower(matrixOf({{1, 1}, {0, 1}}), 1000), matrixOf({{1, 1000}, {0, 1}}));
}

TEST(MatrixPower, NegativePowersUseTheInverseCommandsInverse)
{
    const TMatrix m = matrixOf({{4, 7}, {2, 6}});
    const TMatrix inverse = InverseMatrix(m);
    EXPECT_TRUE(sameBits(MatrixPower(m, -1), inverse));
    EXPECT_TRUE(sameBits(MatrixPower(m, -2), MulMatrices(inverse, inverse)));
    EXPECT_THROW(MatrixPower(matrixOf({{1, 2}, {2, 4}}), -1), SingularMatrixError);
    // The singular test is the Inverse command's, by its determinant only.
    EXPECT_NO_THROW(MatrixPower(matrixOf({{1, 2}, {2, 4}}), 0));
}

TEST(MatrixPower, PowersBeyondTheRangeAndWrongShapes)
{
    EXPECT_THROW(MatrixPower(matrixOf({{1}}), 1001), std::out_of_range);
    EXPECT_THROW(MatrixPower(matrixOf({{1}}), -1001), std::out_of_range);
    EXPECT_EQ(MatrixPower(matrixOf({{1, 2, 3}}), 2), CreateMatrix(1, 3));
}

TEST(Adjugate, TransposedCofactors)
{
    EXPECT_EQ(Adjugate(matrixOf({{1, 2}, {3, 4}})), matrixOf({{4, -2}, {-3, 1}}));
    EXPECT_EQ(Adjugate(matrixOf({{7}})), matrixOf({{1}}));
    // adj(m) m = det(m) I for an integer matrix, where nothing rounds.
    const TMatrix m = matrixOf({{2, -1, 0, 3}, {1, 4, 2, 0}, {0, 5, -2, 1}, {3, 0, 1, 1}});
    const float det = Determinant(m);
    TMatrix expected = CreateMatrix(4, 4);
    for (int i = 1; i <= 4; ++i)
        expected.Data(i, i) = det;
    EXPECT_EQ(MulMatrices(Adjugate(m), m), expected);
    EXPECT_EQ(Adjugate(matrixOf({{1, 2, 3}, {4, 5, 6}})), CreateMatrix(2, 3));
}
