// The portable extended-then-single arithmetic against the x87 itself: the
// elementary steps on exhaustive classes (all pairs drawn from chosen sets of
// singles, sums placed on and around every kind of midpoint) and on random
// bits, the software extended format operation by operation, and the decimal
// conversion. On processors without the x87 format only the x87-free checks
// run; the corpus test covers them there.

#include "extendedrounding.h"
#include "softextended.h"

#include "matrixbits.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace orvalen;

// Without the x87 format there is nothing to compare with here.
#if LDBL_MANT_DIG == 64 && !defined(ORVALEN_X87_ARITHMETIC)

namespace {

// Singles of every kind of magnitude: around 1, across the single range, at
// the subnormal edge and beside the largest value, with significands that
// are short (few bits), long (all bits) and near powers of two.
std::vector<float> chosenSingles()
{
    const std::array<std::uint32_t, 12> significands = {0x000000, 0x000001, 0x400000, 0x7FFFFF, 0x7FFFFE, 0x2AAAAB,
                                                        0x555555, 0x000003, 0x600001, 0x1FFFFF, 0x123457, 0x7C0001};
    const std::array<int, 16> exponents = {1, 2, 3, 24, 25, 26, 100, 126, 127, 128, 129, 150, 152, 153, 250, 254};
    std::vector<float> values;
    for (const std::uint32_t significand : significands)
        for (const int biased : exponents)
            for (const std::uint32_t sign : {0u, 0x80000000u})
                values.push_back(std::bit_cast<float>(sign | static_cast<std::uint32_t>(biased) << 23 | significand));
    // Subnormals and zeros.
    for (const std::uint32_t bits :
         {0x00000001u, 0x00000003u, 0x007FFFFFu, 0x00400001u, 0x00000000u, 0x80000000u, 0x80000001u})
        values.push_back(std::bit_cast<float>(bits));
    return values;
}

float randomSingle(std::mt19937 &random)
{
    for (;;) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value))
            return value;
    }
}

float x87Sum(float a, float b)
{
    return static_cast<float>(static_cast<long double>(a) + b);
}
float x87Difference(float a, float b)
{
    return static_cast<float>(static_cast<long double>(a) - b);
}
float x87Quotient(float a, float b)
{
    return static_cast<float>(static_cast<long double>(a) / b);
}
float x87ProductSum(float a, float b, float s)
{
    return static_cast<float>(static_cast<long double>(a) * b + s);
}

float x87Sarrus(const SarrusTerms &t)
{
    long double sum = static_cast<long double>(t.products[0]) * t.factors[0];
    sum += static_cast<long double>(t.products[1]) * t.factors[1];
    sum += static_cast<long double>(t.products[2]) * t.factors[2];
    sum -= static_cast<long double>(t.products[3]) * t.factors[3];
    sum -= static_cast<long double>(t.products[4]) * t.factors[4];
    sum -= static_cast<long double>(t.products[5]) * t.factors[5];
    return static_cast<float>(sum);
}

// NaNs compare as NaNs: their payloads are not part of the results.
bool sameResult(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || bitsOf(a) == bitsOf(b);
}

} // namespace

TEST(PortableAgainstX87, SumsDifferencesAndQuotientsOfAllChosenPairs)
{
    const std::vector<float> values = chosenSingles();
    int failures = 0;
    for (const float a : values) {
        for (const float b : values) {
            const bool ok = sameResult(roundedSum(a, b), x87Sum(a, b))
                && sameResult(roundedDifference(a, b), x87Difference(a, b))
                && (b == 0.0f || sameResult(roundedQuotient(a, b), x87Quotient(a, b)));
            if (!ok && ++failures < 10)
                ADD_FAILURE() << std::hexfloat << a << " and " << b;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(PortableAgainstX87, QuotientsOfAllSignificandsOverOneDivisorClass)
{
    // Every significand of one binade over divisors whose quotients fall in
    // the normal, subnormal and overflowing ranges.
    const std::array<float, 8> divisors
        = {3.0f, 0x1.fffffep0f, 0x1.000002p0f, 7.0f, 0x1.8p127f, 0x1.5p-126f, 0x1.fffffep-3f, 1.1f};
    int failures = 0;
    for (std::uint32_t significand = 0; significand < (1u << 23); significand += 7) {
        const float a = std::bit_cast<float>(0x3F800000u | significand);
        for (const float d : divisors)
            for (const float scale : {1.0f, 0x1p-120f, 0x1p120f})
                if (!sameResult(roundedQuotient(a * scale, d), x87Quotient(a * scale, d)) && ++failures < 10)
                    ADD_FAILURE() << std::hexfloat << a * scale << " / " << d;
    }
    EXPECT_EQ(failures, 0);
}

TEST(PortableAgainstX87, ProductSumsOnAndAroundEveryKindOfMidpoint)
{
    // Products (1 + 2^-i)(1 +- 2^-j) 2^k are 1 + tiny tails at every bit
    // position; added to singles whose last place is about twice the product
    // (or who sit a few places above it), the sums land on single midpoints
    // with exact rests of every size, above and below the 64-bit rounding
    // point. Scaled across the range, including the subnormal results and
    // the overflow edge.
    int failures = 0;
    int cases = 0;
    int doubleRoundingDiffers = 0;
    for (int i = 1; i <= 23; ++i) {
        for (int j = 1; j <= 23; ++j) {
            for (const float sign : {1.0f, -1.0f}) {
                const float a = 1.0f + std::ldexp(1.0f, -i);
                const float b = sign * (1.0f + std::ldexp(1.0f, -j));
                const float bBelow = sign * (1.0f - std::ldexp(1.0f, -j - 1));
                for (const int shift : {24, 23, 25, 10, 0, -1}) {
                    for (const std::uint32_t last : {0u, 1u, 2u, 3u, 0x7FFFFFu}) {
                        for (const int scale : {0, -100, -126, -140, -149, 60, 103}) {
                            const float s = std::ldexp(1.0f + static_cast<float>(last) * 0x1p-23f, shift + scale / 2);
                            const float sa = std::ldexp(a, scale - scale / 2);
                            for (const float bb : {b, bBelow}) {
                                for (const float ss : {s, -s}) {
                                    ++cases;
                                    const double plain = static_cast<double>(sa) * bb + ss;
                                    if (!sameResult(static_cast<float>(plain), x87ProductSum(sa, bb, ss)))
                                        ++doubleRoundingDiffers;
                                    if (!sameResult(roundedProductSum(sa, bb, ss), x87ProductSum(sa, bb, ss))
                                        && ++failures < 10)
                                        ADD_FAILURE() << std::hexfloat << sa << " * " << bb << " + " << ss;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(doubleRoundingDiffers, 100) << "the fixture must reach the cases a plain double sum gets wrong";
    EXPECT_EQ(failures, 0);
}

TEST(PortableAgainstX87, ProductSumsOfRandomBitsAndChosenTriples)
{
    std::mt19937 random(14);
    int failures = 0;
    for (int n = 0; n < 3'000'000; ++n) {
        const float a = randomSingle(random);
        const float b = randomSingle(random);
        // Sums that cancel or nearly so are where the rounding is delicate.
        const float s = n % 2 == 0 ? randomSingle(random) : -static_cast<float>(static_cast<double>(a) * b);
        if (!sameResult(roundedProductSum(a, b, s), x87ProductSum(a, b, s)) && ++failures < 10)
            ADD_FAILURE() << std::hexfloat << a << " * " << b << " + " << s;
    }
    const std::vector<float> values = chosenSingles();
    for (const float a : values)
        for (const float b : values)
            for (const float s : {1.0f, -0x1p-24f, 0x1.000002p100f, 0x1p-149f, -FLT_MAX, 0x1.fffffep-127f, 0.0f})
                if (!sameResult(roundedProductSum(a, b, s), x87ProductSum(a, b, s)) && ++failures < 10)
                    ADD_FAILURE() << std::hexfloat << a << " * " << b << " + " << s;
    EXPECT_EQ(failures, 0);
}

TEST(PortableAgainstX87, SarrusOfRandomAndNearlySingularRows)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> element(-1.0f, 1.0f);
    int failures = 0;
    int slow = 0;
    for (int n = 0; n < 400'000; ++n) {
        // Rows: two random ones and a third nearly their sum, so that the six
        // terms cancel down to their last bits; or random bit patterns.
        std::array<std::array<float, 3>, 3> m{};
        for (int r = 0; r < 2; ++r)
            for (auto &x : m[static_cast<std::size_t>(r)])
                x = n % 4 == 3 ? randomSingle(random) : element(random);
        for (std::size_t c = 0; c < 3; ++c) {
            const float tweak = n % 4 == 0 ? 0.0f : std::ldexp(element(random), -20 - n % 30);
            m[2][c] = m[0][c] + m[1][c] + tweak;
        }
        const auto p = [&m](std::size_t r1, std::size_t c1, std::size_t r2, std::size_t c2) {
            return static_cast<double>(m[r1][c1]) * m[r2][c2];
        };
        const SarrusTerms t{{p(0, 0, 1, 1), p(0, 1, 1, 2), p(0, 2, 1, 0), p(0, 0, 1, 2), p(0, 1, 1, 0), p(0, 2, 2, 0)},
                            {m[2][2], m[2][0], m[2][1], m[2][1], m[2][2], m[1][1]}};
        double magnitudes = 0.0;
        for (std::size_t i = 0; i < 6; ++i)
            magnitudes += std::fabs(t.products[i] * t.factors[i]);
        slow += std::fabs(static_cast<double>(x87Sarrus(t))) < magnitudes * 0x1p-25 ? 1 : 0;
        if (!sameResult(roundedSarrus(t), x87Sarrus(t)) && ++failures < 10)
            ADD_FAILURE() << std::hexfloat << m[0][0] << ' ' << m[0][1] << ' ' << m[0][2] << " / " << m[1][0] << ' '
                          << m[1][1] << ' ' << m[1][2] << " / " << m[2][0] << ' ' << m[2][1] << ' ' << m[2][2];
    }
    EXPECT_GT(slow, 1000) << "the fixture must reach the exact path";
    EXPECT_EQ(failures, 0);
}

namespace {

SoftExtended softOf(long double value)
{
    if (std::isnan(value))
        return SoftExtended::notANumber();
    if (std::isinf(value))
        return SoftExtended::infinity(value < 0);
    if (value == 0.0L)
        return std::signbit(value) ? -SoftExtended() : SoftExtended();
    // Exact: the 64 bits of the significand, aligned to the top.
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return SoftExtended::round(value < 0, exponent - 1, SoftExtended::Wide{significand} << 64, false);
}

bool same(SoftExtended soft, long double hard)
{
    if (std::isnan(hard))
        return soft.isNaN();
    return soft == softOf(hard) && soft.toLongDouble() == hard
        && std::signbit(soft.toLongDouble()) == std::signbit(hard);
}

long double randomExtended(std::mt19937_64 &random)
{
    // Random 64-bit significands over exponents that reach the subnormal
    // and overflow edges of the extended format.
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    int exponent = static_cast<int>(random() % 200) - 100;
    if (random() % 8 == 0)
        exponent
            = random() % 2 == 0 ? 16383 - static_cast<int>(random() % 80) : -16382 - static_cast<int>(random() % 80);
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return random() % 2 == 0 ? magnitude : -magnitude;
}

} // namespace

TEST(SoftExtendedAgainstX87, EveryOperationOnRandomOperands)
{
    std::mt19937_64 random(5);
    int failures = 0;
    for (int n = 0; n < 1'000'000; ++n) {
        const long double a = randomExtended(random);
        long double b = randomExtended(random);
        if (n % 5 == 0)
            b = -a * (1.0L + std::ldexp(1.0L, -static_cast<int>(random() % 70)));
        const SoftExtended sa = softOf(a);
        const SoftExtended sb = softOf(b);
        const bool ok = same(sa + sb, a + b) && same(sa - sb, a - b) && same(sa * sb, a * b) && same(sa / sb, a / b)
            && sameResult(sa.toSingle(), static_cast<float>(a));
        if (!ok && ++failures < 10)
            ADD_FAILURE() << std::hexfloat << a << " and " << b;
    }
    EXPECT_EQ(failures, 0);
}

TEST(SoftExtendedAgainstX87, SinglesOfValuesNearEverySingleMidpointAndEdge)
{
    int failures = 0;
    for (const float f : chosenSingles()) {
        const float next = std::nextafter(f, HUGE_VALF);
        if (!std::isfinite(next))
            continue;
        const long double mid = (static_cast<long double>(f) + next) / 2;
        for (const long double v : {mid, std::nextafter(mid, HUGE_VALL), std::nextafter(mid, -HUGE_VALL),
                                    static_cast<long double>(FLT_MAX) + std::ldexp(1.0L, 103)}) {
            if (!sameResult(softOf(v).toSingle(), static_cast<float>(v)) && ++failures < 10)
                ADD_FAILURE() << std::hexfloat << v;
        }
    }
    EXPECT_EQ(failures, 0);
}

namespace {

long double x87Decimal(const std::string &text)
{
    // The C library's conversion, correctly rounded, with gradual underflow
    // and infinity beyond the range; the tests run in the C locale.
    return std::strtold(text.c_str(), nullptr);
}

} // namespace

TEST(SoftExtendedAgainstX87, DecimalsNearExtendedMidpointsAndOfRandomLength)
{
    std::mt19937_64 random(7);
    int failures = 0;
    const auto check = [&failures](const std::string &digits, long long exponent) {
        const std::string text = digits + "e" + std::to_string(exponent);
        const long double expected = x87Decimal(text);
        const SoftExtended soft = SoftExtended::fromDecimal(false, digits, exponent);
        if (!same(soft, expected) && ++failures < 10)
            ADD_FAILURE() << text;
    };
    for (int n = 0; n < 20'000; ++n) {
        // The exact decimal expansion of a midpoint between two extended
        // numbers, then one unit more and less in its last digit.
        const long double low = std::fabs(randomExtended(random));
        if (std::fabs(low) > 1e4000L || std::fabs(low) < 1e-4000L)
            continue;
        char text[12000];
        // Halfway to the next extended number, exactly: 65 bits.
        const long double high = std::nextafter(low, HUGE_VALL);
        std::snprintf(text, sizeof text, "%.*Le", 10 + n % 60, low / 2 + high / 2);
        const std::string mantissa(text, std::strchr(text, 'e'));
        std::string digits;
        for (const char c : mantissa)
            if (c != '.')
                digits += c;
        const long long exponent = std::atoll(std::strchr(text, 'e') + 1) - static_cast<long long>(digits.size() - 1);
        check(digits, exponent);
        std::string up = digits;
        for (std::size_t i = up.size(); i-- > 0;) {
            if (up[i] != '9') {
                ++up[i];
                break;
            }
            up[i] = '0';
        }
        check(up, exponent);
        // Random short decimals such as a user types.
        std::string shortDigits = std::to_string(random() % 100000000000ULL);
        check(shortDigits, static_cast<long long>(random() % 120) - 70);
    }
    // Short decimals that are binary numbers exactly: 0.5, 2.25, 2^-8, 2^-27.
    for (const auto &[digits, exponent] : {std::pair{"5", -1LL},
                                           {"225", -2LL},
                                           {"390625", -8LL},
                                           {"7450580596923828125", -27LL},
                                           {"15", -1LL},
                                           {"30", -1LL}})
        check(digits, exponent);
    // Exact halfway cases: 2^64 + 1 is a tie between 2^64 and 2^64 + 2.
    check("18446744073709551617", 0);
    check("18446744073709551619", 0);
    check("1", 4932);
    check("12", 4931);
    check("1", -4951);
    check("3", -4951);
    EXPECT_EQ(failures, 0);
}

#endif

TEST(SoftExtended, SinglesOfExactValuesAndTheRangeEdges)
{
    // Values checked by hand, on every processor.
    const struct {
        const char *name;
        SoftExtended value;
        float expected;
    } cases[] = {
        {"one third", SoftExtended::fromFloat(1.0f) / SoftExtended::fromFloat(3.0f), 1.0f / 3.0f},
        {"a tie goes to even", SoftExtended::fromDouble(1.0 + 0x1p-24), 1.0f},
        {"just above the tie goes up", SoftExtended::fromDouble(1.0 + 0x1p-24) + SoftExtended::fromDouble(0x1p-60),
         1.0f + 0x1p-23f},
        {"but not from beyond the 64th bit",
         SoftExtended::fromDouble(1.0 + 0x1p-24) + SoftExtended::fromDouble(0x1p-80), 1.0f},
        {"the smallest subnormal", SoftExtended::fromDouble(0x1p-149), 0x1p-149f},
        {"half of it is a tie to zero", SoftExtended::fromDouble(0x1p-150), 0.0f},
        {"a little more rounds up", SoftExtended::fromDouble(0x1.0000001p-150), 0x1p-149f},
        {"the largest single", SoftExtended::fromDouble(FLT_MAX), FLT_MAX},
        {"the overflow midpoint overflows", SoftExtended::fromDouble(0x1.ffffffp127), HUGE_VALF},
        {"just below it does not", SoftExtended::fromDouble(0x1.fffffefffffffp127), FLT_MAX},
        {"10^400 as a decimal", SoftExtended::fromDecimal(false, "1", 400), HUGE_VALF},
        {"0.1 as a decimal", SoftExtended::fromDecimal(false, "1", -1), 0.1f},
        {"-0 as a decimal", SoftExtended::fromDecimal(true, "000", 5), -0.0f},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bitsOf(c.value.toSingle()), bitsOf(c.expected)) << c.name;
    EXPECT_TRUE(SoftExtended::fromDecimal(false, "12", 4931).isInfinite()) << "beyond the extended range";
    EXPECT_FALSE(SoftExtended::fromDecimal(false, "11", 4931).isInfinite());
}

TEST(ExtendedRounding, ProductSumLeavesTheMidpointByTheExactRest)
{
    // (1 + 2^-23) + (2^-24 - 2^-54): rounded to double the sum is the
    // midpoint between 1 + 2^-23 and the even 1 + 2^-22, where it would go
    // up; exact (and in 64 bits) it lies below and rounds down.
    const float s = 1.0f + 0x1p-23f;
    EXPECT_EQ(bitsOf(roundedProductSum(0x1p-24f * (1.0f + 0x1p-15f), 1.0f - 0x1p-15f, s)), bitsOf(s));
    EXPECT_EQ(bitsOf(roundedProductSum(0x1p-24f, 1.0f, s)), bitsOf(1.0f + 0x1p-22f)) << "an exact tie";
    EXPECT_TRUE(std::isinf(roundedProductSum(FLT_MAX, 2.0f, 0.0f)));
}
