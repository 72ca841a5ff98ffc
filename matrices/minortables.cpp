// The table kernels are written once with the compiler's portable vectors
// (four doubles) and built twice on x86-64: for the baseline (SSE2) and for
// AVX2, taken when the processor has it. Every step rounds as the scalar
// arithmetic does (extendedrounding.h), so the choice never changes a bit.
//
// A term adds smaller * element to a running sum, all singles: the product is
// exact in double, the double sum rounded to single is what the x87 stores,
// unless the double sum lies exactly on a midpoint between singles (then the
// lane is redone by the exact scalar step) or below the normal single range,
// where the midpoint test does not hold. That last case is ruled out per
// order: every value of an order is a multiple of the smallest last place of
// its smaller minors times that of its elements, at least
// |smallest minor| * |smallest element| * 2^-48; when that is 2^-126 or more
// no sum can be subnormal. Otherwise the order takes the exact scalar steps.

#include "minortables.h"

#include "extendedrounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The vector helpers are always inlined into their callers, so the ABI of
// passing vectors between functions never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace orvalen {

namespace {

using minorplan::Lead;
using minorplan::OrderPlan;
using minorplan::Plan;
using minorplan::Step;

// The same terms one at a time, each with every case of the exact step.
void addStepsExactly(const std::vector<Step> &steps, const double *smaller, double *sums, const double *factors)
{
    for (const Step &step : steps) {
        const auto element = static_cast<float>(factors[step.factor]);
        for (int lane = 0; lane < 4; ++lane) {
            if (((step.laneBits >> lane) & 1u) == 0)
                continue;
            double &sum = sums[step.sum + lane];
            sum = roundedProductSum(static_cast<float>(smaller[step.smaller + lane]), element, static_cast<float>(sum));
        }
    }
}

struct OrderInputs {
    const OrderPlan *plan;
    const double *smallerPlain;
    const double *smallerMirrored;
    const double *factors;
    double *mirroredSums;
    double *sums;
    bool exact;
};

// The rule of Sarrus for the minors {x, y, z}, x = 0 ... y - 1, of each group:
// products[x][y] is a(row1, x) * a(row2, y), columns[y][x] the same value,
// third the third row. See roundedSarrus for the bound.
struct SarrusInputs {
    const double (*products)[MaxDim];
    const double (*columns)[MaxDim];
    const double *third;
    const std::vector<Plan::SarrusGroup> *groups;
    double *minors;
};

// laneMasks[bits]: lane i all ones when bit i is set.
constexpr auto laneMasks = [] {
    std::array<std::array<long long, 4>, 16> masks{};
    for (std::size_t bits = 0; bits < 16; ++bits)
        for (std::size_t lane = 0; lane < 4; ++lane)
            masks[bits][lane] = ((bits >> lane) & 1u) != 0 ? -1 : 0;
    return masks;
}();

// The baseline: two lanes of SSE2 on x86-64, four portable lanes elsewhere.
namespace baseline {
#if defined(__x86_64__)
typedef double Doubles __attribute__((vector_size(16)));
typedef float Singles __attribute__((vector_size(8)));
typedef long long Words __attribute__((vector_size(16)));
typedef int SingleWords __attribute__((vector_size(8)));

inline bool anyLane(Words mask)
{
    return _mm_movemask_pd(reinterpret_cast<__m128d>(mask)) != 0;
}

inline Doubles widened(Singles value)
{
    __m128 four;
    std::memcpy(&four, &value, sizeof value);
    return reinterpret_cast<Doubles>(_mm_cvtps_pd(four));
}

inline Doubles roundedToSingle(Doubles value)
{
    return reinterpret_cast<Doubles>(_mm_cvtps_pd(_mm_cvtpd_ps(reinterpret_cast<__m128d>(value))));
}

inline Doubles select(Words mask, Doubles yes, Doubles no)
{
    return reinterpret_cast<Doubles>((reinterpret_cast<Words>(yes) & mask) | (reinterpret_cast<Words>(no) & ~mask));
}
#else
typedef double Doubles __attribute__((vector_size(32)));
typedef float Singles __attribute__((vector_size(16)));
typedef long long Words __attribute__((vector_size(32)));
typedef int SingleWords __attribute__((vector_size(16)));

inline bool anyLane(Words mask)
{
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
}

inline Doubles widened(Singles value)
{
    return __builtin_convertvector(value, Doubles);
}

inline Doubles roundedToSingle(Doubles value)
{
    return widened(__builtin_convertvector(value, Singles));
}

inline Doubles select(Words mask, Doubles yes, Doubles no)
{
    return reinterpret_cast<Doubles>((reinterpret_cast<Words>(yes) & mask) | (reinterpret_cast<Words>(no) & ~mask));
}
#endif
#include "minorkernels.inc"
} // namespace baseline

// AVX2: four lanes, built with GCC's per-function target so that one program
// runs on every x86-64 processor.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(ORVALEN_X87_ARITHMETIC)
#define ORVALEN_AVX2_KERNELS 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
typedef double Doubles __attribute__((vector_size(32)));
typedef float Singles __attribute__((vector_size(16)));
typedef long long Words __attribute__((vector_size(32)));
typedef int SingleWords __attribute__((vector_size(16)));

inline bool anyLane(Words mask)
{
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) != 0;
}

inline Doubles widened(Singles value)
{
    return reinterpret_cast<Doubles>(_mm256_cvtps_pd(reinterpret_cast<__m128>(value)));
}

inline Doubles roundedToSingle(Doubles value)
{
    return reinterpret_cast<Doubles>(_mm256_cvtps_pd(_mm256_cvtpd_ps(reinterpret_cast<__m256d>(value))));
}

inline Doubles select(Words mask, Doubles yes, Doubles no)
{
    return reinterpret_cast<Doubles>(_mm256_blendv_pd(reinterpret_cast<__m256d>(no), reinterpret_cast<__m256d>(yes),
                                                      reinterpret_cast<__m256d>(mask)));
}
#include "minorkernels.inc"
} // namespace avx2
#pragma GCC pop_options

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void expandOrder(const OrderInputs &in)
{
#if defined(ORVALEN_AVX2_KERNELS)
    if (hasAvx2())
        return avx2::expandOrder(in);
#endif
    baseline::expandOrder(in);
}

void summarize(const double *values, std::size_t count, double &smallest, double &largest)
{
#if defined(ORVALEN_AVX2_KERNELS)
    if (hasAvx2())
        return avx2::summarize(values, count, smallest, largest);
#endif
    baseline::summarize(values, count, smallest, largest);
}

[[maybe_unused]] void sarrus(const SarrusInputs &in)
{
#if defined(ORVALEN_AVX2_KERNELS)
    if (hasAvx2())
        return avx2::sarrus(in);
#endif
    baseline::sarrus(in);
}

// Colexicographic place among the sets of the same size.
int colexPlace(unsigned set)
{
    static constexpr auto binomials = [] {
        std::array<std::array<int, MaxDim + 1>, MaxDim + 1> table{};
        for (std::size_t n = 0; n <= MaxDim; ++n) {
            table[n][0] = 1;
            for (std::size_t k = 1; k <= n; ++k)
                table[n][k] = table[n - 1][k - 1] + (k <= n - 1 ? table[n - 1][k] : 0);
        }
        return table;
    }();
    int place = 0;
    std::size_t index = 0;
    for (unsigned rest = set; rest != 0; rest &= rest - 1)
        place += binomials[static_cast<std::size_t>(std::countr_zero(rest))][++index];
    return place;
}

} // namespace

void MinorTables::fillSarrus(const TMatrix &m, int row1, int row2, int row3)
{
    const int n = m_plan->n;
    // A row more than used: the last vector steps read past their group.
    alignas(32) double products[MaxDim + 1][MaxDim] = {};
    [[maybe_unused]] alignas(32) double columns[MaxDim + 1][MaxDim] = {};
    alignas(32) double third[MaxDim + 4] = {};
    for (int x = 0; x < n; ++x) {
        third[x] = m.Data(row3, x + 1);
        for (int y = 0; y < n; ++y) {
            products[x][y] = static_cast<double>(m.Data(row1, x + 1)) * static_cast<double>(m.Data(row2, y + 1));
            columns[y][x] = products[x][y];
        }
    }
#if defined(ORVALEN_X87_ARITHMETIC)
    double *minors = plainRow(3) + Lead;
    for (const Plan::SarrusGroup &group : m_plan->sarrusGroups) {
        const std::size_t y = group.y;
        const std::size_t z = group.z;
        for (std::size_t x = 0; x < y; ++x) {
            const SarrusTerms terms{
                {products[x][y], products[y][z], products[z][x], products[x][z], products[y][x], products[z][y]},
                {static_cast<float>(third[z]), static_cast<float>(third[x]), static_cast<float>(third[y]),
                 static_cast<float>(third[y]), static_cast<float>(third[z]), static_cast<float>(third[x])}};
            minors[group.first + x] = roundedSarrus(terms);
        }
    }
#else
    sarrus({products, columns, third, &m_plan->sarrusGroups, plainRow(3) + Lead});
#endif
    finishOrder(3);
}

void MinorTables::fillOrder(const MinorTables &smaller, const TMatrix &m, int size, int row)
{
    const int n = m_plan->n;
    const auto order = static_cast<std::size_t>(size);
    alignas(32) double factors[2 * MaxDim] = {};
    double smallestElement = HUGE_VAL;
    for (int col = 0; col < n; ++col) {
        const float element = m.Data(row, col + 1);
        factors[2 * col] = element;
        factors[2 * col + 1] = -element;
        if (element != 0.0f)
            smallestElement = std::min(smallestElement, std::fabs(static_cast<double>(element)));
    }
    // See the top of the file: no subnormal sums when this holds. The x87
    // reference takes the scalar steps, which are its own arithmetic.
#if defined(ORVALEN_X87_ARITHMETIC)
    const bool exact = true;
    (void)smallestElement;
#else
    const bool exact = smaller.m_smallest[order - 1] * smallestElement < 0x1p-78;
#endif
    alignas(32) double mirroredSums[Room];
    expandOrder({&m_plan->orders[order], smaller.plainRow(size - 1), smaller.mirroredRow(size - 1), factors,
                 mirroredSums + Lead, plainRow(size) + Lead, exact});
    finishOrder(size);
}

void MinorTables::finishOrder(int size)
{
    const auto order = static_cast<std::size_t>(size);
    const OrderPlan &plan = m_plan->orders[order];
    const auto count = static_cast<std::size_t>(plan.count);
    double *plain = plainRow(size) + Lead;
    double *mirrored = mirroredRow(size) + Lead;
    // The mirrored layout serves only the next order's low columns.
    const bool nextUsesMirrored = size < m_plan->n && !m_plan->orders[order + 1].mirroredSteps.empty();
    if (nextUsesMirrored)
        for (std::size_t p = 0; p < count; ++p)
            mirrored[plan.mirroredPlace[p]] = plain[p];
    // Steps of the next order may read a few places before and after.
    for (double *table : {plain, mirrored}) {
        std::fill(table - Lead, table, 0.0);
        std::fill(table + count, table + count + 4, 0.0);
    }
    // NaN cannot arise from finite elements, so the largest magnitude tells
    // whether all are finite.
    double smallest = HUGE_VAL;
    double largest = 0.0;
    summarize(plain, count, smallest, largest);
    m_smallest[order] = smallest;
    // Only an overflow can leave a finite matrix's minor infinite; which
    // store it was does not matter, the error is the same.
    if (!(largest <= 0x1.fffffep127))
        throw FloatOverflowError();
}

float MinorTables::minor(int size, unsigned columns) const
{
    return static_cast<float>(plainRow(size)[static_cast<std::size_t>(Lead + colexPlace(columns))]);
}

} // namespace orvalen
