// The kernels are written once with the compiler's portable vectors (four
// doubles) and built twice on x86-64: for the baseline (SSE2) and for AVX2
// with FMA, taken when the processor has them. Every step rounds as the
// scalar arithmetic does, so the choice never changes a bit.

#include "lanes.h"

#include "extendedrounding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The vector helpers are always inlined into their callers, so the ABI of
// passing vectors between functions never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace orvalen::lanes {

namespace {

// The sets of three columns x < y < z in colexicographic order, those of n
// columns the first binomial(n, 3); with where each one's lanes lie in the
// tables of SarrusProducts, in doubles, by column (x, y and z: the third
// row) and by pair of columns (x y, y z and x z: differences).
struct ColumnTriple {
    std::array<std::uint8_t, 3> columns;
    std::array<std::uint16_t, 3> ofColumns;
    std::array<std::uint16_t, 3> ofPairs;
};

inline constexpr std::array<ColumnTriple, binomial(MaxDim, 3)> ColumnTriples = [] {
    std::array<ColumnTriple, binomial(MaxDim, 3)> triples{};
    const auto index = [](int c) { return static_cast<std::uint8_t>(c); };
    const auto column = [](int c) { return static_cast<std::uint16_t>(c * Slots); };
    const auto pair = [](int a, int b) { return static_cast<std::uint16_t>((a * MaxDim + b) * 4); };
    std::size_t place = 0;
    for (int z = 2; z < MaxDim; ++z)
        for (int y = 1; y < z; ++y)
            for (int x = 0; x < y; ++x)
                triples[place++] = {{index(x), index(y), index(z)},
                                    {column(x), column(y), column(z)},
                                    {pair(x, y), pair(y, z), pair(x, z)}};
    return triples;
}();

// A bound of the sum of the six terms' magnitudes of any minor of order 3
// whose elements are at most `largest` in magnitude (ARITHMETIC.md 4).
double sarrusSizesBound(double largest)
{
    return std::max(6 * largest * largest * largest * RoundingsAllowance, LeastSarrusBound);
}

// Order 3 of separate rows once the first two rows' differences are formed,
// rows[r][c * Slots + 8] to + 11 the element of column c in row r + 1: for
// x < y, differences[(x * MaxDim + y) * 4] to + 3 is row 1's element of
// column x times row 2's of column y less the same with x and y swapped. No
// minor's six terms' sum of magnitudes exceeds sizesBound.
struct SarrusProducts {
    int n;
    const double (*rows)[MaxDim * Slots];
    const double *differences;
    double sizesBound;
    double *minors;
    int stride;
    bool normalRange;

    float exactly(int x, int y, int z, int slot) const
    {
        const std::array<int, 3> columns{x, y, z};
        const auto element = [&](std::size_t row, std::size_t col) {
            return rows[row][static_cast<std::size_t>(columns[col] * Slots + slot)];
        };
        return roundedSarrus(sarrusTermsOf(element));
    }
};

#if !defined(ORVALEN_X87_ARITHMETIC)
// The baseline: GCC's portable four-lane vectors, two SSE2 halves on x86-64.
namespace baseline {
typedef double Doubles __attribute__((vector_size(32)));
typedef long long Words __attribute__((vector_size(32)));
typedef int HalfWords __attribute__((vector_size(32)));
typedef float Singles __attribute__((vector_size(16)));
#if defined(__x86_64__)
// (GCC's own conversions between four floats and four doubles go through
// memory, so the SSE2 ones are spelled out.)
[[gnu::always_inline]] inline Doubles roundedToSingle(Doubles value)
{
    __m128d halves[2];
    std::memcpy(halves, &value, sizeof value);
    for (__m128d &half : halves)
        half = _mm_cvtps_pd(_mm_cvtpd_ps(half));
    std::memcpy(&value, halves, sizeof value);
    return value;
}
#else
[[gnu::always_inline]] inline Doubles roundedToSingle(Doubles value)
{
    return __builtin_convertvector(__builtin_convertvector(value, Singles), Doubles);
}
#endif

[[gnu::always_inline]] inline Doubles productSum(bool subtract, Doubles sum, Doubles a, Doubles b)
{
    return subtract ? sum - a * b : sum + a * b;
}

[[gnu::always_inline]] inline bool anyLane(Words lanes)
{
    return (lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0;
}

// Of lanes each all ones or all zeros.
[[gnu::always_inline]] inline bool everyLane(Words lanes)
{
    return (lanes[0] & lanes[1] & lanes[2] & lanes[3]) != 0;
}

// A lane of the marks is set when one of its sums lay on a midpoint.
using MidpointMarks = HalfWords;

[[gnu::always_inline]] inline MidpointMarks noMidpoints()
{
    return MidpointMarks{};
}

[[gnu::always_inline]] inline void markMidpoints(MidpointMarks &marks, HalfWords belowSingle)
{
    marks |= belowSingle == 0;
}

[[gnu::always_inline]] inline bool anyMidpoint(MidpointMarks marks)
{
    for (int lane = 1; lane < 8; ++lane)
        marks[0] |= marks[lane];
    return marks[0] != 0;
}

[[gnu::always_inline]] inline void keepInRegister(Doubles &) {}

// The low (Word 0) or high (Word 1) 32 bits of each lane of both.
template <int Word>
[[gnu::always_inline]] inline HalfWords wordsOf(Doubles first, Doubles second)
{
    const auto a = reinterpret_cast<HalfWords>(first);
    const auto b = reinterpret_cast<HalfWords>(second);
#if defined(__clang__)
    return __builtin_shufflevector(a, b, Word, 2 + Word, 4 + Word, 6 + Word, 8 + Word, 10 + Word, 12 + Word, 14 + Word);
#else
    return __builtin_shuffle(a, b, HalfWords{0, 2, 4, 6, 8, 10, 12, 14} + Word);
#endif
}

[[gnu::always_inline]] inline HalfWords lowHalves(Doubles first, Doubles second)
{
    return wordsOf<0>(first, second);
}

[[gnu::always_inline]] inline HalfWords highHalves(Doubles first, Doubles second)
{
    return wordsOf<1>(first, second);
}
#include "lanekernels.inc"
} // namespace baseline

#if defined(__x86_64__)
#define ORVALEN_AVX2_LANES 1
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif
namespace avx2 {
typedef double Doubles __attribute__((vector_size(32)));
typedef long long Words __attribute__((vector_size(32)));
typedef int HalfWords __attribute__((vector_size(32)));
[[gnu::always_inline]] inline Doubles roundedToSingle(Doubles value)
{
    return reinterpret_cast<Doubles>(_mm256_cvtps_pd(_mm256_cvtpd_ps(reinterpret_cast<__m256d>(value))));
}

[[gnu::always_inline]] inline bool anyLane(Words lanes)
{
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(lanes)) != 0;
}

// Of lanes each all ones or all zeros.
[[gnu::always_inline]] inline bool everyLane(Words lanes)
{
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(lanes)) == 0xF;
}

// The product is exact, so the fused form rounds as the separate one does.
[[gnu::always_inline]] inline Doubles productSum(bool subtract, Doubles sum, Doubles a, Doubles b)
{
    const auto s = reinterpret_cast<__m256d>(sum);
    const auto x = reinterpret_cast<__m256d>(a);
    const auto y = reinterpret_cast<__m256d>(b);
    return reinterpret_cast<Doubles>(subtract ? _mm256_fnmadd_pd(x, y, s) : _mm256_fmadd_pd(x, y, s));
}

// The marks keep the least of the bits below a single's last place seen in
// each lane: one instruction a term where setting flags takes two. Zero is a
// midpoint.
using MidpointMarks = HalfWords;

[[gnu::always_inline]] inline MidpointMarks noMidpoints()
{
    return MidpointMarks{} - 1;
}

[[gnu::always_inline]] inline void markMidpoints(MidpointMarks &marks, HalfWords belowSingle)
{
    marks = reinterpret_cast<MidpointMarks>(
        _mm256_min_epu32(reinterpret_cast<__m256i>(marks), reinterpret_cast<__m256i>(belowSingle)));
}

[[gnu::always_inline]] inline bool anyMidpoint(MidpointMarks marks)
{
    const __m256i zeros = _mm256_cmpeq_epi32(reinterpret_cast<__m256i>(marks), _mm256_setzero_si256());
    return _mm256_movemask_epi8(zeros) != 0;
}

// Left to itself the compiler loads a value shared by two terms twice, once
// into each product.
[[gnu::always_inline]] inline void keepInRegister(Doubles &value)
{
    asm("" : "+x"(value));
}

[[gnu::always_inline]] inline HalfWords lowHalves(Doubles first, Doubles second)
{
    // Per 128-bit half: the low words of first's two lanes, then second's.
    return reinterpret_cast<HalfWords>(
        _mm256_shuffle_ps(reinterpret_cast<__m256>(first), reinterpret_cast<__m256>(second), 0x88));
}

[[gnu::always_inline]] inline HalfWords highHalves(Doubles first, Doubles second)
{
    return reinterpret_cast<HalfWords>(
        _mm256_shuffle_ps(reinterpret_cast<__m256>(first), reinterpret_cast<__m256>(second), 0xDD));
}
#include "lanekernels.inc"
} // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool processorHasAvx2()
{
    // Also before the library's own constructors have run.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

#define ORVALEN_DISPATCH(call)                                                                                         \
    do {                                                                                                               \
        if (avx2Kernels.load(std::memory_order_relaxed))                                                               \
            return avx2::call;                                                                                         \
        return baseline::call;                                                                                         \
    } while (false)
#else
#define ORVALEN_DISPATCH(call) return baseline::call
#endif

bool expandOrderInVectors(int k, const LaneOrder &order, Magnitudes &magnitudes)
{
    ORVALEN_DISPATCH(expandOrder(k, order, magnitudes));
}

void splitRowsInVectors(const SplitRows &rows)
{
    ORVALEN_DISPATCH(splitRows(rows));
}

void differencesOfRowsInVectors(const SarrusOfRows &in, double *differences)
{
    ORVALEN_DISPATCH(differencesOfRows(in, differences));
}

void sarrusOfRowsInVectors(const SarrusProducts &in, Magnitudes &magnitudes)
{
    ORVALEN_DISPATCH(sarrusOfRows(in, magnitudes));
}

Magnitudes rowMagnitudesInVectors(const float *row, int n)
{
    ORVALEN_DISPATCH(rowMagnitudes(row, n));
}

bool quotientsInVectors(const SignedQuotients &row)
{
    ORVALEN_DISPATCH(quotients(row));
}

#undef ORVALEN_DISPATCH
#endif

// The same order one lane and one term at a time, with every case of the
// exact step.
Magnitudes expandOrderExactly(int k, const LaneOrder &order)
{
    Magnitudes magnitudes;
    const int lanes = 4 * order.blocks;
    const PairTerm *term = order.terms;
    double *to = order.minors;
    for (int place = 0; place < order.count; place += 2, term += k)
        for (int minor = 0; minor < 2; ++minor, to += order.stride)
            for (int lane = 0; lane < lanes; ++lane) {
                float sum = 0.0f;
                for (int t = 0; t < k; ++t) {
                    const auto shared = static_cast<float>(order.base[term[t].shared + lane]);
                    const int own = minor == 0 ? term[t].first : term[t].second;
                    const auto factor = static_cast<float>(order.base[own + lane]);
                    sum = roundedProductSum(t % 2 == 0 ? shared : -shared, factor, sum);
                }
                to[lane] = sum;
                magnitudes.add(sum);
            }
    return magnitudes;
}

} // namespace

#if defined(ORVALEN_AVX2_LANES)
// Known once, so that each kernel's call tests one flag.
std::atomic<bool> avx2Kernels{processorHasAvx2()};
#else
std::atomic<bool> avx2Kernels{false};
#endif

Magnitudes evaluateOrder(int k, const LaneOrder &order, const Magnitudes &below, const Magnitudes &elements)
{
#if defined(ORVALEN_X87_ARITHMETIC)
    (void)below;
    (void)elements;
#else
    // ARITHMETIC.md 4.
    const bool noSubnormals = below.smallest * elements.smallest >= LeastNormalProduct;
    const bool noOverflow = k * below.largest * elements.largest * RoundingsAllowance <= LargestSingle;
    Magnitudes magnitudes;
    if (noSubnormals && noOverflow && !expandOrderInVectors(k, order, magnitudes))
        return magnitudes;
#endif
    return expandOrderExactly(k, order);
}

void fillSplitRows(const SplitRows &rows)
{
#if defined(ORVALEN_X87_ARITHMETIC)
    for (int col = 0; col < rows.n; ++col)
        for (int slot = rows.first; slot < Slots; ++slot)
            rows.lanes[col * Slots + slot] = slot < rows.split ? rows.plain[col] : rows.other[col];
#else
    splitRowsInVectors(rows);
#endif
}

bool sarrusInNormalRange(const Magnitudes &elements)
{
    const double smallest = elements.smallest;
    return smallest * smallest * smallest >= LeastNormalCube && sarrusSizesBound(elements.largest) <= LargestSingle;
}

Magnitudes evaluateSarrus(const SarrusOfRows &in)
{
    alignas(32) double differences[MaxDim * MaxDim * 4];
    const double sizesBound = sarrusSizesBound(in.largestElement);
    const SarrusProducts terms{in.n, in.rows, differences, sizesBound, in.minors, in.stride, in.normalRange};
    Magnitudes magnitudes;
#if defined(ORVALEN_X87_ARITHMETIC)
    double *to = in.minors;
    for (int z = 2; z < in.n; ++z)
        for (int y = 1; y < z; ++y)
            for (int x = 0; x < y; ++x, to += in.stride) {
                for (int slot = Slots - 4; slot < Slots; ++slot) {
                    to[slot] = terms.exactly(x, y, z, slot);
                    magnitudes.add(to[slot]);
                }
                std::fill_n(to + Slots - 8, 4, to[Slots - 4]);
            }
#else
    differencesOfRowsInVectors(in, differences);
    sarrusOfRowsInVectors(terms, magnitudes);
#endif
    return magnitudes;
}

Magnitudes magnitudesOfRow(const float *row, int n)
{
#if defined(ORVALEN_X87_ARITHMETIC)
    return magnitudesOfFinite(row, n);
#else
    return rowMagnitudesInVectors(row, n);
#endif
}

bool divideLanes(const SignedQuotients &row)
{
#if defined(ORVALEN_X87_ARITHMETIC)
    bool finite = true;
    for (int i = 0; i < row.n; ++i) {
        const auto lane = static_cast<float>(row.lanes[i]);
        const float quotient = roundedQuotient((i % 2 == 0) == row.negateFirst ? -lane : lane, row.divisor);
        finite &= std::isfinite(quotient);
        row.to[i] = quotient;
    }
    return finite;
#else
    return quotientsInVectors(row);
#endif
}

} // namespace orvalen::lanes
