// The fast library arithmetic against its plain definitions, bit for bit:
// Determinant and InverseMatrix of orders 1 ... 10 against the literal
// cofactor expansion, AddMatrices, SubMatrices and MulMatrices against the
// elementwise sums and the step-by-step product. A raised error must be the
// same error on both sides. About one input in two runs the baseline
// kernels, as on a processor without AVX2.

#include "fuzzbytes.h"
#include "fuzzcheck.h"

#include "baselinekernels.h"

#include "literal_expansion.h"
#include "matrices.h"
#include "matrixbits.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

using namespace orvalen;

namespace {

using fuzz::Bytes;

// How the elements are drawn: small exact values make cancellations and
// singular matrices likely; raw bit patterns reach the edges of the range,
// subnormals, infinities and NaNs.
float element(Bytes &bytes, std::uint8_t kind)
{
    switch (kind % 4) {
    case 0: return static_cast<float>(static_cast<std::int8_t>(bytes.next())) / 4.0f;
    case 1: return static_cast<float>(static_cast<std::int16_t>(bytes.next() << 8 | bytes.next())) / 256.0f;
    case 2: return std::bit_cast<float>(bytes.next32());
    default: {
        const float raw = std::bit_cast<float>(bytes.next32());
        return std::isfinite(raw) ? raw : 1.0f;
    }
    }
}

TMatrix matrix(Bytes &bytes, std::int32_t rows, std::int32_t cols, std::uint8_t kind)
{
    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            m.Data(i, j) = element(bytes, kind);
    return m;
}

// A result or the error that was raised instead.
template <typename Value>
struct Outcome {
    std::optional<Value> value;
    const std::type_info *error = nullptr;
};

template <typename Compute>
auto outcomeOf(Compute compute) -> Outcome<decltype(compute())>
{
    try {
        return {compute(), nullptr};
    } catch (const FloatingPointError &error) {
        return {std::nullopt, &typeid(error)};
    }
}

template <typename Value>
void checkSame(const Outcome<Value> &fast, const Outcome<Value> &literal, const char *what)
{
    const std::string detail = what;
    if (fast.error || literal.error) {
        FUZZ_CHECK(fast.error && literal.error && *fast.error == *literal.error, detail + ": errors differ");
        return;
    }
    FUZZ_CHECK(sameBits(*fast.value, *literal.value), detail + ": results differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes bytes(data, size);
    const std::uint8_t kind = bytes.next();
    const std::uint8_t shape = bytes.next();
    // Orders 9 and 10 from one shape in 32: the literal inverse of order 10
    // takes a good part of a second.
    const std::int32_t order = (shape >> 3) == 31 ? 9 + (shape & 1) : 1 + (shape & 7);
    const std::int32_t rows = 1 + bytes.next() % MaxDim;
    const std::int32_t inner = 1 + bytes.next() % MaxDim;
    const std::int32_t cols = 1 + bytes.next() % MaxDim;

    // The kernels from the top bit of the last byte.
    std::optional<BaselineKernels> baseline;
    if (size > 0 && (data[size - 1] & 0x80) != 0)
        baseline.emplace();
    const TMatrix square = matrix(bytes, order, order, kind);
    checkSame(outcomeOf([&] { return Determinant(square); }), outcomeOf([&] { return literal::Determinant(square); }),
              "Determinant");
    checkSame(outcomeOf([&] { return InverseMatrix(square); }),
              outcomeOf([&] { return literal::InverseMatrix(square); }), "InverseMatrix");

    const TMatrix a = matrix(bytes, rows, inner, kind >> 2);
    const TMatrix b = matrix(bytes, rows, inner, kind >> 4);
    const TMatrix c = matrix(bytes, inner, cols, kind >> 6);
    checkSame(outcomeOf([&] { return AddMatrices(a, b); }), outcomeOf([&] { return literal::AddMatrices(a, b); }),
              "AddMatrices");
    checkSame(outcomeOf([&] { return SubMatrices(a, b); }), outcomeOf([&] { return literal::SubMatrices(a, b); }),
              "SubMatrices");
    checkSame(outcomeOf([&] { return MulMatrices(a, c); }), outcomeOf([&] { return literal::MulMatrices(a, c); }),
              "MulMatrices");
    return 0;
}
