#pragma once
// For the tests: while one of these lives, the expansion runs the baseline
// kernels, as on a processor without AVX2, also on one with it.

#include "lanes.h"

namespace orvalen {

class BaselineKernels {
public:
    BaselineKernels() : avx2(lanes::avx2Kernels.exchange(false)) {}
    ~BaselineKernels() { lanes::avx2Kernels = avx2; }
    BaselineKernels(const BaselineKernels &) = delete;
    BaselineKernels &operator=(const BaselineKernels &) = delete;

private:
    bool avx2;
};

} // namespace orvalen
