#include "fractionfree.h"

#include <cmath>
#include <limits>
#include <utility>

namespace orvalen {

namespace {

// A nonzero single is significand * 2^exponent with a whole significand of
// at most 24 bits.
struct BinarySingle {
    std::int32_t significand = 0;
    int exponent = 0;
};

BinarySingle binaryOf(float value)
{
    int exponent = 0;
    const float fraction = std::frexp(value, &exponent);
    return {static_cast<std::int32_t>(std::ldexp(fraction, 24)), exponent - 24};
}

} // namespace

IntegerRows::IntegerRows(const TMatrix &left, const TMatrix *right)
    : rowCount(left.Rows), colCount(left.Cols + (right ? right->Cols : 0)),
      cells(static_cast<std::size_t>(rowCount * colCount))
{
    for (mpz_t &cell : cells)
        mpz_init(cell);
    std::array<BinarySingle, 2 * MaxDim> row{};
    for (int i = 0; i < rowCount; ++i) {
        int lowest = std::numeric_limits<int>::max();
        for (int j = 0; j < colCount; ++j) {
            const float value = j < left.Cols ? left.Data(i + 1, j + 1) : right->Data(i + 1, j - left.Cols + 1);
            row[static_cast<std::size_t>(j)] = value == 0.0f ? BinarySingle{} : binaryOf(value);
            if (value != 0.0f)
                lowest = std::min(lowest, row[static_cast<std::size_t>(j)].exponent);
        }
        for (int j = 0; j < colCount; ++j) {
            const BinarySingle &element = row[static_cast<std::size_t>(j)];
            if (element.significand == 0)
                continue;
            mpz_set_si(at(i, j), element.significand);
            mpz_mul_2exp(at(i, j), at(i, j), static_cast<mp_bitcnt_t>(element.exponent - lowest));
        }
    }
}

IntegerRows::~IntegerRows()
{
    for (mpz_t &cell : cells)
        mpz_clear(cell);
}

Elimination eliminate(IntegerRows &m, int pivotColumnCount, Reach reach, mpz_t lastPivot)
{
    Elimination done;
    mpz_set_ui(lastPivot, 1);
    mpz_t combined;
    mpz_init(combined);
    for (int col = 0; col < pivotColumnCount && done.rank < m.rows(); ++col) {
        const int top = done.rank;
        // The shortest candidate: the minors that follow grow from it.
        int pivotRow = m.rows();
        for (int i = top; i < m.rows(); ++i)
            if (mpz_sgn(m.at(i, col)) != 0
                && (pivotRow == m.rows() || mpz_size(m.at(i, col)) < mpz_size(m.at(pivotRow, col))))
                pivotRow = i;
        if (pivotRow == m.rows())
            continue; // no pivot here: a free column
        if (pivotRow != top)
            for (int j = 0; j < m.cols(); ++j)
                mpz_swap(m.at(pivotRow, j), m.at(top, j));

        const mpz_t &pivot = m.at(top, col);
        const int firstRow = reach == Reach::AllRows ? 0 : top + 1;
        for (int i = firstRow; i < m.rows(); ++i) {
            if (i == top)
                continue;
            // Rows below have zeros left of col; rows above keep their
            // earlier columns, scaled like the rest: new pivots replace old.
            const int firstCol = i > top ? col + 1 : 0;
            for (int j = firstCol; j < m.cols(); ++j) {
                if (j == col)
                    continue;
                // (pivot * e_ij - e_i,col * e_top,j) / previous pivot: a minor, so exact.
                mpz_mul(combined, pivot, m.at(i, j));
                mpz_submul(combined, m.at(i, col), m.at(top, j));
                mpz_divexact(m.at(i, j), combined, lastPivot);
            }
            mpz_set_ui(m.at(i, col), 0);
        }
        mpz_set(lastPivot, pivot);
        done.pivotColumns[static_cast<std::size_t>(top)] = col;
        ++done.rank;
    }
    mpz_clear(combined);
    return done;
}

void substituteBack(IntegerRows &m, const mpz_t lastPivot)
{
    const int n = m.rows();
    mpz_t sum;
    mpz_init(sum);
    for (int col = n; col < m.cols(); ++col)
        for (int i = n - 1; i >= 0; --i) {
            // lastPivot * x_i = (lastPivot * b_i - sum of u_ij * lastPivot * x_j) / u_ii
            mpz_mul(sum, lastPivot, m.at(i, col));
            for (int j = i + 1; j < n; ++j)
                mpz_submul(sum, m.at(i, j), m.at(j, col));
            mpz_divexact(m.at(i, col), sum, m.at(i, i));
        }
    mpz_clear(sum);
}

} // namespace orvalen
