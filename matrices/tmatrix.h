#pragma once
// The matrix value of the whole program: up to 10 x 10 singles, indexed from 1,
// copied by value like a plain record.

#include <array>
#include <cstdint>

namespace orvalen {

inline constexpr int MaxDim = 10;

// The element store keeps all 100 elements, also those outside the in-use area:
// they travel with every copy, so shrinking a matrix and growing it again
// brings the old values back.
class ElementStore {
public:
    // Row and column count from 1, as in the calculator's grids.
    float &operator()(int row, int col) { return cells[index(row, col)]; }
    float operator()(int row, int col) const { return cells[index(row, col)]; }
    // Row `row` from column 1, the rows MaxDim elements apart.
    const float *rowData(int row) const { return &cells[index(row, 1)]; }

    friend bool operator==(const ElementStore &, const ElementStore &) = default;

private:
    static constexpr std::size_t index(int row, int col)
    {
        return static_cast<std::size_t>((row - 1) * MaxDim + (col - 1));
    }
    std::array<float, MaxDim * MaxDim> cells{};
};

struct TMatrix {
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    ElementStore Data;

    // Compares the stored floats by value (so 0.0 == -0.0); tests that need
    // bit identity compare the bytes instead.
    friend bool operator==(const TMatrix &, const TMatrix &) = default;
};

// Whether the size lies within the store, 0 ... 10 each way. No function
// reads or writes outside the store: a matrix of any other size is the
// wrong shape for every operation, which then gives its zero result.
constexpr bool fitsStore(std::int32_t rows, std::int32_t cols)
{
    return rows >= 0 && rows <= MaxDim && cols >= 0 && cols <= MaxDim;
}
constexpr bool fitsStore(const TMatrix &m)
{
    return fitsStore(m.Rows, m.Cols);
}

// rows x cols with all 100 elements 0.0; no range check.
TMatrix CreateMatrix(std::int32_t rows, std::int32_t cols);
// n x n with ones on the diagonal (nothing set when n is not 1 ... 10).
TMatrix IdentityMatrix(std::int32_t n);

} // namespace orvalen
