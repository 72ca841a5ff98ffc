// Sums, differences, products and transposes, with their rounding and errors.

#include "arithmetic.h"
#include "floaterrors.h"

#include "matrixbits.h"
#include "matrixof.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace orvalen;

namespace {

// Scans the whole MaxDim x MaxDim store, since an operation that leaves values outside Rows x Cols
// would pass a test of the in-use area alone. A -0.0 there counts as zero, a NaN does not.
bool zeroOutside(const TMatrix &m)
{
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            if ((i > m.Rows || j > m.Cols) && m.Data(i, j) != 0.0f)
                return false;
    return true;
}

// Rests on CreateMatrix giving zeros, and takes the size from m itself, so the tests check Rows
// and Cols separately.
bool allZero(const TMatrix &m)
{
    return m == CreateMatrix(m.Rows, m.Cols);
}

} // namespace

TEST(CreateAndIdentity, IdentityHasOnesExactlyOnTheDiagonal)
{
    const TMatrix identity = IdentityMatrix(3);
    EXPECT_EQ(identity.Rows, 3);
    EXPECT_EQ(identity.Cols, 3);
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            EXPECT_EQ(identity.Data(i, j), (i == j && i <= 3) ? 1.0f : 0.0f) << i << "," << j;
    // Orders of zero and below are kept as given and not clamped: -2 yields a -2 x -2 matrix, with
    // no error.
    EXPECT_EQ(IdentityMatrix(0), CreateMatrix(0, 0));
    EXPECT_EQ(IdentityMatrix(-2), CreateMatrix(-2, -2));
}

TEST(ElementwiseArithmetic, SumAndDifferenceOfEqualSizes)
{
    const TMatrix a = matrixOf({{1, 2, 3}, {4, 5, 6}});
    const TMatrix b = matrixOf({{0.5f, -2, 10}, {1e-3f, 0, -6}});
    EXPECT_EQ(AddMatrices(a, b), matrixOf({{1.5f, 0, 13}, {4.001f, 5, 0}}));
    EXPECT_EQ(SubMatrices(a, b), matrixOf({{0.5f, 4, -7}, {3.999f, 5, 12}}));
}

TEST(ElementwiseArithmetic, MismatchedSizesGiveZerosOfTheFirstSize)
{
    const TMatrix a = matrixOf({{1, 2, 3}, {4, 5, 6}});
    const TMatrix b = matrixOf({{1, 2}, {3, 4}, {5, 6}});
    for (const TMatrix &result : {AddMatrices(a, b), SubMatrices(a, b)}) {
        EXPECT_EQ(result.Rows, 2);
        EXPECT_EQ(result.Cols, 3);
        EXPECT_TRUE(allZero(result));
    }
}

TEST(ElementwiseArithmetic, OverflowRaisesAndSubnormalsSurvive)
{
    const TMatrix big = matrixOf({{3.0e38f}});
    // 6e38 passes the largest single, about 3.4e38; the difference below gets there by taking away
    // a negative.
    EXPECT_THROW(AddMatrices(big, big), FloatOverflowError);
    EXPECT_THROW(SubMatrices(big, matrixOf({{-3.0e38f}})), FloatOverflowError);

    const float tiny = 1.0e-45f; // the smallest subnormal
    const TMatrix sum = AddMatrices(matrixOf({{tiny}}), matrixOf({{tiny}}));
    // Twice the smallest subnormal is exact, so a result of 0 would mean that subnormals are
    // flushed.
    EXPECT_EQ(sum.Data(1, 1), 2 * tiny);
}

TEST(ElementwiseArithmetic, ElementsOutsideTheInUseAreaAreIgnoredAndCleared)
{
    TMatrix a = matrixOf({{1, 2}, {3, 4}});
    // Adding the whole store would leave 198 at (7, 7) of the sum.
    a.Data(7, 7) = 99;
    const TMatrix sum = AddMatrices(a, a);
    EXPECT_TRUE(zeroOutside(sum));
    EXPECT_EQ(sum.Data(2, 2), 8);
}

TEST(Product, RoundsTheRunningSumAfterEveryStep)
{
    const float twoTo24 = 16777216.0f;
    const TMatrix row = matrixOf({{twoTo24, 1, 1}});
    const TMatrix ones = matrixOf({{1}, {1}, {1}});
    // 2^24 + 1 lies midway between the singles 2^24 and 2^24 + 2 and goes to the even one, 2^24;
    // the third term meets the same tie, so both ones vanish.
    const TMatrix product = MulMatrices(row, ones);
    ASSERT_EQ(product.Rows, 1);
    ASSERT_EQ(product.Cols, 1);
    // Rounding once at the end would give 2^24 + 2.
    EXPECT_EQ(product.Data(1, 1), twoTo24);
}

TEST(Product, ShapesAndMismatch)
{
    const TMatrix a = matrixOf({{1, 2, 3}, {4, 5, 6}});
    TMatrix b = CreateMatrix(3, 4);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            b.Data(i, j) = static_cast<float>(i * j);
    // Column j of b is j times (1, 2, 3), so the rows of the product are j * (1 + 4 + 9) = 14j and
    // j * (4 + 10 + 18) = 32j.
    const TMatrix product = MulMatrices(a, b);
    EXPECT_EQ(product, matrixOf({{14, 28, 42, 56}, {32, 64, 96, 128}}));
    EXPECT_TRUE(zeroOutside(product));

    const TMatrix mismatched = MulMatrices(a, a);
    EXPECT_EQ(mismatched.Rows, 2);
    EXPECT_EQ(mismatched.Cols, 3);
    EXPECT_TRUE(allZero(mismatched));
}

TEST(Product, OverflowRaisesIncludingInTheSum)
{
    EXPECT_THROW(MulMatrices(matrixOf({{3.0e38f, 3.0e38f}}), matrixOf({{2}, {1}})), FloatOverflowError);
    // Each product fits, only the accumulated sum leaves the range.
    EXPECT_THROW(MulMatrices(matrixOf({{2.0e38f, 2.0e38f}}), matrixOf({{1}, {1}})), FloatOverflowError);
    // A product beyond the single range that the running sum brings back
    // into it never reaches a store: 2e19 * 2e19 alone overflows, but
    // -3e38 + 2e19 * 2e19 is about 1e38.
    EXPECT_THROW(MulMatrices(matrixOf({{2.0e19f}}), matrixOf({{2.0e19f}})), FloatOverflowError);
    // The order of the terms matters: -3e38 has to be in the running sum before the 4e38 is added,
    // and the 4e38 must not be rounded to single by itself.
    const TMatrix cancelled = MulMatrices(matrixOf({{-3.0e38f, 2.0e19f}}), matrixOf({{1}, {2.0e19f}}));
    EXPECT_EQ(cancelled.Data(1, 1),
              static_cast<float>(static_cast<long double>(2.0e19f) * 2.0e19f + static_cast<long double>(-3.0e38f)));
}

TEST(Transpose, SquareIsCopiedBitForBitAndOtherShapesGiveZeros)
{
    const TMatrix m = matrixOf({{1, 2, 3}, {4, -0.0f, 6}, {7, 8, 1e-45f}});
    const TMatrix t = TransposeMatrix(m);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Equality of values would accept 0.0 for the -0.0 at (2, 2).
            EXPECT_TRUE(sameBits(t.Data(i, j), m.Data(j, i)));
        }

    // The sizes are swapped even though the elements are not carried over.
    const TMatrix wide = TransposeMatrix(matrixOf({{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(wide.Rows, 3);
    EXPECT_EQ(wide.Cols, 2);
    EXPECT_TRUE(allZero(wide));
}
