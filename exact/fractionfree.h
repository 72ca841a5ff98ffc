#pragma once
// Fraction-free Gauss-Jordan elimination over the integers (Bareiss's
// method carried above the pivots as well): every division is exact, every
// intermediate element is a minor of the matrix, so the numbers stay as
// short as the answer needs.

#include "tmatrix.h"

#include <gmp.h>

#include <array>
#include <cstdint>
#include <vector>

namespace orvalen {

// Up to 10 rows of up to 20 integers: an operand, or a and b side by side.
class IntegerRows {
public:
    // The in-use elements of each matrix, side by side, every row scaled by
    // its own power of two so that all its elements are whole. Scaling a
    // row of the system a X = b leaves X, the rank and the echelon form as
    // they are.
    IntegerRows(const TMatrix &left, const TMatrix *right = nullptr);
    ~IntegerRows();
    IntegerRows(const IntegerRows &) = delete;
    IntegerRows &operator=(const IntegerRows &) = delete;

    int rows() const { return rowCount; }
    int cols() const { return colCount; }
    mpz_t &at(int row, int col) { return cells[static_cast<std::size_t>(row * colCount + col)]; }

private:
    int rowCount;
    int colCount;
    std::vector<mpz_t> cells;
};

struct Elimination {
    std::int32_t rank = 0;
    // The column of each pivot, by row, for the first `rank` rows.
    std::array<int, MaxDim> pivotColumns{};
};

enum class Reach {
    BelowPivots, // an echelon form: enough for the rank
    AllRows,     // every pivot alone in its column: the reduced form times the last pivot
};

// Eliminates in place with pivots from the first pivotColumnCount columns,
// rows swapped to put the pivots on top. With Reach::AllRows every pivot ends
// as the same integer, `lastPivot` (1 for rank 0), and the reduced row
// echelon form is the rows divided by it.
Elimination eliminate(IntegerRows &m, int pivotColumnCount, Reach reach, mpz_t lastPivot);

// After eliminate(m, n, Reach::BelowPivots) found n pivots in the n rows of
// m = [a | b]: turns b's columns into lastPivot * X, where a X = b. Each
// division is exact, lastPivot * X being the integers of Cramer's rule.
void substituteBack(IntegerRows &m, const mpz_t lastPivot);

} // namespace orvalen
