// First-row cofactor expansion with every distinct minor evaluated once.
//
// Expanding an order-n determinant along first rows, a minor of order k always
// keeps the last k rows of the matrix and some k of its columns. Its value
// depends only on which rows and columns it keeps, never on the path by which
// the expansion reached it, so one table over the sets of kept columns holds
// every minor the expansion meets. Filling the table order by order does the
// same roundings as the recursion, term for term, and so returns the same
// bits; and since the recursion meets every set of three or more columns, both
// meet the same stores and overflow in the same cases.
#include "determinant.h"

#include "columnsets.h"
#include "floaterrors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

// Unrolling the hot loops helps the optimiser; unoptimised builds would only
// warn that they ignore it.
#if defined(__OPTIMIZE__)
#define UNROLL_FOUR _Pragma("GCC unroll 4")
#else
#define UNROLL_FOUR
#endif

namespace orvalen {
namespace {

using namespace columnsets;

// The minors that keep one list of rows, in the grouped order of their
// column sets (columnsets.h).
using MinorTable = std::array<float, SetCount>;

// How a store rounds to single. The careful way goes through storeSingle and
// raises its error at the first store that fails. The quick way only rounds:
// with finite elements the only failure possible is an overflow, and an
// overflow leaves an infinity in the sum of its minor (adding finite terms to
// an infinity keeps it infinite), so a look at the finished minors tells
// whether any store of the order failed; then the order is evaluated again
// the careful way, which raises the error.
enum class Rounding { Quick, Careful };

template <Rounding How>
inline float store(long double value)
{
    if constexpr (How == Rounding::Careful)
        return storeSingle(value);
    else
        return static_cast<float>(value);
}

bool allFinite(const float *minors, int count)
{
    bool finite = true;
    for (int i = 0; i < count; ++i)
        finite &= std::isfinite(minors[i]);
    return finite;
}

// The rule of Sarrus for minors of order three that keep the same three rows.
// Each of its terms is a product of three singles whose first two multiply
// exactly in extended precision (and in double: 48 significant bits), so a
// term is the exact product rounded once, whatever the order of its factors:
// the last term (a13 a31) a22 equals (a13 a22) a31. Then every term is a
// product of a row-one and a row-two element times a row-three element, and
// the first products can be made once for all the minors of the rows.
class SarrusRows {
public:
    // rows: 1-based and ascending; n: the columns in use.
    SarrusRows(const TMatrix &m, int n, int row1, int row2, int row3)
    {
        for (int x = 0; x < n; ++x) {
            third[static_cast<std::size_t>(x)] = m.Data(row3, x + 1);
            for (int y = 0; y < n; ++y) {
                const double product = static_cast<double>(m.Data(row1, x + 1)) * m.Data(row2, y + 1);
                firstTwo[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = product;
            }
        }
    }

    // The fixed order of the six terms, in extended precision, rounded once.
    template <Rounding How>
    float minor(ColumnSet columns) const
    {
        const auto c1 = static_cast<std::size_t>(std::countr_zero(columns));
        columns &= columns - 1;
        const auto c2 = static_cast<std::size_t>(std::countr_zero(columns));
        columns &= columns - 1;
        const auto c3 = static_cast<std::size_t>(std::countr_zero(columns));
        const auto term = [this](std::size_t x, std::size_t y, std::size_t z) {
            return static_cast<long double>(firstTwo[x][y]) * third[z];
        };
        long double sum = term(c1, c2, c3);
        sum += term(c2, c3, c1);
        sum += term(c3, c1, c2);
        sum -= term(c1, c3, c2);
        sum -= term(c2, c1, c3);
        sum -= term(c3, c2, c1);
        return store<How>(sum);
    }

private:
    std::array<std::array<double, MaxDim>, MaxDim> firstTwo{};
    std::array<float, MaxDim> third{};
};

template <Rounding How>
void fillSarrusOf(float *minors, const SarrusRows &rows, std::span<const std::uint16_t> sets)
{
    for (std::size_t i = 0; i < sets.size(); ++i)
        minors[i] = rows.minor<How>(sets[i]);
}

// The minors of order three of the first n columns that keep rows
// row1 < row2 < row3.
void fillSarrus(MinorTable &table, const TMatrix &m, int n, int row1, int row2, int row3)
{
    const SarrusRows rows(m, n, row1, row2, row3);
    const auto sets = setsOfSize(n, 3);
    float *minors = &table[groupStart(3)];
    fillSarrusOf<Rounding::Quick>(minors, rows, sets);
    if (!allFinite(minors, static_cast<int>(sets.size())))
        fillSarrusOf<Rounding::Careful>(minors, rows, sets);
}

// The terms are added a column at a time across all minors of the order: a
// minor's running sum is a chain of dependent roundings, and the other minors
// fill the wait; the element of the column stays in a register. Taking the
// columns in increasing order keeps every minor's terms in their order. The
// running sum is a single, rounded after every term, and starts at 0. A
// negated cofactor's term is subtracted instead: (-c) * a + sum and
// sum - c * a round to the same bits, zeros included.
template <Rounding How>
void fillExpansionOf(float *minors, const float *smaller, const float *row, int n, int size)
{
    std::fill(minors, minors + binomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(size)], 0.0f);
    for (int col = 0; col < n; ++col) {
        const long double element = row[col];
        UNROLL_FOUR
        for (const std::uint16_t term : termsOf(n, size, col, 0)) {
            float &sum = minors[minorPlace(term)];
            sum = store<How>(sum + smaller[smallerPlace(term)] * element);
        }
        UNROLL_FOUR
        for (const std::uint16_t term : termsOf(n, size, col, 1)) {
            float &sum = minors[minorPlace(term)];
            sum = store<How>(sum - smaller[smallerPlace(term)] * element);
        }
    }
}

// The minors of order `size` (4 or more) of the first n columns whose first row
// is `row`, from the minors of order size - 1 in `smaller`, which may be
// `table` itself.
void fillExpansion(MinorTable &table, const MinorTable &smaller, const TMatrix &m, int n, int size, int row)
{
    std::array<float, MaxDim> elements{};
    for (int col = 1; col <= n; ++col)
        elements[static_cast<std::size_t>(col - 1)] = m.Data(row, col);
    const int count = binomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(size)];
    float *minors = &table[groupStart(size)];
    const float *smallerMinors = &smaller[groupStart(size - 1)];
    fillExpansionOf<Rounding::Quick>(minors, smallerMinors, elements.data(), n, size);
    if (!allFinite(minors, count))
        fillExpansionOf<Rounding::Careful>(minors, smallerMinors, elements.data(), n, size);
}

bool inUseFinite(const TMatrix &m, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!std::isfinite(m.Data(i, j)))
                return false;
    return true;
}

// With an infinity or NaN in the matrix, different minors fail with different
// errors (overflow or invalid operation), and the one raised is the first the
// recursion meets. So this evaluates in the recursion's order, still
// remembering each minor.
class InOrderExpansion {
public:
    InOrderExpansion(const TMatrix &matrix, int order, MinorTable &minors)
        : m(matrix), n(order), lastRows(matrix, order, order - 2, order - 1, order), table(minors)
    {
    }

    float of(ColumnSet set)
    {
        if (known[set])
            return table[placeOf(set)];
        const int size = std::popcount(set);
        float sum = 0.0f;
        if (size == 3) {
            sum = lastRows.minor<Rounding::Careful>(set);
        } else {
            bool negate = false;
            for (ColumnSet rest = set; rest != 0; rest &= rest - 1) {
                const int bit = std::countr_zero(rest);
                const float minor = of(set ^ (1u << bit));
                const float cofactor = negate ? -minor : minor;
                sum = storeSingle(static_cast<long double>(cofactor) * m.Data(n - size + 1, bit + 1) + sum);
                negate = !negate;
            }
        }
        known[set] = true;
        table[placeOf(set)] = sum;
        return sum;
    }

private:
    const TMatrix &m;
    int n;
    SarrusRows lastRows;
    MinorTable &table;
    std::array<bool, SetCount> known{};
};

// Order n >= 4. Leaves in `plain` the minors that keep the last k rows, for
// every order k from 3 to n.
float expand(const TMatrix &m, int n, MinorTable &plain)
{
    if (!inUseFinite(m, n))
        return InOrderExpansion(m, n, plain).of(firstColumns(n));
    fillSarrus(plain, m, n, n - 2, n - 1, n);
    for (int size = 4; size <= n; ++size)
        fillExpansion(plain, plain, m, n, size, n - size + 1);
    return plain[placeOf(firstColumns(n))];
}

float closedForm(const TMatrix &m, int n)
{
    const auto a = [&m](int i, int j) { return static_cast<long double>(m.Data(i, j)); };
    if (n == 1)
        return m.Data(1, 1);
    if (n == 2)
        return storeSingle(a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1));
    return SarrusRows(m, 3, 1, 2, 3).minor<Rounding::Careful>(firstColumns(3));
}

// The minors of order n - 1 that leave out row `skipped` (2 ... n) and one
// column, into `table`. Minors of order k <= n - skipped keep the same last k
// rows as in the determinant and come from `plain`; the larger ones keep the
// rows n - k ... n without `skipped`, their first row being n - k.
void fillWithoutRow(MinorTable &table, const MinorTable &plain, const TMatrix &m, int n, int skipped)
{
    const int sharedUpTo = n - skipped;
    for (int size = std::max(3, sharedUpTo + 1); size <= n - 1; ++size) {
        if (size == 3) {
            std::array<int, 3> rows{};
            int next = 0;
            for (int row = n - 3; row <= n; ++row)
                if (row != skipped)
                    rows[static_cast<std::size_t>(next++)] = row;
            fillSarrus(table, m, n, rows[0], rows[1], rows[2]);
        } else {
            fillExpansion(table, size - 1 > sharedUpTo ? table : plain, m, n, size, n - size);
        }
    }
}

float withSign(float minor, long long row, long long col)
{
    return (row + col) % 2 == 0 ? minor : -minor;
}

} // namespace

float Determinant(TMatrix m)
{
    const int n = m.Rows;
    // Beyond the store there are no elements to expand.
    if (m.Rows != m.Cols || n <= 0 || n > MaxDim)
        return 0.0f;
    if (n <= 3)
        return closedForm(m, n);
    MinorTable plain;
    return expand(m, n, plain);
}

float Minor(TMatrix m, std::int32_t row, std::int32_t col)
{
    const int n = m.Rows;
    if (m.Rows != m.Cols || n < 2 || n > MaxDim)
        return 0.0f;
    // An index past the last row or column takes away the last one, as
    // copying the rest into the smaller matrix would; one before the first
    // takes away the first, instead of writing outside the store.
    row = std::clamp(row, 1, n);
    col = std::clamp(col, 1, n);
    TMatrix s = CreateMatrix(n - 1, n - 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != row && j != col)
                s.Data(i < row ? i : i - 1, j < col ? j : j - 1) = m.Data(i, j);
    return Determinant(s);
}

float Cofactor(TMatrix m, std::int32_t row, std::int32_t col)
{
    return withSign(Minor(m, row, col), row, col);
}

TMatrix InverseMatrix(TMatrix m)
{
    TMatrix result = CreateMatrix(m.Rows, m.Cols);
    const int n = m.Rows;
    if (m.Rows != m.Cols || n <= 0 || n > MaxDim)
        return result;
    if (n <= 3) {
        const float d = closedForm(m, n);
        if (d == 0.0f)
            return result;
        // The adjugate of [[a]] would hold the determinant of the empty
        // matrix, 0; the inverse of [[a]] is [[1/a]].
        if (n == 1) {
            result.Data(1, 1) = storeSingle(divideExtended(1.0L, d));
            return result;
        }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                result.Data(i, j) = storeSingle(divideExtended(Cofactor(m, j, i), d));
        return result;
    }

    MinorTable plain;
    const float d = expand(m, n, plain);
    if (d == 0.0f)
        return result;
    // cofactors[j][i] is Cofactor(m, j, i), row j left out.
    std::array<std::array<float, MaxDim + 1>, MaxDim + 1> cofactors{};
    for (int i = 1; i <= n; ++i)
        cofactors[1][static_cast<std::size_t>(i)] = withSign(plain[placeOf(withoutColumn(firstColumns(n), i))], 1, i);
    MinorTable withoutRow;
    for (int j = 2; j <= n; ++j) {
        fillWithoutRow(withoutRow, plain, m, n, j);
        for (int i = 1; i <= n; ++i)
            cofactors[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]
                = withSign(withoutRow[placeOf(withoutColumn(firstColumns(n), i))], j, i);
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const float cofactor = cofactors[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            result.Data(i, j) = storeSingle(divideExtended(cofactor, d));
        }
    return result;
}

} // namespace orvalen
