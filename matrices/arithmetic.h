#pragma once
// Sum, difference, product and transpose. Operands of the wrong shape (a
// size outside the store included) give zero matrices, never errors; a value beyond the single range raises
// FloatOverflowError and the function returns nothing.

#include "tmatrix.h"

namespace orvalen {

TMatrix AddMatrices(TMatrix a, TMatrix b);
TMatrix SubMatrices(TMatrix a, TMatrix b);
TMatrix MulMatrices(TMatrix a, TMatrix b);
TMatrix TransposeMatrix(TMatrix m);

} // namespace orvalen
