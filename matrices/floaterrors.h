#pragma once
// The floating-point errors of the calculator, and the one place where an
// extended-precision value is stored as a single.

#include <stdexcept>

namespace orvalen {

class FloatingPointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FloatOverflowError : public FloatingPointError {
public:
    FloatOverflowError() : FloatingPointError("Floating point overflow") {}
};

class FloatDivisionByZeroError : public FloatingPointError {
public:
    FloatDivisionByZeroError() : FloatingPointError("Floating point division by zero") {}
};

class FloatInvalidOperationError : public FloatingPointError {
public:
    FloatInvalidOperationError() : FloatingPointError("Invalid floating point operation") {}
};

// Rounds an extended value to the nearest single, as the x87 store does.
// Instead of a trapping FPU mode every store is checked: a NaN is an invalid
// operation and a finite value that leaves the single range is an overflow.
// Underflow is silent: tiny values become subnormals or zero.
float storeSingle(long double value);

} // namespace orvalen
