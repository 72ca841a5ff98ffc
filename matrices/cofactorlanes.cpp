// The lanes of an order are its minors for each left-out row j, placed so
// that row n's lane is always the last: slot j + 11 - n, where the slots at
// or below 11 - k (j <= n - k, and the lanes left of row 1) all hold the
// determinant's own minor. Lane j of order k + 1 reads lane j of order k, so
// an order keeps the lanes the next one reads, from slot 10 - k up, in whole
// vectors of four: some lanes are the determinant's minor twice over, which
// costs less than leaving them out.
//
// A term adds a smaller minor times an element to a running sum, all
// singles: the product is exact in double, and the double sum rounded to
// single is what the x87 stores unless the double sum lies exactly on a
// midpoint between singles, or below the normal single range where that test
// does not hold. A midpoint anywhere sends its order to the exact scalar
// steps. The low range is ruled out per order: every value of an order is a
// multiple of the smallest last place of its smaller minors times that of its
// elements, at least |smallest minor| * |smallest element| * 2^-48; when that
// is 2^-126 or more no sum can be subnormal. Otherwise the order takes the
// exact steps too. The x87 reference build always takes them.
//
// Overflow needs no test per order: from finite elements an infinity can only
// come from a store that overflowed, and it spreads, as an infinity or NaN,
// to every larger minor of its lane, since each takes all the minors one
// smaller. So a lane overflowed somewhere exactly when one of its last
// minors is not finite.

#include "cofactorlanes.h"

#include "extendedrounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#pragma GCC diagnostic ignored "-Wpsabi"

namespace orvalen {

namespace {

constexpr int Slots = 12;
// Minors evaluated side by side in the kernels; the plan pads each order's
// count to a multiple, the padding stored past the table.
constexpr int MinorsAtOnce = 4;

int binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    int result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// Colexicographic place among the sets of the same size (bit c for column c).
int colexPlace(unsigned set)
{
    int place = 0;
    int index = 0;
    for (unsigned rest = set; rest != 0; rest &= rest - 1)
        place += binomial(std::countr_zero(rest), ++index);
    return place;
}

int slotOf(int n, int row)
{
    return row + Slots - 1 - n;
}

// The first vector of lanes order k keeps: the one holding slot 10 - k.
int firstBlock(int k)
{
    return std::max(0, Slots - 2 - k) / 4;
}

// One term of a minor of order k >= 4: its smaller minor's first lane in the
// table below, and its column's first lane among the elements.
struct LaneTerm {
    std::uint16_t smaller = 0;
    std::uint16_t column = 0;
};

struct LanePlan {
    int n = 0;
    std::array<int, MaxDim + 1> counts{};
    // Per order from 4: the terms of each minor in the order of its columns,
    // minor by minor in colexicographic order; an odd count is padded with a
    // copy of the last minor, stored one place past the table.
    std::array<std::vector<LaneTerm>, MaxDim + 1> terms;
    // Place in order n - 1 of all columns but column i (from 0).
    std::array<int, MaxDim> withoutColumn{};
};

LanePlan makePlan(int n)
{
    LanePlan plan;
    plan.n = n;
    for (int k = 0; k <= n; ++k)
        plan.counts[static_cast<std::size_t>(k)] = binomial(n, k);
    for (int k = 4; k < n; ++k) {
        const int count = plan.counts[static_cast<std::size_t>(k)];
        std::vector<LaneTerm> &terms = plan.terms[static_cast<std::size_t>(k)];
        const int padded = (count + MinorsAtOnce - 1) / MinorsAtOnce * MinorsAtOnce;
        terms.resize(static_cast<std::size_t>(padded * k));
        for (unsigned set = 0; set < (1u << n); ++set) {
            if (std::popcount(set) != k)
                continue;
            auto at = static_cast<std::size_t>(colexPlace(set) * k);
            for (unsigned rest = set; rest != 0; rest &= rest - 1) {
                const int column = std::countr_zero(rest);
                terms[at++] = {static_cast<std::uint16_t>(colexPlace(set & ~(1u << column)) * Slots),
                               static_cast<std::uint16_t>(column * Slots)};
            }
        }
        for (int place = count; place < padded; ++place)
            std::copy_n(terms.begin() + (count - 1) * k, k, terms.begin() + place * k);
    }
    for (int i = 0; i < n; ++i)
        plan.withoutColumn[static_cast<std::size_t>(i)] = colexPlace(((1u << n) - 1) & ~(1u << i));
    return plan;
}

const LanePlan &planFor(int n)
{
    static const std::array<LanePlan, MaxDim + 1> plans = [] {
        std::array<LanePlan, MaxDim + 1> all;
        for (int size = 4; size <= MaxDim; ++size)
            all[static_cast<std::size_t>(size)] = makePlan(size);
        return all;
    }();
    return plans[static_cast<std::size_t>(n)];
}

// The smallest nonzero and the largest magnitude among an order's minors (a
// NaN is the largest).
struct Magnitudes {
    double smallest = HUGE_VAL;
    double largest = 0.0;

    void add(float value)
    {
        const double size = std::fabs(static_cast<double>(value));
        if (size != 0.0)
            smallest = std::min(smallest, size);
        if (!(size <= largest))
            largest = size;
    }
};

struct LaneOrder {
    const LaneTerm *terms;
    int count;
    // From the first kept lane: the order below, the elements
    // (column * Slots + slot), and this order.
    const double *smaller;
    const double *elements;
    double *minors;
    int blocks;
};

// Order 3 of each lane's three rows: products[x][y] is row 1's element of
// column x times row 2's of column y, third[z] row 3's of column z.
struct SarrusLanes {
    int n;
    const double (*products)[MaxDim][Slots];
    const double (*third)[Slots];
    double *minors; // slot 0 of the first minor

    float exactly(int x, int y, int z, int slot) const
    {
        const auto s = static_cast<std::size_t>(slot);
        const auto at = [](int i) { return static_cast<std::size_t>(i); };
        const SarrusTerms terms{{products[at(x)][at(y)][s], products[at(y)][at(z)][s], products[at(z)][at(x)][s],
                                 products[at(x)][at(z)][s], products[at(y)][at(x)][s], products[at(z)][at(y)][s]},
                                {static_cast<float>(third[at(z)][s]), static_cast<float>(third[at(x)][s]),
                                 static_cast<float>(third[at(y)][s]), static_cast<float>(third[at(y)][s]),
                                 static_cast<float>(third[at(z)][s]), static_cast<float>(third[at(x)][s])}};
        return roundedSarrus(terms);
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

[[gnu::always_inline]] inline HalfWords lowHalves(Doubles first, Doubles second)
{
    return __builtin_shuffle(reinterpret_cast<HalfWords>(first), reinterpret_cast<HalfWords>(second),
                             HalfWords{0, 2, 4, 6, 8, 10, 12, 14});
}
#include "cofactorkernels.inc"
} // namespace baseline

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ORVALEN_AVX2_LANES 1
#pragma GCC push_options
#pragma GCC target("avx2,fma")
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

// The product is exact, so the fused form rounds as the separate one does.
[[gnu::always_inline]] inline Doubles productSum(bool subtract, Doubles sum, Doubles a, Doubles b)
{
    const auto s = reinterpret_cast<__m256d>(sum);
    const auto x = reinterpret_cast<__m256d>(a);
    const auto y = reinterpret_cast<__m256d>(b);
    return reinterpret_cast<Doubles>(subtract ? _mm256_fnmadd_pd(x, y, s) : _mm256_fmadd_pd(x, y, s));
}

[[gnu::always_inline]] inline HalfWords lowHalves(Doubles first, Doubles second)
{
    // Per 128-bit half: the low words of first's two lanes, then second's.
    return reinterpret_cast<HalfWords>(
        _mm256_shuffle_ps(reinterpret_cast<__m256>(first), reinterpret_cast<__m256>(second), 0x88));
}
#include "cofactorkernels.inc"
} // namespace avx2
#pragma GCC pop_options

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}
#endif

bool expandOrderLanes(int k, const LaneOrder &order, Magnitudes &magnitudes)
{
#if defined(ORVALEN_AVX2_LANES)
    if (hasAvx2())
        return avx2::expandOrder(k, order, magnitudes);
#endif
    return baseline::expandOrder(k, order, magnitudes);
}

void sarrusOrderLanes(const SarrusLanes &in, Magnitudes &magnitudes)
{
#if defined(ORVALEN_AVX2_LANES)
    if (hasAvx2())
        return avx2::sarrusLanes(in, magnitudes);
#endif
    baseline::sarrusLanes(in, magnitudes);
}
#endif

// The same order one lane and one term at a time, with every case of the
// exact step.
Magnitudes expandOrderExactly(int k, const LaneOrder &order)
{
    Magnitudes magnitudes;
    const int lanes = 4 * order.blocks;
    const LaneTerm *term = order.terms;
    double *to = order.minors;
    for (int place = 0; place < order.count; ++place, term += k, to += Slots)
        for (int lane = 0; lane < lanes; ++lane) {
            float sum = 0.0f;
            for (int t = 0; t < k; ++t) {
                const auto minor = static_cast<float>(order.smaller[term[t].smaller + lane]);
                const auto element = static_cast<float>(order.elements[term[t].column + lane]);
                sum = roundedProductSum(t % 2 == 0 ? minor : -minor, element, sum);
            }
            to[lane] = sum;
            magnitudes.add(sum);
        }
    return magnitudes;
}

[[maybe_unused]] Magnitudes sarrusOrderExactly(const SarrusLanes &in)
{
    Magnitudes magnitudes;
    double *to = in.minors;
    for (int z = 2; z < in.n; ++z)
        for (int y = 1; y < z; ++y)
            for (int x = 0; x < y; ++x, to += Slots)
                for (int slot = 4; slot < Slots; ++slot) {
                    const float minor = in.exactly(x, y, z, slot);
                    to[slot] = minor;
                    magnitudes.add(minor);
                }
    return magnitudes;
}

class LaneTables {
public:
    explicit LaneTables(const TMatrix &matrix)
        : m(matrix), n(matrix.Rows), plan(planFor(matrix.Rows))
    {
        // A place more per order for the padding minor.
        std::size_t start = 0;
        for (int k = 3; k < n; ++k) {
            starts[static_cast<std::size_t>(k)] = start;
            start += static_cast<std::size_t>((plan.counts[static_cast<std::size_t>(k)] + MinorsAtOnce - 1) * Slots);
        }
    }

    // Orders 3 to n - 1 of every lane, then the determinant.
    float expand()
    {
        fillSarrus();
        for (int k = 4; k < n; ++k)
            fillOrder(k);
        return determinant();
    }

    // Whether some store of a cofactor's overflowed; after expand().
    bool cofactorsOverflowed() const
    {
        for (std::size_t place = 0; place < static_cast<std::size_t>(n); ++place)
            for (std::size_t slot = static_cast<std::size_t>(slotOf(n, 1)); slot < Slots; ++slot)
                if (!std::isfinite(table(n - 1)[place * Slots + slot]))
                    return true;
        return false;
    }

    float cofactorMinor(int row, int column) const
    {
        const auto place = static_cast<std::size_t>(plan.withoutColumn[static_cast<std::size_t>(column - 1)]);
        return static_cast<float>(table(n - 1)[place * Slots + static_cast<std::size_t>(slotOf(n, row))]);
    }

private:
    double *table(int k) { return tables.data() + starts[static_cast<std::size_t>(k)]; }
    const double *table(int k) const { return tables.data() + starts[static_cast<std::size_t>(k)]; }

    float element(int row, int col) const { return m.Data(row, col + 1); }

    // Order 3 keeps the lanes from slot 4 (firstBlock(3) is 1): slots 4 to 8
    // the last three rows, slot 9, 10 and 11 the last four without row
    // n - 2, n - 1 and n.
    void fillSarrus()
    {
        static constexpr int Kept = Slots - 4;
        static constexpr std::array<std::array<int, Kept>, 3> rowsBeforeLast{{
            {2, 2, 2, 2, 2, 3, 3, 3},
            {1, 1, 1, 1, 1, 1, 2, 2},
            {0, 0, 0, 0, 0, 0, 0, 1},
        }};
        alignas(32) double rows[3][MaxDim][Slots];
        for (std::size_t r = 0; r < 3; ++r)
            for (int col = 0; col < n; ++col)
                for (std::size_t s = 0; s < Kept; ++s)
                    rows[r][static_cast<std::size_t>(col)][4 + s] = element(n - rowsBeforeLast[r][s], col);
        alignas(32) double products[MaxDim][MaxDim][Slots];
        for (std::size_t x = 0; x < static_cast<std::size_t>(n); ++x)
            for (std::size_t y = 0; y < static_cast<std::size_t>(n); ++y)
                for (std::size_t s = 4; s < Slots; ++s)
                    products[x][y][s] = rows[0][x][s] * rows[1][y][s];
        const SarrusLanes in{n, products, rows[2], table(3)};
#if defined(ORVALEN_X87_ARITHMETIC)
        below = sarrusOrderExactly(in);
#else
        sarrusOrderLanes(in, below);
#endif
        extendForNext(3);
    }

    void fillOrder(int k)
    {
        const int firstSlot = 4 * firstBlock(k);
        const int plainRow = n - k + 1;
        const int otherRow = n - k;
        Magnitudes elementSizes;
        alignas(32) double elements[MaxDim * Slots];
        for (int col = 0; col < n; ++col) {
            const float plain = element(plainRow, col);
            const float other = element(otherRow, col);
            double *lanes = elements + col * Slots;
            for (int slot = 0; slot < Slots; ++slot)
                lanes[slot] = slot < Slots - k ? plain : other;
            elementSizes.add(plain);
            elementSizes.add(other);
        }
        const auto order = static_cast<std::size_t>(k);
        const LaneOrder lanes{plan.terms[order].data(),     plan.counts[order], table(k - 1) + firstSlot,
                              elements + firstSlot, table(k) + firstSlot, 3 - firstBlock(k)};
#if defined(ORVALEN_X87_ARITHMETIC)
        (void)elementSizes;
        below = expandOrderExactly(k, lanes);
#else
        // See the top of the file.
        const bool noSubnormals = below.smallest * elementSizes.smallest >= 0x1p-78;
        const bool noOverflow = k * below.largest * elementSizes.largest * (1 + 0x1p-20) <= 0x1.fffffep127;
        if (!noSubnormals || !noOverflow || expandOrderLanes(k, lanes, below))
            below = expandOrderExactly(k, lanes);
#endif
        extendForNext(k);
    }

    // Gives the vectors of lanes that the next order reads and this one did
    // not keep the determinant's minor.
    void extendForNext(int k)
    {
        const int firstSlot = 4 * firstBlock(k);
        if (k + 1 >= n || firstBlock(k + 1) == firstBlock(k))
            return;
        double *minor = table(k);
        // One vector lower: only order 6 (10 - k a multiple of four).
        for (int place = 0; place < plan.counts[static_cast<std::size_t>(k)]; ++place, minor += Slots) {
            const double plain = minor[firstSlot];
            for (int slot = 0; slot < 4; ++slot)
                minor[firstSlot - 4 + slot] = plain;
        }
    }

    // The last order, in the determinant's lane alone. Not finite, it is an
    // overflow somewhere in the expansion (see the top of the file).
    float determinant() const
    {
        const auto slot = static_cast<std::size_t>(slotOf(n, 1));
        float sum = 0.0f;
        for (int col = 0; col < n; ++col) {
            const auto place = static_cast<std::size_t>(plan.withoutColumn[static_cast<std::size_t>(col)]);
            const auto minor = static_cast<float>(table(n - 1)[place * Slots + slot]);
            sum = roundedProductSum(col % 2 == 0 ? minor : -minor, element(1, col), sum);
        }
        if (!std::isfinite(sum))
            throw FloatOverflowError();
        return sum;
    }

    const TMatrix &m;
    int n;
    const LanePlan &plan;
    std::array<std::size_t, MaxDim + 1> starts{};
    // Of the order last filled.
    Magnitudes below;
    // Left uninitialised: every lane an order reads was written before. The
    // orders 3 to 9 of a 10 x 10 matrix hold 967 minors.
    alignas(32) std::array<double, (967 + 7 * (MinorsAtOnce - 1)) * Slots> tables;
};

} // namespace

float expandWithCofactors(const TMatrix &m, CofactorGrid &cofactors)
{
    LaneTables lanes(m);
    const float d = lanes.expand();
    if (d == 0.0f)
        return d;
    if (lanes.cofactorsOverflowed())
        throw FloatOverflowError();
    const int n = m.Rows;
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            const float minor = lanes.cofactorMinor(row, col);
            cofactors[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                = (row + col) % 2 == 0 ? minor : -minor;
        }
    return d;
}

} // namespace orvalen
