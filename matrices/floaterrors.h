#pragma once
// The floating-point errors of the calculator, and the one place where an
// extended-precision value is stored as a single.

#include "usertext.h"

namespace orvalen {

class FloatingPointError : public UserError {
public:
    using UserError::UserError;
};

class FloatOverflowError : public FloatingPointError {
public:
    FloatOverflowError() : FloatingPointError({ORVALEN_TEXT("orvalen", "Floating point overflow")}) {}
};

class FloatDivisionByZeroError : public FloatingPointError {
public:
    FloatDivisionByZeroError() : FloatingPointError({ORVALEN_TEXT("orvalen", "Floating point division by zero")}) {}
};

class FloatInvalidOperationError : public FloatingPointError {
public:
    FloatInvalidOperationError() : FloatingPointError({ORVALEN_TEXT("orvalen", "Invalid floating point operation")}) {}
};

// Rounds an extended value to the nearest single, as the x87 store does.
// Instead of a trapping FPU mode every store is checked: a NaN is an invalid
// operation and a finite value that leaves the single range is an overflow.
// Underflow is silent: tiny values become subnormals or zero.
float storeSingle(long double value);

} // namespace orvalen
