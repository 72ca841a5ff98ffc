#pragma once
// The shapes the operations need. The arithmetic does not check them; the
// window offers a command and orvalen-calc accepts it only when they hold.

#include "tmatrix.h"

namespace orvalen {

// A + B and A - B: the same rows and columns.
constexpr bool sameShape(const TMatrix &a, const TMatrix &b)
{
    return a.Rows == b.Rows && a.Cols == b.Cols;
}

// A x B: A's columns meet B's rows.
constexpr bool chainable(const TMatrix &a, const TMatrix &b)
{
    return a.Cols == b.Rows;
}

// Transpose, identity, determinant and inverse of the calculator's operands.
constexpr bool isSquare(const TMatrix &m)
{
    return m.Rows == m.Cols;
}

} // namespace orvalen
