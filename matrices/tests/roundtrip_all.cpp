// Every finite single, shown in the general form with a point and with a
// comma and typed back into a cell, must give the same single bit for bit
// (zeros of either sign give +0). Runs on all cores; exits non-zero on any
// mismatch. Built with the tests but run by hand: it takes minutes.

#include "floaterrors.h"
#include "numbertext.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace orvalen;

namespace {

std::mutex reportMutex;

bool roundTrips(std::uint32_t bits, const char *separator)
{
    const float value = std::bit_cast<float>(bits);
    const std::string text = formatGeneral(value, separator);
    const std::optional<long double> parsed = parseCell(text, separator);
    const float expected = value == 0.0f ? 0.0f : value;
    if (parsed && std::bit_cast<std::uint32_t>(storeSingle(*parsed)) == std::bit_cast<std::uint32_t>(expected))
        return true;
    const std::lock_guard lock(reportMutex);
    std::printf("mismatch: %08x shown as \"%s\"\n", static_cast<unsigned>(bits), text.c_str());
    return false;
}

} // namespace

int main()
{
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    constexpr std::uint64_t PatternCount = std::uint64_t{1} << 32;
    // Work is handed out in blocks so that fast and slow ranges even out.
    constexpr std::uint64_t BlockSize = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> nextBlock{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::atomic<std::uint64_t> checked{0};

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threadCount; ++t) {
        workers.emplace_back([&] {
            std::uint64_t localMismatches = 0;
            std::uint64_t localChecked = 0;
            for (;;) {
                const std::uint64_t first = nextBlock.fetch_add(BlockSize);
                if (first >= PatternCount)
                    break;
                for (std::uint64_t bits = first; bits < first + BlockSize; ++bits) {
                    const auto pattern = static_cast<std::uint32_t>(bits);
                    if (!std::isfinite(std::bit_cast<float>(pattern)))
                        continue;
                    for (const char *separator : {".", ","})
                        if (!roundTrips(pattern, separator))
                            ++localMismatches;
                    ++localChecked;
                }
            }
            mismatches += localMismatches;
            checked += localChecked;
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%llu finite singles, 2 separators, %u threads: %llu mismatches in %.1f s\n",
                static_cast<unsigned long long>(checked.load()), threadCount,
                static_cast<unsigned long long>(mismatches.load()), seconds);
    return mismatches == 0 ? 0 : 1;
}
