// Determinant and Inverse command costs, orders 1 to 10: the memoised
// expansion (also with the baseline kernels of a processor without AVX2),
// the plain recursive one, and Eigen's elimination for scale
// (numpy_inverse.py beside this file times numpy's for the same matrix).

#include "baselinekernels.h"
#include "determinant.h"
#include "literal_expansion.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <random>

using namespace orvalen;

namespace {

// Random in [-1, 1] with 4 added on the diagonal: far from singular and far
// from the overflow edge, so every iteration does the whole expansion.
TMatrix wellConditioned(int n)
{
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> element(-1.0f, 1.0f);
    TMatrix m = CreateMatrix(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m.Data(i, j) = element(random) + (i == j ? 4.0f : 0.0f);
    return m;
}

int order(const benchmark::State &state)
{
    return static_cast<int>(state.range(0));
}

void BM_Determinant(benchmark::State &state)
{
    const TMatrix m = wellConditioned(order(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(Determinant(m));
}

// What the Inverse command does: the determinant for its test and the
// inverse, from one expansion.
void BM_Inverse(benchmark::State &state)
{
    const TMatrix m = wellConditioned(order(state));
    for (auto _ : state) {
        Inversion inversion = InvertMatrix(m);
        benchmark::DoNotOptimize(inversion);
    }
}

// What a processor without AVX2 runs: the baseline kernels.
void BM_DeterminantBaselineKernels(benchmark::State &state)
{
    const BaselineKernels baseline;
    BM_Determinant(state);
}

void BM_InverseBaselineKernels(benchmark::State &state)
{
    const BaselineKernels baseline;
    BM_Inverse(state);
}

void BM_DeterminantLiteral(benchmark::State &state)
{
    const TMatrix m = wellConditioned(order(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(literal::Determinant(m));
}

void BM_InverseLiteral(benchmark::State &state)
{
    const TMatrix m = wellConditioned(order(state));
    for (auto _ : state) {
        if (literal::Determinant(m) != 0.0f) {
            TMatrix inverse = literal::InverseMatrix(m);
            benchmark::DoNotOptimize(inverse);
        }
    }
}

void BM_EigenInverse(benchmark::State &state)
{
    const TMatrix m = wellConditioned(MaxDim);
    Eigen::Matrix<float, MaxDim, MaxDim> a;
    for (int i = 0; i < MaxDim; ++i)
        for (int j = 0; j < MaxDim; ++j)
            a(i, j) = m.Data(i + 1, j + 1);
    for (auto _ : state) {
        Eigen::Matrix<float, MaxDim, MaxDim> inverse = a.inverse();
        benchmark::DoNotOptimize(inverse);
    }
}

} // namespace

BENCHMARK(BM_Determinant)->DenseRange(1, MaxDim)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Inverse)->DenseRange(1, MaxDim)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeterminantBaselineKernels)->DenseRange(4, MaxDim, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InverseBaselineKernels)->DenseRange(4, MaxDim, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeterminantLiteral)->DenseRange(1, MaxDim)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InverseLiteral)->DenseRange(1, MaxDim)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EigenInverse)->Arg(MaxDim)->Unit(benchmark::kMicrosecond);
