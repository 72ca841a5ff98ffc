// Writes the cross-processor corpus (corpus.h) to standard output. Run on
// x86-64, where the suite proves the library equal to the x87; the result is
// kept in the source tree as corpus.txt.

#include "arithmetic.h"
#include "corpus.h"
#include "determinant.h"
#include "floaterrors.h"
#include "numbertext.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <random>
#include <string>

using namespace orvalen;
using namespace orvalen::corpus;

namespace {

float spread(std::mt19937 &random, int low, int high)
{
    const float significand = 1.0f + static_cast<float>(random() >> 9) * 0x1p-23f;
    const float value = std::ldexp(significand, std::uniform_int_distribution<int>(low, high)(random));
    return random() % 2 ? -value : value;
}

float integer(std::mt19937 &random, int bound)
{
    return static_cast<float>(std::uniform_int_distribution<int>(-bound, bound)(random));
}

// Matrices of the kinds that reach the delicate roundings: large integers
// (sums on midpoints), near-singular rows (cancellation), tiny values
// (subnormal minors), wide exponents (overflow) and plain random values.
TMatrix sample(std::mt19937 &random, int rows, int cols, int kind)
{
    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            switch (kind) {
            case 0: m.Data(i, j) = integer(random, 9); break;
            case 1: m.Data(i, j) = integer(random, 5000); break;
            case 2: m.Data(i, j) = spread(random, -3, 3); break;
            case 3: m.Data(i, j) = spread(random, -45 + rows - 20, -45 + rows); break;
            case 4: m.Data(i, j) = spread(random, -30, 30); break;
            default: m.Data(i, j) = std::uniform_real_distribution<float>(-1.0f, 1.0f)(random); break;
            }
        }
    }
    // Near-singular: one row almost the sum of two others.
    if (kind == 5 && rows >= 3)
        for (int j = 1; j <= cols; ++j)
            m.Data(rows, j) = m.Data(1, j) + m.Data(2, j) + std::ldexp(m.Data(3, j), -20);
    return m;
}

// Decimal texts near the midpoints between singles: exactly a midpoint
// (written out in full), a last digit more or less, and long tails that
// decide only in the 64-bit rounding.
void writeTexts(std::mt19937 &random)
{
    for (int k = 0; k < 700; ++k) {
        const auto bits = static_cast<std::uint32_t>(random()) & 0x7FFFFFFFu;
        const float value = std::bit_cast<float>(bits);
        if (!std::isfinite(value))
            continue;
        const double mid = (static_cast<double>(value) + static_cast<double>(std::nextafter(value, HUGE_VALF))) / 2;
        char text[200];
        std::snprintf(text, sizeof text, "%.*e", 8 + k % 40, mid);
        const std::string written = text;
        for (const std::string &cellText : {written, formatGeneral(value, "."), formatGeneral(-value, ".")})
            std::cout << "cell . " << cellText << " =" << single(parseCell(cellText, ".")) << '\n';
        std::string comma = written;
        for (char &c : comma)
            if (c == '.')
                c = ',';
        std::cout << "cell , " << comma << " =" << single(parseCell(comma, ",")) << '\n';
        std::cout << "file " << written << " =" << outcome([&] { return single(parseFileReal(written)); }) << '\n';
    }
    for (const char *text :
         {"1e500", "1e4999", "-0", ".", "5.", "1e", "0,5", "1e-50", "3.4028235e38", "3.40282357e38"}) {
        std::cout << "cell . " << text << " =" << single(parseCell(text, ".")) << '\n';
        std::cout << "file " << text << " =" << outcome([&] { return single(parseFileReal(text)); }) << '\n';
    }
}

} // namespace

int main()
{
    std::mt19937 random(20261222);
    std::cout << "# Library results of an x86-64 build; see corpus.h for the format.\n";
    for (int n = 1; n <= MaxDim; ++n) {
        for (int kind = 0; kind < 6; ++kind) {
            const int count = n <= 8 ? 6 : 3;
            for (int k = 0; k < count; ++k) {
                const TMatrix m = sample(random, n, n, kind);
                std::cout << "det " << n << elementsOf(m) << " ="
                          << outcome([&] { return ' ' + hexOf(Determinant(m)); }) << '\n';
                if (k < 2 || n <= 6)
                    std::cout << "inv " << n << elementsOf(m) << " ="
                              << outcome([&] { return elementsOf(InverseMatrix(m)); }) << '\n';
            }
        }
    }
    for (int k = 0; k < 60; ++k) {
        std::uniform_int_distribution<int> size(1, MaxDim);
        const int rows = size(random), inner = size(random), cols = size(random);
        const int kind = k % 6;
        const TMatrix a = sample(random, rows, inner, kind);
        const TMatrix b = sample(random, inner, cols, kind);
        std::cout << "mul " << rows << ' ' << inner << ' ' << cols << elementsOf(a) << elementsOf(b) << " ="
                  << outcome([&] { return elementsOf(MulMatrices(a, b)); }) << '\n';
        if (k % 2 != 0)
            continue;
        const TMatrix c = sample(random, rows, inner, (kind + 1) % 6);
        std::cout << "add " << rows << ' ' << inner << elementsOf(a) << elementsOf(c) << " ="
                  << outcome([&] { return elementsOf(AddMatrices(a, c)); }) << '\n';
        std::cout << "sub " << rows << ' ' << inner << elementsOf(a) << elementsOf(c) << " ="
                  << outcome([&] { return elementsOf(SubMatrices(a, c)); }) << '\n';
    }
    writeTexts(random);
    return 0;
}
