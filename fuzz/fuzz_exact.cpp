// The exact operations against the tests' rational model, bit for bit:
// Rank, ReducedRowEchelon and Solve of matrices up to 5 x 5 (systems of
// order up to 5 with up to 3 right-hand columns). An overflow or a
// singular system must be one on both sides, with the same rank.

#include "fuzzbytes.h"
#include "fuzzcheck.h"

#include "exact.h"
#include "floaterrors.h"
#include "rationalmodel.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

using namespace orvalen;

namespace {

using fuzz::Bytes;

// Small values make ranks fall and pivots cancel; finite bit patterns reach
// the subnormals, the top of the range and every rounding in between.
float element(Bytes &bytes, std::uint8_t kind)
{
    if (kind % 2 == 0)
        return static_cast<float>(static_cast<std::int8_t>(bytes.next()) % 4);
    const float value = std::bit_cast<float>(bytes.next32());
    return std::isfinite(value) ? value : 1.0f;
}

TMatrix matrix(Bytes &bytes, int rows, int cols, std::uint8_t kind)
{
    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            m.Data(i, j) = element(bytes, kind);
    return m;
}

// The model's rounding of the first `cols` columns from `first` on, or
// nothing for an overflow.
std::optional<TMatrix> rounded(model::RationalMatrix &r, int first, int cols)
{
    TMatrix result = CreateMatrix(r.rows, cols);
    for (int i = 0; i < r.rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const std::optional<float> value = model::nearestSingle(r.at(i, first + j));
            if (!value)
                return std::nullopt;
            result.Data(i + 1, j + 1) = *value;
        }
    return result;
}

void checkEchelon(const TMatrix &m)
{
    model::RationalMatrix r = model::rationalOf(m);
    const int rank = model::reduceRowEchelon(r, r.cols);
    FUZZ_CHECK(Rank(m) == rank, "rank");
    const std::optional<TMatrix> expected = rounded(r, 0, m.Cols);
    try {
        const TMatrix actual = ReducedRowEchelon(m);
        FUZZ_CHECK(expected && fuzz::sameMatrix(actual, *expected), "echelon form");
    } catch (const FloatOverflowError &) {
        FUZZ_CHECK(!expected, "echelon form overflowed");
    }
}

void checkSolve(const TMatrix &a, const TMatrix &b)
{
    model::RationalMatrix r = model::rationalOf(a, &b);
    const int rank = model::reduceRowEchelon(r, a.Cols);
    try {
        const TMatrix x = Solve(a, b);
        FUZZ_CHECK(rank == a.Rows, "solved a singular system");
        const std::optional<TMatrix> expected = rounded(r, a.Cols, b.Cols);
        FUZZ_CHECK(expected && fuzz::sameMatrix(x, *expected), "solution");
    } catch (const SingularSystemError &error) {
        FUZZ_CHECK(rank < a.Rows && error.rank() == rank, "singular system");
    } catch (const FloatOverflowError &) {
        FUZZ_CHECK(rank == a.Rows && !rounded(r, a.Cols, b.Cols), "solution overflowed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes bytes(data, size);
    const std::uint8_t kind = bytes.next();
    const int rows = 1 + bytes.next() % 5;
    const int cols = 1 + bytes.next() % 5;
    const int rightCols = 1 + bytes.next() % 3;
    const TMatrix m = matrix(bytes, rows, cols, kind);
    checkEchelon(m);
    checkSolve(matrix(bytes, rows, rows, kind), matrix(bytes, rows, rightCols, kind));
    return 0;
}
