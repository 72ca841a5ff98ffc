// Determinants, cofactors and inverses: the known values, the errors, and bit
// for bit agreement with the plain recursive expansion on random matrices.

#include "baselinekernels.h"
#include "determinant.h"
#include "floaterrors.h"
#include "literal_expansion.h"
#include "pairterms.h"

#include "matrixbits.h"
#include "matrixof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

using namespace orvalen;

namespace {

// Elements are printed as hexadecimal floats, which show the exact bits of a finite value, so a
// failing matrix can be rebuilt from the message without decimal rounding.
std::string describe(const TMatrix &m)
{
    std::ostringstream text;
    text << m.Rows << " x " << m.Cols << std::hexfloat;
    for (int i = 1; i <= m.Rows; ++i) {
        text << "\n ";
        for (int j = 1; j <= m.Cols; ++j)
            text << ' ' << m.Data(i, j);
    }
    return text.str();
}

} // namespace

TEST(KnownDeterminants, SmallMatricesAndDegenerateShapes)
{
    // The 5 below the zero row gives the second term the cofactor -5, whose product with 0 is -0.
    // The sum must still come out as +0, since the results are compared by bits.
    TMatrix zeroFirstRow = IdentityMatrix(4);
    zeroFirstRow.Data(1, 1) = 0.0f;
    zeroFirstRow.Data(2, 1) = 5.0f;
    // Two of the expected values by hand: order three gives 2 * (3 * 4 - 2 * 1) + 1 * (1 * 4 - 2 *
    // 0) = 24, and order five gives 3 * 1 * 4 * (2 * 1 - 1 * 1) = 12.
    const struct {
        const char *name;
        TMatrix m;
        float expected;
    } cases[] = {
        {"order one is its element", matrixOf({{2}}), 2.0f},
        {"order two", matrixOf({{1, 2}, {3, 4}}), -2.0f},
        {"identity of order three", IdentityMatrix(3), 1.0f},
        {"identity of order four", IdentityMatrix(4), 1.0f},
        {"a 2 x 3 matrix is not square", matrixOf({{1, 2, 3}, {4, 5, 6}}), 0.0f},
        {"the empty matrix", CreateMatrix(0, 0), 0.0f},
        {"a zero first row multiplies every term by 0", zeroFirstRow, 0.0f},
        {"order three by Sarrus", matrixOf({{2, -1, 0}, {1, 3, 2}, {0, 1, 4}}), 24.0f},
        {"order five", matrixOf({{2, 0, 0, 0, 1}, {0, 3, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 4, 0}, {1, 0, 0, 0, 1}}),
         12.0f},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bitsOf(Determinant(c.m)), bitsOf(c.expected)) << c.name;
}

TEST(KnownDeterminants, DiagonalOfOrderTenIsItsProductRoundedStepByStep)
{
    const float diagonal[MaxDim] = {1.1f, 0.3f, 7.7f, -2.9f, 1.01f, 3.3f, 0.77f, -1.3f, 9.1f, 0.17f};
    // Off the diagonal everything stays 0, so a single term survives at each order and the
    // determinant depends only on where the product is rounded.
    TMatrix m = CreateMatrix(MaxDim, MaxDim);
    for (int i = 1; i <= MaxDim; ++i)
        m.Data(i, i) = diagonal[i - 1];
    // The expansion reaches the last three elements through the rule of
    // Sarrus, then multiplies in one element per order, rounding each time.
    float product = static_cast<float>(static_cast<long double>(diagonal[7]) * diagonal[8] * diagonal[9]);
    for (int i = 6; i >= 0; --i)
        product = static_cast<float>(static_cast<long double>(diagonal[i]) * product);
    // The same ten factors, rounded to single only at the end. If this gave the same bits as the
    // stepwise product, the last check couldn't tell one way of rounding from the other.
    long double once = 1.0L;
    for (float value : diagonal)
        once *= value;
    ASSERT_NE(bitsOf(product), bitsOf(static_cast<float>(once))) << "the fixture must show the rounding";
    EXPECT_EQ(bitsOf(Determinant(m)), bitsOf(product));
}

TEST(KnownDeterminants, RunningSumRoundsToSingleAfterEveryTermFromExtended)
{
    // Cofactors 1, 1, 1 along the first row [2^24, 1, 1, 0].
    const TMatrix perTerm = matrixOf({{0x1p24f, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}});
    // The first two terms are 1 + 2^-23 and (1 + 2^-18) (1 - 2^-18) 2^-24 =
    // 2^-24 - 2^-60. Their sum lies just below the midpoint 1 + 3 * 2^-24 and
    // is exact in extended precision, so it rounds down to 1 + 2^-23; rounded
    // to a double first, it would land on the midpoint and go to 1 + 2^-22.
    const TMatrix extendedSum = matrixOf(
        {{1, (1 - 0x1p-18f) * 0x1p-24f, 0, 0}, {-(1 + 0x1p-18f), 1 + 0x1p-23f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // In the first case 2^24 + 1 is a tie between two singles and goes to the even one, 2^24; the
    // next 1 is lost in the same way. Adding the two ones to each other first would give 2^24 + 2.
    const struct {
        const char *name;
        TMatrix m;
        float expected;
    } cases[] = {
        {"both added ones are lost, not 2^24 + 2", perTerm, 0x1p24f},
        {"the sum is rounded from 64 bits, not 53", extendedSum, 1 + 0x1p-23f},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bitsOf(Determinant(c.m)), bitsOf(c.expected)) << c.name;
        // The literal expansion is held to the same hand-derived values, because the random
        // comparisons further down take it as their reference.
        EXPECT_EQ(bitsOf(literal::Determinant(c.m)), bitsOf(c.expected)) << c.name << " (literal)";
    }
}

TEST(KnownCofactors, SignsAndLeftOutRowAndColumn)
{
    // Cofactor (1, 2) leaves the element 3 and negates it, since 1 + 2 is odd; cofactor (2, 2)
    // leaves 1 and keeps its sign, since 2 + 2 is even.
    const TMatrix m = matrixOf({{1, 2}, {3, 4}});
    EXPECT_EQ(Cofactor(m, 1, 2), -3.0f);
    EXPECT_EQ(Cofactor(m, 2, 2), 1.0f);
    EXPECT_EQ(Minor(m, 1, 2), 3.0f);

    const TMatrix four = matrixOf({{1, 2, 0, 1}, {0, 3, 1, 0}, {2, 0, 1, 1}, {1, 1, 0, 2}});
    // Without row 2 and column 3: [[1, 2, 1], [2, 0, 1], [1, 1, 2]].
    EXPECT_EQ(Minor(four, 2, 3), -5.0f);
    // 2 + 3 is odd, so the cofactor is the minor -5 with its sign turned.
    EXPECT_EQ(Cofactor(four, 2, 3), 5.0f);
    EXPECT_EQ(Minor(matrixOf({{7}}), 1, 1), 0.0f) << "the empty matrix is left";
    EXPECT_EQ(Minor(matrixOf({{1, 2, 3}, {4, 5, 6}}), 1, 1), 0.0f) << "not square";
}

TEST(KnownCofactors, IndexOutsideTheMatrixTakesAwayTheNearestEdge)
{
    const TMatrix m = matrixOf({{1, 2, 0, 1}, {0, 3, 1, 0}, {2, 0, 1, 1}, {1, 1, 0, 2}});
    EXPECT_EQ(bitsOf(Minor(m, 0, 2)), bitsOf(Minor(m, 1, 2)));
    EXPECT_EQ(bitsOf(Minor(m, 2, -7)), bitsOf(Minor(m, 2, 1)));
    // Row 5 of a matrix of order four, and column 11 below, lie past the far edge; here the
    // literal version supplies the expected value.
    EXPECT_EQ(bitsOf(Minor(m, 5, 2)), bitsOf(literal::Minor(m, 5, 2)));
    EXPECT_EQ(bitsOf(Minor(m, 3, 11)), bitsOf(literal::Minor(m, 3, 11)));
    // Index 0 takes away row 1, as index 1 would, but the sign comes from 0 + 1, which is odd. The
    // result is therefore the negative of what cofactor (1, 1) gives.
    EXPECT_EQ(Cofactor(m, 0, 1), -Minor(m, 1, 1)) << "the sign follows the indices given";
}

TEST(KnownInverses, ValuesAndZeroResults)
{
    // The first case has the determinant 4 * 6 - 7 * 2 = 10, which divides the transposed
    // cofactors 6, -7, -2 and 4. The inverse of the permutation is its transpose.
    const struct {
        const char *name;
        TMatrix m;
        TMatrix expected;
    } cases[] = {
        {"order two", matrixOf({{4, 7}, {2, 6}}), matrixOf({{0.6f, -0.7f}, {-0.2f, 0.4f}})},
        {"order one, a half", matrixOf({{2}}), matrixOf({{0.5f}})},
        {"order one, a third rounded", matrixOf({{3}}), matrixOf({{1.0f / 3.0f}})},
        {"determinant 0 gives zeros", matrixOf({{1, 2}, {2, 4}}), CreateMatrix(2, 2)},
        {"not square gives zeros of its size", matrixOf({{1, 2, 3}, {4, 5, 6}}), CreateMatrix(2, 3)},
        {"the empty matrix", CreateMatrix(0, 0), CreateMatrix(0, 0)},
        {"order three", matrixOf({{2, 0, 0}, {0, 4, 0}, {0, 0, -8}}),
         matrixOf({{0.5f, 0, 0}, {0, 0.25f, 0}, {0, 0, -0.125f}})},
        {"order four, a permutation", matrixOf({{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}}),
         matrixOf({{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}})},
    };
    // By value: the zeros of an inverse may carry either sign.
    for (const auto &c : cases) {
        const TMatrix inverse = InverseMatrix(c.m);
        EXPECT_TRUE(inverse == c.expected) << c.name << "\n" << describe(inverse);
    }
}

TEST(FloatErrors, OverflowIsRaised)
{
    // The calls drop their results, as only the exception counts. Each case overflows at a
    // different stage, so that a stage which stops checking is named by its failing case.
    const struct {
        const char *name;
        std::function<void()> run;
    } cases[] = {
        {"determinant of order two",
         [] {
             // The determinant is 9e76 + 9e76, far past the largest single, which is about 3.4e38.
             Determinant(matrixOf({{3e38f, 3e38f}, {-3e38f, 3e38f}}));
         }},
        {"a minor of order three inside order four",
         [] {
             TMatrix m = IdentityMatrix(4);
             // Without row 1 and column 1 the minor is 1e13 cubed, or 1e39, which is already too
             // large for a single before the first row's element is multiplied in.
             for (int i = 2; i <= 4; ++i)
                 m.Data(i, i) = 1e13f;
             Determinant(m);
         }},
        {"the running sum of order four",
         [] {
             TMatrix m = IdentityMatrix(4);
             // The minor here is only 10, so nothing overflows until the term 3e38 * 10 = 3e39
             // enters the sum.
             m.Data(1, 1) = 3e38f;
             m.Data(2, 2) = 10.0f;
             Determinant(m);
         }},
        {"a cofactor of an inverse",
         [] {
             // Determinant 1, but the cofactor of a12 is 1e20 * 1e20.
             TMatrix m = IdentityMatrix(4);
             m.Data(2, 3) = 1e20f;
             m.Data(3, 4) = 1e20f;
             InverseMatrix(m);
         }},
        {"a quotient by a tiny determinant",
         [] {
             // 1e-39 is subnormal but not zero, so the matrix counts as invertible and the
             // division is carried out; 1 / 1e-39 = 1e39 doesn't fit a single.
             InverseMatrix(matrixOf({{1, 0}, {0, 1e-39f}}));
         }},
        {"the inverse of a tiny 1 x 1", [] { InverseMatrix(matrixOf({{1e-39f}})); }},
        {"a quotient of order five",
         [] {
             // The same quotient of 1 by 1e-39 as in order two, reached here through the larger
             // expansion.
             TMatrix m = IdentityMatrix(5);
             m.Data(5, 5) = 1e-39f;
             InverseMatrix(m);
         }},
    };
    for (const auto &c : cases)
        EXPECT_THROW(c.run(), FloatOverflowError) << c.name;
}

// A cofactor is evaluated only for an inverse, and only when the determinant
// is not zero: its overflow must then stay silent.
TEST(FloatErrors, ZeroDeterminantLeavesCofactorsUnevaluated)
{
    // The last row is zero; the cofactor of a44 is 1e20 * 1e20.
    for (int n = 4; n <= MaxDim; ++n) {
        TMatrix m = IdentityMatrix(n);
        // For order 4 the diagonal becomes 1e20, 1e20, 1, 0; higher orders put ones in front. The
        // two large elements meet in one product only when the last row and column are left out.
        m.Data(n - 3, n - 3) = 1e20f;
        m.Data(n - 2, n - 2) = 1e20f;
        m.Data(n, n) = 0.0f;
        Inversion inversion;
        EXPECT_NO_THROW(inversion = InvertMatrix(m)) << "order " << n;
        EXPECT_EQ(bitsOf(inversion.Determinant), bitsOf(0.0f)) << "order " << n;
        EXPECT_TRUE(inversion.Inverse == CreateMatrix(n, n)) << "order " << n;
        // With 1e-20 in place of the 0, the determinant is about 1e20 and not zero. The cofactors
        // are now needed, and the 1e40 that stayed silent above must raise the error.
        m.Data(n, n) = 1e-20f;
        EXPECT_THROW(InvertMatrix(m), FloatOverflowError) << "order " << n;
    }
}

namespace {

// What a call gave: the bits of its result, or the text of its error.
struct Outcome {
    // Holds one word for a determinant, minor or cofactor and one sequence of words for a matrix.
    // It stays empty when the call raised an error, so two outcomes are equal only if both gave
    // the same bits or both raised the same text.
    std::vector<std::uint32_t> bits;
    std::string error;
    friend bool operator==(const Outcome &, const Outcome &) = default;
    friend std::ostream &operator<<(std::ostream &out, const Outcome &outcome)
    {
        if (!outcome.error.empty())
            return out << "error \"" << outcome.error << '"';
        // std::hex stays set on the stream, so it is put back to decimal after the words;
        // otherwise later numbers in the same message would print in hexadecimal.
        out << std::hex;
        for (std::uint32_t word : outcome.bits)
            out << word << ' ';
        return out << std::dec;
    }
};

// Turns a call into something that can be compared, whether it returned or raised. Only
// FloatingPointError is caught: any other exception escapes and fails the test instead of passing
// for an agreed error.
template <typename Call>
Outcome outcomeOf(Call call)
{
    try {
        const auto result = call();
        // The const belongs to the test: result is declared const auto, so decltype gives const
        // float, and comparing with plain float would never match. A single result is wrapped into
        // a one-element list; a matrix already yields its list of bits.
        if constexpr (std::is_same_v<decltype(result), const float>)
            return {{bitsOf(result)}, {}};
        else
            return {bitsOf(result), {}};
    } catch (const FloatingPointError &error) {
        return {{}, error.what()};
    }
}

using Generator = std::function<TMatrix(std::mt19937 &, int)>;

// The bounds used here go up to 5000 in magnitude, well inside the integers that a single holds
// exactly, so the conversion doesn't round.
float uniformInt(std::mt19937 &random, int low, int high)
{
    return static_cast<float>(std::uniform_int_distribution<int>(low, high)(random));
}

// Random sign, full random significand, exponent in [low, high].
float spread(std::mt19937 &random, int low, int high)
{
    // The shift keeps 23 of the generator's 32 bits, as many as a single stores in its fraction.
    // The sum is exact and lies from 1 up to just below 2.
    const float significand = 1.0f + static_cast<float>(random() >> 9) * 0x1p-23f;
    const int exponent = std::uniform_int_distribution<int>(low, high)(random);
    // Since the significand stays below 2, even the exponent 127 gives a finite value, below
    // 2^128.
    const float value = std::ldexp(significand, exponent);
    return random() % 2 ? -value : value;
}

// Calls element once per position, row by row, so the state of the generator alone decides the
// matrix. The standard fixes the output of mt19937 but not that of the distributions, so a seed
// gives the same matrix only with the same standard library.
TMatrix filled(int n, std::mt19937 &random, const std::function<float(std::mt19937 &)> &element)
{
    TMatrix m = CreateMatrix(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m.Data(i, j) = element(random);
    return m;
}

// The position in this table matters: it goes into the seed of every case, and the test of orders
// nine and ten picks families by index. Inserting or moving an entry changes the matrices that are
// tested, so new families belong at the end.
const struct {
    const char *name;
    Generator make;
} families[] = {
    {"small integers",
     [](std::mt19937 &random, int n) {
         return filled(n, random, [](std::mt19937 &r) { return uniformInt(r, -9, 9); });
     }},
    {"mostly zeros of either sign",
     [](std::mt19937 &random, int n) {
         return filled(n, random, [](std::mt19937 &r) {
             // About two thirds of the elements are zeros, half of them negative. Signed zeros
             // matter because the results are compared by bits, where +0 and -0 differ.
             if (r() % 3 != 0)
                 return r() % 2 ? -0.0f : 0.0f;
             return uniformInt(r, -5, 5);
         });
     }},
    {"a zero row or column",
     [](std::mt19937 &random, int n) {
         TMatrix m = filled(n, random, [](std::mt19937 &r) { return spread(r, -4, 4); });
         const int line = std::uniform_int_distribution<int>(1, n)(random);
         const bool row = random() % 2;
         for (int k = 1; k <= n; ++k)
             (row ? m.Data(line, k) : m.Data(k, line)) = random() % 2 ? -0.0f : 0.0f;
         return m;
     }},
    {"a repeated or scaled row",
     [](std::mt19937 &random, int n) {
         TMatrix m = filled(n, random, [](std::mt19937 &r) { return spread(r, -3, 3); });
         std::uniform_int_distribution<int> pick(1, n);
         // The two rows may coincide, and then the row is only scaled and the matrix need not be
         // singular.
         const int from = pick(random), to = pick(random);
         // Scaling by 1, -1 or 2 is exact, but 0.1 rounds each element, so the determinant of such
         // a matrix may be merely close to zero.
         const float scale = std::array{1.0f, -1.0f, 2.0f, 0.1f}[random() % 4];
         for (int k = 1; k <= n; ++k)
             m.Data(to, k) = scale * m.Data(from, k);
         return m;
     }},
    {"exponents from -60 to 60",
     [](std::mt19937 &random, int n) { return filled(n, random, [](std::mt19937 &r) { return spread(r, -60, 60); }); }},
    {"near the overflow edge",
     [](std::mt19937 &random, int n) {
         // Drawn once for each matrix as the share of huge elements, from none to 0.6, so that the
         // family holds matrices that overflow as well as some that don't.
         const double large = std::uniform_real_distribution<double>(0.0, 0.6)(random);
         return filled(n, random, [large](std::mt19937 &r) {
             if (std::uniform_real_distribution<double>(0.0, 1.0)(r) < large)
                 return spread(r, 40, 127);
             return spread(r, -20, 8);
         });
     }},
    {"large integers, whose minors pass 2^24 and meet midpoints",
     [](std::mt19937 &random, int n) {
         // A single product can reach 5000 * 5000 = 25,000,000, beyond 2^24 = 16,777,216, from
         // where a single can no longer hold every integer.
         return filled(n, random, [](std::mt19937 &r) { return uniformInt(r, -5000, 5000); });
     }},
    {"tiny values, whose minors become subnormal",
     [](std::mt19937 &random, int n) {
         // For order 4 the exponents run from -61 to -41, so a product of three elements lies
         // between 2^-183 and 2^-120, on both sides of 2^-126, where subnormal singles begin.
         const int low = -45 + n;
         return filled(n, random, [low](std::mt19937 &r) { return spread(r, low - 20, low); });
     }},
    {"large rows over three tiny ones, whose minors of order 3 are subnormal",
     [](std::mt19937 &random, int n) {
         TMatrix m = filled(n, random, [](std::mt19937 &r) { return spread(r, 30, 40); });
         // Products of three elements from these rows stay below 2^-129, and six of them together
         // below 2^-126, so each minor of order 3 is subnormal or zero. The max keeps the row
         // index at 1 or above for orders one and two, where every row is replaced.
         for (int i = std::max(1, n - 2); i <= n; ++i)
             for (int j = 1; j <= n; ++j)
                 m.Data(i, j) = spread(random, -50, -44);
         return m;
     }},
    {"small rows over three huge ones, whose minors of order 3 pass the largest single",
     [](std::mt19937 &random, int n) {
         TMatrix m = filled(n, random, [](std::mt19937 &r) { return spread(r, -10, 0); });
         // With exponents from 40 to 43, a product of three lies between 2^120 and 2^132, so some
         // minors pass the limit near 2^128 and others stay below it.
         for (int i = std::max(1, n - 2); i <= n; ++i)
             for (int j = 1; j <= n; ++j)
                 m.Data(i, j) = spread(random, 40, 43);
         return m;
     }},
    {"an infinity or NaN among zeros",
     [](std::mt19937 &random, int n) {
         TMatrix m = filled(n, random, [](std::mt19937 &r) { return r() % 2 ? 0.0f : uniformInt(r, -3, 3); });
         const float special[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
         std::uniform_int_distribution<int> pick(1, n);
         // One or two special values are placed; the second may land on the first and replace it.
         for (int count = 1 + random() % 2; count > 0; --count)
             m.Data(pick(random), pick(random)) = special[random() % 3];
         return m;
     }},
};

// Counts determinants only, by whether they gave a value or an error. The tests use it to show
// that their matrices reach both outcomes often enough.
struct Tally {
    int values = 0;
    int errors = 0;
};

// Runs every function on m and on its literal counterpart and compares what
// they give; the inverse is the costly one, so it can be left out.
void expectAgreement(const TMatrix &m, std::mt19937 &random, bool withInverse, const std::string &where, Tally &tally)
{
    SCOPED_TRACE(where + "\n" + describe(m));
    const Outcome determinant = outcomeOf([&] { return Determinant(m); });
    EXPECT_EQ(determinant, outcomeOf([&] { return literal::Determinant(m); })) << "Determinant";
    // The conditional yields one of the two counters itself, and the increment applies to that
    // one.
    ++(determinant.error.empty() ? tally.values : tally.errors);

    // An empty matrix has no rows or columns, but a distribution needs its upper bound to be no
    // less than its lower one. Position (1, 1) is then outside the matrix, and both versions must
    // still agree on it.
    const int rows = std::max(m.Rows, 1), cols = std::max(m.Cols, 1);
    const int row = std::uniform_int_distribution<int>(1, rows)(random);
    const int col = std::uniform_int_distribution<int>(1, cols)(random);
    // The two opposite corners are tried every time, together with one position drawn at random.
    const int positions[][2] = {{1, 1}, {rows, cols}, {row, col}};
    for (const auto &position : positions) {
        const int i = position[0], j = position[1];
        EXPECT_EQ(outcomeOf([&] { return Cofactor(m, i, j); }), outcomeOf([&] { return literal::Cofactor(m, i, j); }))
            << "Cofactor " << i << ", " << j;
    }
    // Row and column are swapped on purpose of reach: in a matrix that isn't square, the indices
    // can fall outside it, where both versions must take away the same edge.
    EXPECT_EQ(outcomeOf([&] { return Minor(m, col, row); }), outcomeOf([&] { return literal::Minor(m, col, row); }))
        << "Minor " << col << ", " << row;

    if (withInverse) {
        EXPECT_EQ(outcomeOf([&] { return InverseMatrix(m); }), outcomeOf([&] { return literal::InverseMatrix(m); }))
            << "InverseMatrix";
    }
}

void compareFamilies(int order, int perFamily, int inversesPerFamily, Tally &tally)
{
    for (std::size_t family = 0; family < std::size(families); ++family) {
        for (int k = 0; k < perFamily; ++k) {
            // The factors keep the seeds of different families, orders and cases apart. Family 1,
            // order 4, case 2 gives 1,000,003 + 40,028 + 2 = 1,040,033.
            const std::uint32_t seed = static_cast<std::uint32_t>(family * 1'000'003 + order * 10'007 + k);
            std::mt19937 random(seed);
            const TMatrix m = families[family].make(random, order);
            // Inverses are compared for the first inversesPerFamily cases of a family only.
            expectAgreement(m, random, k < inversesPerFamily,
                            std::string(families[family].name) + ", seed " + std::to_string(seed), tally);
            // Stops at the first matrix that disagrees, so the log shows one reproducible case
            // instead of thousands.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace

// The kernels share one load a term between the two minors of a pair, which
// is only sound when their columns differ in one place and keep their ranks.
TEST(PairedSets, EverySetOnceAndEachPairOneColumnApartInRank)
{
    for (int n = 4; n <= MaxDim; ++n)
        for (int k = 2; k < n; ++k) {
            std::vector<unsigned> sets;
            // A set is a bit mask with one bit for each column; those with exactly k bits are the
            // column choices of the minors of order k in n columns.
            for (unsigned set = 0; set < (1u << n); ++set)
                if (std::popcount(set) == k)
                    sets.push_back(set);
            std::vector<int> seen(1u << n, 0);
            // Counts sets left without a partner, which come back paired with themselves. For n =
            // 10 and k = 5 there are 252 sets, and the limit below, 252 / 8 + 2 = 33, allows 16 of
            // them; for the 6 sets of n = 4 and k = 2 it allows one.
            int selfPaired = 0;
            for (const auto &[first, second] : lanes::pairedSets(sets)) {
                ++seen[first];
                if (second == first) {
                    ++selfPaired;
                    continue;
                }
                ++seen[second];
                // left and right keep the columns found in one set only. One bit in each means
                // that the sets differ by exchanging a single column.
                const unsigned left = first & ~second;
                const unsigned right = second & ~first;
                ASSERT_EQ(std::popcount(left), 1) << n << " " << k << " " << first << " " << second;
                ASSERT_EQ(std::popcount(right), 1);
                // No column of the pair lies between the two that differ.
                const unsigned low = std::min(left, right);
                const unsigned high = std::max(left, right);
                // The mask covers the columns from low up to just before high. For the sets 0011
                // and 1010 it is 0111, and the shared column 0010 falls inside: that column is
                // second in one set and first in the other, so such a pair must fail.
                EXPECT_EQ(first & second & (high - 1) & ~(low - 1), 0u) << n << " " << k;
            }
            for (const unsigned set : sets)
                EXPECT_EQ(seen[set], 1) << n << " " << k << " " << set;
            // Pairing at all is the point: at most a few are left alone.
            EXPECT_LE(2 * selfPaired, static_cast<int>(sets.size()) / 8 + 2) << n << " " << k;
        }
}

TEST(LiteralAgreement, OrdersOneToEight)
{
    Tally tally;
    for (int order = 1; order <= 8; ++order) {
        // The counts shrink as the order grows because an expansion of order n works through n
        // minors of order n - 1, and an inverse through n * n cofactors as well.
        const int perFamily = order <= 5 ? 150 : order == 6 ? 80 : order == 7 ? 30 : 10;
        const int inverses = order <= 6 ? perFamily : order == 7 ? 15 : 2;
        compareFamilies(order, perFamily, inverses, tally);
        ASSERT_FALSE(HasFailure()) << "order " << order;
    }
    // The fixture must reach both outcomes, or half the comparison is idle.
    EXPECT_GT(tally.values, 1000);
    EXPECT_GT(tally.errors, 100);
}

// The same comparison with the vector kernels that a processor without AVX2
// takes.
TEST(LiteralAgreement, BaselineKernelsOrdersFourToEight)
{
    // Lives to the end of the test, so it spans all the comparisons. The seeds follow the same
    // formula as in the test above, so these matrices also occur there and the two sets of kernels
    // are tried on equal input.
    const BaselineKernels baseline;
    Tally tally;
    for (int order = 4; order <= 8; ++order) {
        const int perFamily = order <= 6 ? 40 : 10;
        compareFamilies(order, perFamily, perFamily, tally);
        ASSERT_FALSE(HasFailure()) << "order " << order;
    }
}

// A singular matrix whose expansion overflows on the way to its exact 0: the
// Inverse command must raise the overflow that the determinant raises, not
// call the matrix singular. In the cofactors' expansion an overflowed lane
// times a zero element is a NaN, after which the order above must still take
// the exact steps; the fuzzer's case (rows 2 and 5 equal) and its
// neighbours, some elements changed and bordered by an identity up to order 8.
TEST(LiteralAgreement, SingularMatricesOverflowingOnTheWay)
{
    constexpr int Order = 6;
    const float found[Order][Order] = {{2, 0, 2, -3, -2, -3}, {1, 1.5f, -0.5f, 3, 0, 0}, {0, 0, 0, 0, -3, 3},
                                       {0, 0, 0, 0, -2, 0},   {1, 1.5f, -0.5f, 3, 0, 0}, {0, 0, 1, 0, 1, 3}};
    // The elements scaled to 2^85 in the fuzzer's case, by 2^80 to 2^90 here.
    const auto huge = [](int i, int j) { return ((i == 1 || i == 4) && j < 3) || (i == 5 && j == 4); };
    int overflows = 0;
    for (int n = Order; n <= 8; ++n)
        for (int k = 0; k < 40; ++k) {
            std::mt19937 random(static_cast<std::uint32_t>(100 * n + k));
            // Case 0 keeps the exponent 85 and, through the condition on k in the loop of changes,
            // the original elements.
            const int exponent = k == 0 ? 85 : std::uniform_int_distribution<int>(80, 90)(random);
            // The case sits in the lower right corner behind an identity, which leaves the exact
            // determinant at 0. For order 8 the border is 2, and element (0, 0) of the case lands
            // on (3, 3).
            const int border = n - Order;
            TMatrix m = IdentityMatrix(n);
            for (int i = 0; i < Order; ++i)
                for (int j = 0; j < Order; ++j)
                    m.Data(border + i + 1, border + j + 1)
                        = huge(i, j) ? std::ldexp(found[i][j], exponent) : found[i][j];
            std::uniform_int_distribution<int> pick(0, Order - 1);
            for (int change = 0; k > 0 && change < 2; ++change) {
                const int i = pick(random), j = pick(random);
                // The equal rows are never touched, or the matrix might stop being singular, and a
                // huge element is kept because the overflow depends on it. A draw that hits either
                // is dropped, so a matrix gets at most two changes.
                if (i != 1 && i != 4 && !huge(i, j))
                    m.Data(border + i + 1, border + j + 1) = uniformInt(random, -3, 3);
            }
            SCOPED_TRACE(describe(m));
            const Outcome literalInverse = outcomeOf([&] { return literal::InverseMatrix(m); });
            EXPECT_EQ(outcomeOf([&] { return InverseMatrix(m); }), literalInverse);
            EXPECT_EQ(outcomeOf([&] { return InvertMatrix(m).Determinant; }),
                      outcomeOf([&] { return literal::Determinant(m); }));
            // Adds 1 when the literal inverse raised exactly the overflow error. The three orders
            // make 120 matrices, so the check at the end asks for more than half.
            overflows += literalInverse.error == FloatOverflowError().what();
            if (HasFailure())
                return;
        }
    // Most of the family overflows, or it would not test the fault.
    EXPECT_GT(overflows, 60);
}

TEST(LiteralAgreement, NonSquareAndEmpty)
{
    Tally tally;
    std::mt19937 random(2024);
    for (int k = 0; k < 200; ++k) {
        // Rows and columns are drawn independently from 0 to MaxDim, so empty matrices turn up,
        // and now and then a square one.
        std::uniform_int_distribution<int> size(0, MaxDim);
        TMatrix m = CreateMatrix(size(random), size(random));
        for (int i = 1; i <= m.Rows; ++i)
            for (int j = 1; j <= m.Cols; ++j)
                m.Data(i, j) = uniformInt(random, -9, 9);
        expectAgreement(m, random, true, "case " + std::to_string(k), tally);
        if (HasFailure())
            return;
    }
}

TEST(LiteralAgreement, OrdersNineAndTen)
{
    Tally tally;
    // Only a few single matrices are run, as the literal expansion is slow at these orders, and
    // the inverse is compared just once. The family numbers are positions in the families table,
    // and the seed is that of case 0 in compareFamilies.
    const struct {
        int order;
        std::size_t family;
        bool withInverse;
    } cases[] = {
        {9, 0, true}, {9, 4, false}, {9, 5, false}, {9, 1, false}, {10, 4, false}, {10, 5, false},
    };
    for (const auto &c : cases) {
        const std::uint32_t seed = static_cast<std::uint32_t>(c.family * 1'000'003 + c.order * 10'007);
        std::mt19937 random(seed);
        const TMatrix m = families[c.family].make(random, c.order);
        expectAgreement(m, random, c.withInverse,
                        std::string(families[c.family].name) + ", seed " + std::to_string(seed), tally);
    }
}

// The expansion reads each row of the matrix four columns at a time, up to
// the end of the store: an infinity or NaN in any of those columns, and only
// within the in-use area, must send the determinant the in-order way.
TEST(LiteralAgreement, InfinityOrNaNInEachQuarterOfARow)
{
    const float specials[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // With columns taken in fours, column 1 is in the first group, 5 in the second, and 9 and 10
    // in the third, which the matrix fills only in part. The rows vary too, from the first to the
    // last.
    const struct {
        int order, row, col;
    } places[] = {{9, 9, 9}, {9, 1, 5}, {9, 5, 1}, {10, 10, 10}, {10, 3, 9}};
    std::mt19937 random(14);
    for (const auto &place : places)
        for (const float special : specials) {
            TMatrix m = filled(place.order, random, [](std::mt19937 &r) { return uniformInt(r, -3, 3); });
            m.Data(place.row, place.col) = special;
            SCOPED_TRACE(describe(m));
            EXPECT_EQ(outcomeOf([&] { return Determinant(m); }), outcomeOf([&] { return literal::Determinant(m); }));
        }

    TMatrix m = filled(9, random, [](std::mt19937 &r) { return uniformInt(r, -3, 3); });
    // The matrix has order 9, so row 10 and column 10 are in the store but not in use. A NaN read
    // from there would change the outcome, while the small integers in use can't overflow by
    // themselves.
    for (int k = 1; k <= MaxDim; ++k)
        m.Data(10, k) = m.Data(k, 10) = std::numeric_limits<float>::quiet_NaN();
    const Outcome outcome = outcomeOf([&] { return Determinant(m); });
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome, outcomeOf([&] { return literal::Determinant(m); }));
}

TEST(LiteralAgreement, InverseOfOrderTen)
{
    // Well conditioned, so that every minor of every cofactor is computed and
    // compared through the quotient rather than cut short by an overflow.
    std::mt19937 random(10);
    TMatrix m = CreateMatrix(MaxDim, MaxDim);
    // Elements off the diagonal have magnitudes from 0.25 to just below 2, while those on it lie
    // between 2 and 6 after the added 4.
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            m.Data(i, j) = spread(random, -2, 0) + (i == j ? 4.0f : 0.0f);
    SCOPED_TRACE(describe(m));
    const Outcome fast = outcomeOf([&] { return InverseMatrix(m); });
    // Two equal errors would also compare as equal while showing nothing about the elements, so
    // the result must be known to hold values first.
    ASSERT_TRUE(fast.error.empty()) << fast;
    EXPECT_EQ(fast, outcomeOf([&] { return literal::InverseMatrix(m); }));
}
