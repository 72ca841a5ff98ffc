#pragma once
// Which commands of the calculator can run, from the shapes of its matrices
// alone: operands of the wrong shape are never offered.

#include "tmatrix.h"

namespace orvalen {

struct CommandAvailability {
    bool addSubtract = false; // A and B of the same size
    bool multiply = false;    // A.Cols = B.Rows
    bool squareA = false;     // A's transpose, identity, determinant, inverse, power, trace, adjugate
    bool squareB = false;     // the same for B
    bool copyResult = false;  // the result has rows
    bool solve = false;       // A square, B with A's rows: A X = B

    friend bool operator==(const CommandAvailability &, const CommandAvailability &) = default;
};

CommandAvailability commandAvailability(const TMatrix &a, const TMatrix &b, const TMatrix &c);

} // namespace orvalen
