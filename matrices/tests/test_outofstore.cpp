// Sizes outside the 10 x 10 store, which no reader or control produces but
// a caller might: every function gives its zero result without touching
// anything beyond the store (the sanitizer build checks the accesses).

#include "matrices.h"

#include <gtest/gtest.h>

#include <climits>

using namespace orvalen;

namespace {

// Ones everywhere in the store, so an operation that did compute would leave
// a trace.
TMatrix sized(std::int32_t rows, std::int32_t cols)
{
    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            m.Data(i, j) = 1.0f;
    return m;
}

bool isZero(const TMatrix &m, std::int32_t rows, std::int32_t cols)
{
    return m == CreateMatrix(rows, cols);
}

} // namespace

TEST(OutOfStoreSizes, EveryFunctionGivesItsZeroResult)
{
    const std::int32_t sizes[] = {11, 12, 100, INT_MAX, -1, INT_MIN};
    for (const std::int32_t n : sizes) {
        SCOPED_TRACE(n);
        const TMatrix square = sized(n, n);
        EXPECT_TRUE(isZero(IdentityMatrix(n), n, n));
        EXPECT_TRUE(isZero(AddMatrices(square, square), n, n));
        EXPECT_TRUE(isZero(SubMatrices(square, square), n, n));
        EXPECT_TRUE(isZero(MulMatrices(square, square), n, n));
        EXPECT_TRUE(isZero(TransposeMatrix(square), n, n));
        EXPECT_TRUE(isZero(InverseMatrix(square), n, n));
        EXPECT_EQ(Determinant(square), 0.0f);
        EXPECT_EQ(Minor(square, 1, 1), 0.0f);
        EXPECT_EQ(Cofactor(square, n, n), 0.0f);

        // One dimension in range, the other not.
        const TMatrix wide = sized(2, n);
        const TMatrix tall = sized(n, 2);
        EXPECT_TRUE(isZero(AddMatrices(wide, wide), 2, n));
        EXPECT_TRUE(isZero(MulMatrices(wide, tall), 2, 2));
        EXPECT_TRUE(isZero(MulMatrices(tall, wide), n, n));
        EXPECT_TRUE(isZero(TransposeMatrix(wide), n, 2));
    }
}

TEST(OutOfStoreSizes, TheLargestSizeStillComputes)
{
    const TMatrix ones = sized(MaxDim, MaxDim);
    EXPECT_EQ(AddMatrices(ones, ones).Data(MaxDim, MaxDim), 2.0f);
    EXPECT_EQ(MulMatrices(ones, ones).Data(MaxDim, 1), 10.0f);
    EXPECT_EQ(IdentityMatrix(MaxDim).Data(MaxDim, MaxDim), 1.0f);
}

TEST(OutOfStoreSizes, AFileOfAnOversizedMatrixHoldsOnlyTheStore)
{
    // The writer never reads beyond the store; the reader refuses the size.
    const std::string text = formatMatrixFile(sized(11, 11));
    EXPECT_TRUE(text.starts_with("11 11\r\n"));
    TMatrix back;
    EXPECT_FALSE(parseMatrixFile(text, back));
    EXPECT_EQ(formatMatrixFile(sized(-3, 2)), "-3 2\r\n");
}
