#pragma once
// Checks shared by the fuzz targets: a failed property prints what broke and
// aborts, so libFuzzer keeps the input as a crash artifact.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tmatrix.h"

namespace orvalen::fuzz {

[[noreturn]] inline void fail(const char *what, std::string_view detail)
{
    std::fprintf(stderr, "check failed: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The same single bit for bit, except that the two zeros count as one: the
// text form writes both as "0".
inline bool sameSingle(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (a == 0.0f && b == 0.0f);
}

// The same shape and, by sameSingle, the same whole store.
inline bool sameMatrix(const TMatrix &a, const TMatrix &b)
{
    if (a.Rows != b.Rows || a.Cols != b.Cols)
        return false;
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            if (!sameSingle(a.Data(i, j), b.Data(i, j)))
                return false;
    return true;
}

} // namespace orvalen::fuzz

// Keeps the detail text (an input or an output) in the report.
#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::orvalen::fuzz::fail(#condition, (detail));                                                               \
    } while (false)
