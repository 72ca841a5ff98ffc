// The exact Solve, Rank and ReducedRowEchelon of 10 x 10 matrices: random
// singles of the whole range (every finite bit pattern alike) and small
// integers, regular and (for Rank and ReducedRowEchelon) with a repeated row. bench/exact_peers.py times sympy's exact
// and numpy's float32 work on the same matrices, which `bench_exact --matrices` prints, and runs this beside them.

#include "exact.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

using namespace orvalen;

namespace {

enum Elements { FullRange, SmallIntegers };

TMatrix randomMatrix(std::mt19937 &random, int rows, int cols, Elements kind)
{
    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            float value = 0.0f;
            if (kind == SmallIntegers)
                value = static_cast<float>(static_cast<int>(random() % 201) - 100);
            else
                do
                    value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
                while (!std::isfinite(value));
            m.Data(i, j) = value;
        }
    return m;
}

struct System {
    TMatrix a;
    TMatrix b;
};

// The first system from the seed on whose solution fits the single range,
// so that every iteration does the whole work and returns a result.
System solvableSystem(Elements kind)
{
    std::mt19937 random(kind == FullRange ? 1 : 2);
    for (;;) {
        System s{randomMatrix(random, 10, 10, kind), randomMatrix(random, 10, 1, kind)};
        try {
            Solve(s.a, s.b);
            return s;
        } catch (const std::exception &) {}
    }
}

void BM_Solve(benchmark::State &state, Elements kind)
{
    const System s = solvableSystem(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(Solve(s.a, s.b));
}

// a of the system; or a matrix with its last row repeating its first, rank
// 9, which the modular rank cannot settle, so the elimination runs: the
// first from the seed on whose echelon form fits the single range.
TMatrix operand(Elements kind, bool repeatedRow)
{
    if (!repeatedRow)
        return solvableSystem(kind).a;
    std::mt19937 random(kind == FullRange ? 3 : 4);
    for (;;) {
        TMatrix a = randomMatrix(random, 10, 10, kind);
        for (int j = 1; j <= a.Cols; ++j)
            a.Data(a.Rows, j) = a.Data(1, j);
        try {
            ReducedRowEchelon(a);
            return a;
        } catch (const std::exception &) {}
    }
}

void BM_Rank(benchmark::State &state, Elements kind, bool repeatedRow)
{
    const TMatrix a = operand(kind, repeatedRow);
    for (auto _ : state)
        benchmark::DoNotOptimize(Rank(a));
}

void BM_ReducedRowEchelon(benchmark::State &state, Elements kind, bool repeatedRow)
{
    const TMatrix a = operand(kind, repeatedRow);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReducedRowEchelon(a));
}

BENCHMARK_CAPTURE(BM_Solve, full_range, FullRange)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Solve, small_integers, SmallIntegers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rank, full_range, FullRange, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rank, small_integers, SmallIntegers, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rank, full_range_repeated_row, FullRange, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rank, small_integers_repeated_row, SmallIntegers, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReducedRowEchelon, full_range, FullRange, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReducedRowEchelon, small_integers, SmallIntegers, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReducedRowEchelon, full_range_repeated_row, FullRange, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReducedRowEchelon, small_integers_repeated_row, SmallIntegers, true)
    ->Unit(benchmark::kMicrosecond);

// One line per matrix: its name, then the bits of its elements row by row
// in hexadecimal, for a system a's and then b's.
void printBits(const TMatrix &m)
{
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Cols; ++j)
            std::printf(" %08x", std::bit_cast<std::uint32_t>(m.Data(i, j)));
}

void printMatrices()
{
    for (Elements kind : {FullRange, SmallIntegers}) {
        const char *name = kind == FullRange ? "full_range" : "small_integers";
        const System s = solvableSystem(kind);
        std::printf("%s", name);
        printBits(s.a);
        printBits(s.b);
        std::printf("\n%s_repeated_row", name);
        printBits(operand(kind, true));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--matrices") == 0) {
        printMatrices();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
