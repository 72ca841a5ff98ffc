// The tsv and csv forms through the library: every single comes back bit for
// bit, and every shape of block, including the empty ones.

#include "formats.h"
#include "matrixbits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using namespace orvalen;
using namespace orvalen::calc;

namespace {

// Any finite single but negative zero, which every written form shows as 0.
float randomSingle(std::mt19937 &random)
{
    for (;;) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value) && std::bit_cast<std::uint32_t>(value) != 0x80000000u)
            return value;
    }
}

} // namespace

namespace orvalen::calc {

// The form's name, not its bytes, goes into the test's name.
void PrintTo(MatrixFormat format, std::ostream *os)
{
    *os << (format == MatrixFormat::Tsv ? "Tsv" : "Csv");
}

} // namespace orvalen::calc

class SeparatedRoundTrip : public testing::TestWithParam<MatrixFormat> {};

TEST_P(SeparatedRoundTrip, EveryShapeAndValueComesBackBitForBit)
{
    std::mt19937 random(20261222);
    for (int rows = 0; rows <= MaxDim; ++rows) {
        for (int cols = 0; cols <= (rows == 0 ? 0 : MaxDim); ++cols) {
            TMatrix m = CreateMatrix(rows, cols);
            for (int i = 1; i <= rows; ++i)
                for (int j = 1; j <= cols; ++j)
                    m.Data(i, j) = randomSingle(random);
            const std::string text = formatMatrix(m, GetParam());
            EXPECT_TRUE(sameBits(parseTable(text, GetParam()), m)) << rows << " x " << cols << ":\n" << text;
            EXPECT_EQ(text.find('\r'), std::string::npos);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, SeparatedRoundTrip, testing::Values(MatrixFormat::Tsv, MatrixFormat::Csv),
                         [](const testing::TestParamInfo<MatrixFormat> &info) {
                             return info.param == MatrixFormat::Tsv ? "Tsv" : "Csv";
                         });
// clang-format on
