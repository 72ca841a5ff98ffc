// Rank, reduced row echelon form and Solve against the rational model, on
// random matrices of every shape and on the cases where rounding decides.

#include "exact.h"
#include "rationalmodel.h"

#include "determinant.h"
#include "floaterrors.h"
#include "matrixbits.h"
#include "matrixof.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace orvalen;

namespace {

// What the model says the library must give: the matrix, or nothing for an
// overflow.
std::optional<TMatrix> modelEchelon(const TMatrix &m)
{
    model::RationalMatrix r = model::rationalOf(m);
    model::reduceRowEchelon(r, r.cols);
    TMatrix result = CreateMatrix(m.Rows, m.Cols);
    for (int i = 0; i < m.Rows; ++i)
        for (int j = 0; j < m.Cols; ++j) {
            const std::optional<float> value = model::nearestSingle(r.at(i, j));
            if (!value)
                return std::nullopt;
            result.Data(i + 1, j + 1) = *value;
        }
    return result;
}

int modelRank(const TMatrix &m)
{
    model::RationalMatrix r = model::rationalOf(m);
    return model::reduceRowEchelon(r, r.cols);
}

// The solution, nothing for an overflow, or the rank of a singular a.
struct ModelSolution {
    std::optional<TMatrix> x;
    int rank = 0;
};

ModelSolution modelSolve(const TMatrix &a, const TMatrix &b)
{
    model::RationalMatrix r = model::rationalOf(a, &b);
    ModelSolution solution;
    solution.rank = model::reduceRowEchelon(r, a.Cols);
    if (solution.rank < a.Rows)
        return solution;
    TMatrix x = CreateMatrix(a.Rows, b.Cols);
    for (int i = 0; i < a.Rows; ++i)
        for (int j = 0; j < b.Cols; ++j) {
            const std::optional<float> value = model::nearestSingle(r.at(i, a.Cols + j));
            if (!value)
                return solution;
            x.Data(i + 1, j + 1) = *value;
        }
    solution.x = x;
    return solution;
}

std::optional<TMatrix> echelonOrOverflow(const TMatrix &m)
{
    try {
        return ReducedRowEchelon(m);
    } catch (const FloatOverflowError &) {
        return std::nullopt;
    }
}

void expectSolveAgrees(const TMatrix &a, const TMatrix &b)
{
    const ModelSolution expected = modelSolve(a, b);
    try {
        const TMatrix x = Solve(a, b);
        ASSERT_TRUE(expected.x) << "solved a system the model calls singular or overflowing";
        EXPECT_TRUE(sameBits(x, *expected.x));
    } catch (const SingularSystemError &error) {
        EXPECT_LT(expected.rank, a.Rows);
        EXPECT_EQ(error.rank(), expected.rank);
    } catch (const FloatOverflowError &) {
        EXPECT_EQ(expected.rank, a.Rows);
        EXPECT_FALSE(expected.x);
    }
}

// How the random elements are drawn: every finite single, every bit pattern
// alike (huge, tiny and subnormal mixed); small integers, which make
// rank-deficient and singular matrices common; or those with zeros.
enum class Elements { FullRange, SmallIntegers, SparseSmall };

const char *nameOf(Elements kind)
{
    switch (kind) {
    case Elements::FullRange: return "FullRangeSingles";
    case Elements::SmallIntegers: return "SmallIntegers";
    case Elements::SparseSmall: return "MostlyZeros";
    }
    return "";
}

void PrintTo(Elements kind, std::ostream *os)
{
    *os << nameOf(kind);
}

float randomElement(std::mt19937 &random, Elements kind)
{
    switch (kind) {
    case Elements::FullRange:
        for (;;) {
            const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            if (std::isfinite(value))
                return value;
        }
    case Elements::SmallIntegers: return static_cast<float>(static_cast<int>(random() % 5) - 2);
    case Elements::SparseSmall: return random() % 3 == 0 ? static_cast<float>(random() % 7) - 3.0f : 0.0f;
    }
    return 0.0f;
}

TMatrix randomMatrix(std::mt19937 &random, int rows, int cols, Elements kind)
{
    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            m.Data(i, j) = randomElement(random, kind);
    return m;
}

class RandomMatrices : public ::testing::TestWithParam<Elements> {};

TEST_P(RandomMatrices, RankAndEchelonFormAgreeWithTheModelInEveryShape)
{
    std::mt19937 random(7);
    for (int rows = 1; rows <= MaxDim; ++rows)
        for (int cols = 1; cols <= MaxDim; ++cols)
            for (int round = 0; round < 3; ++round) {
                const TMatrix m = randomMatrix(random, rows, cols, GetParam());
                SCOPED_TRACE(testing::Message() << rows << " x " << cols << " round " << round);
                EXPECT_EQ(Rank(m), modelRank(m));
                const std::optional<TMatrix> expected = modelEchelon(m);
                const std::optional<TMatrix> actual = echelonOrOverflow(m);
                ASSERT_EQ(actual.has_value(), expected.has_value());
                if (actual) {
                    EXPECT_TRUE(sameBits(*actual, *expected));
                }
            }
}

TEST_P(RandomMatrices, SolveAgreesWithTheModelInEveryOrder)
{
    std::mt19937 random(11);
    for (int order = 1; order <= MaxDim; ++order)
        for (int cols : {1, 3, MaxDim})
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(testing::Message() << "order " << order << ", " << cols << " columns, round " << round);
                expectSolveAgrees(randomMatrix(random, order, order, GetParam()),
                                  randomMatrix(random, order, cols, GetParam()));
            }
}

INSTANTIATE_TEST_SUITE_P(Elements, RandomMatrices,
                         ::testing::Values(Elements::FullRange, Elements::SmallIntegers, Elements::SparseSmall),
                         [](const auto &info) { return nameOf(info.param); });

TEST(ExactRank, RankDeficientRectangularMatrices)
{
    EXPECT_EQ(Rank(matrixOf({{1, 2, 3}, {2, 4, 6}})), 1);
    EXPECT_EQ(Rank(matrixOf({{1, 2}, {2, 4}, {3, 6}, {0, 1}})), 2);
    EXPECT_EQ(Rank(CreateMatrix(3, 5)), 0);
    EXPECT_EQ(Rank(CreateMatrix(0, 0)), 0);
    // No tolerance: a difference in the last bit is a difference.
    const float nearlyTwo = std::nextafter(2.0f, 3.0f);
    EXPECT_EQ(Rank(matrixOf({{1, 2}, {1, nearlyTwo}})), 2);
    EXPECT_EQ(Rank(matrixOf({{0x1p-149f, 0x1p127f}, {0x1p-148f, 0x1p-127f}})), 2);
    // Modulo 2^61 - 1 both rows read [1, 1]: a rank the exact elimination
    // must correct (the determinant is 2^61 - 1).
    EXPECT_EQ(Rank(matrixOf({{0x1p61f, 1}, {1, 1}})), 2);
    EXPECT_EQ(ReducedRowEchelon(matrixOf({{0x1p61f, 1}, {1, 1}})), IdentityMatrix(2));
}

TEST(ExactEchelonForm, RectangularAndRankDeficientForms)
{
    EXPECT_EQ(ReducedRowEchelon(matrixOf({{2, 4, 6}, {1, 2, 4}})), matrixOf({{1, 2, 0}, {0, 0, 1}}));
    EXPECT_EQ(ReducedRowEchelon(matrixOf({{0, 3}, {0, 1}, {0, 0}})), matrixOf({{0, 1}, {0, 0}, {0, 0}}));
    // 1/3 is rounded once, from the exact third.
    EXPECT_EQ(ReducedRowEchelon(matrixOf({{3, 1}})), matrixOf({{1, 1.0f / 3.0f}}));
    const TMatrix shown = ReducedRowEchelon(matrixOf({{1, 2, 3}, {2, 4, 6}}));
    EXPECT_TRUE(sameBits(shown, matrixOf({{1, 2, 3}, {0, 0, 0}})));
}

// Determinant expands with a rounding at every step: it can call a singular
// matrix regular and a regular one singular. Solve goes by the exact rank.
TEST(ExactSolve, SingularityIsExactWhateverTheDeterminantShows)
{
    // Row 3 is row 1 + row 2 exactly, but the expansion rounds its
    // products of three elements to extended and its sums to single.
    const TMatrix singular = matrixOf({{95845.75f, 770124, -508736.75f, -491508.75f},
                                       {-688241, -408751.75f, 981516.75f, -827987},
                                       {-592395.25f, 361372.25f, 472780, -1319495.75f},
                                       {-8, -9, -8, 6}});
    for (int j = 1; j <= 4; ++j)
        ASSERT_EQ(double{singular.Data(3, j)}, double{singular.Data(1, j)} + singular.Data(2, j));
    ASSERT_EQ(Rank(singular), 3);
    EXPECT_NE(Determinant(singular), 0.0f);
    try {
        Solve(singular, CreateMatrix(4, 1));
        FAIL() << "solved a singular system";
    } catch (const SingularSystemError &error) {
        EXPECT_EQ(error.rank(), 3);
        EXPECT_STREQ(error.what(), "the matrix is singular (its rank is 3), the system has no single solution");
    }

    // A determinant of 1e-60 underflows to 0; the system is regular.
    const TMatrix tiny = matrixOf({{1e-20f, 0, 0}, {0, 1e-20f, 0}, {0, 0, 1e-20f}});
    EXPECT_EQ(Determinant(tiny), 0.0f);
    expectSolveAgrees(tiny, matrixOf({{1e-20f}, {2e-20f}, {-3e-20f}}));
    EXPECT_EQ(Rank(tiny), 3);
}

struct RoundingCase {
    const char *name;
    float b1, b2; // [[1, 1], [0, 1]] x = b: x1 = b1 - b2 exactly, x2 = b2
    float expectedX1;
};

void PrintTo(const RoundingCase &c, std::ostream *os)
{
    *os << c.name;
}

class SolveRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(SolveRounding, TheExactResultIsRoundedOnceToTheNearestSingle)
{
    const RoundingCase &c = GetParam();
    const TMatrix x = Solve(matrixOf({{1, 1}, {0, 1}}), matrixOf({{c.b1}, {c.b2}}));
    EXPECT_TRUE(sameBits(x.Data(1, 1), c.expectedX1)) << x.Data(1, 1);
    EXPECT_TRUE(sameBits(x.Data(2, 1), c.b2));
}

constexpr float Largest = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveRounding,
    ::testing::Values(RoundingCase{"MidpointTiesDownToEven", 0x1p24f, -1, 0x1p24f},
                      RoundingCase{"MidpointTiesUpToEven", 0x1p24f + 2, -1, 0x1p24f + 4},
                      RoundingCase{"JustAboveTheMidpointRoundsUp", 0x1p24f, -1 - 0x1p-20f, 0x1p24f + 2},
                      RoundingCase{"BelowTheOverflowMidpointIsTheLargest", Largest, -0x1p102f, Largest}),
    [](const auto &info) { return info.param.name; });

TEST(ExactSolve, QuotientsAtTheEdgesOfTheSingleRange)
{
    // 2^-148 / 3 lies nearer 2^-149 than 0; 2^-149 / 4 nearer 0; 2^-149 / 2
    // is halfway and goes to the even 0.
    EXPECT_EQ(Solve(matrixOf({{3}}), matrixOf({{0x1p-148f}})).Data(1, 1), 0x1p-149f);
    EXPECT_TRUE(sameBits(Solve(matrixOf({{4}}), matrixOf({{0x1p-149f}})).Data(1, 1), 0.0f));
    EXPECT_TRUE(sameBits(Solve(matrixOf({{-2}}), matrixOf({{0x1p-149f}})).Data(1, 1), -0.0f));
    EXPECT_EQ(Solve(matrixOf({{2}}), matrixOf({{0x1p-149f * 3}})).Data(1, 1), 0x1p-148f);
    EXPECT_EQ(Solve(matrixOf({{0.5f}}), matrixOf({{Largest / 2}})).Data(1, 1), Largest);
    EXPECT_THROW(Solve(matrixOf({{0x1p-100f}}), matrixOf({{0x1p100f}})), FloatOverflowError);
    // Halfway between the largest single and 2^128 rounds to the even 2^128.
    EXPECT_THROW(Solve(matrixOf({{1, 1}, {0, 1}}), matrixOf({{Largest}, {-0x1p103f}})), FloatOverflowError);
    EXPECT_THROW(ReducedRowEchelon(matrixOf({{0x1p-140f, 0x1p100f}})), FloatOverflowError);
}

TEST(ExactSolve, WrongShapesGiveTheZeroMatrix)
{
    EXPECT_EQ(Solve(matrixOf({{1, 2, 3}, {4, 5, 6}}), matrixOf({{1}, {2}})), CreateMatrix(3, 1));
    EXPECT_EQ(Solve(matrixOf({{1, 0}, {0, 1}}), matrixOf({{1}, {2}, {3}})), CreateMatrix(2, 1));
}

} // namespace
