// The number text forms over every single, on all cores. Built with the tests
// but run by hand: a full run takes minutes. Exits non-zero on any mismatch.
//
//   roundtrip_all              every finite single, shown in the general form
//                              with a point and with a comma and typed back
//                              into a cell, gives the same single bit for bit
//                              (zeros of either sign give +0)
//   roundtrip_all --x87        the same, and every one of those cell parses
//                              gives the extended value of the x87 reading
//   roundtrip_all --midpoints  texts of 20 to 25 digits just below, at and just
//                              above the midpoint of every two neighbouring
//                              singles, where rounding to extended and then to
//                              single differs from rounding once: the cell
//                              parse against the x87 reading
//   --every N                  only every Nth single, for a quick look
//   --threads N                N threads instead of one a core
//
// The digests sum up every text shown and every value parsed, block by block
// in a fixed order, so that two builds (the x87 one too) or two versions of
// the code can be compared by them.

#include "floaterrors.h"
#include "matrixbits.h"
#include "numbertext.h"
#include "x87reading.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace orvalen;

namespace {

enum class Mode { RoundTrip, RoundTripAndX87, Midpoints };

struct Options {
    Mode mode = Mode::RoundTrip;
    std::uint64_t every = 1;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
};

std::mutex reportMutex;
constexpr int MaxReports = 50;
int reports = 0;

template <class... Args>
void report(const char *format, Args... args)
{
    const std::lock_guard lock(reportMutex);
    if (++reports <= MaxReports)
        std::printf(format, args...);
}

// The significant bytes of an extended value (x87: 10 of its 16).
constexpr std::size_t ValueBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);

bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, ValueBytes) == 0;
}

// A running hash of the texts and values of one block.
class Digest {
public:
    void add(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, std::min<std::size_t>(8, text.size() - i));
            mix(word);
        }
        mix(text.size());
    }
    void add(std::optional<long double> value)
    {
        unsigned char bytes[16] = {};
        if (value)
            std::memcpy(bytes, &*value, ValueBytes);
        std::uint64_t low = 0;
        std::uint64_t high = value ? 1 : 0;
        std::memcpy(&low, bytes, 8);
        std::memcpy(&high, bytes + 8, 8);
        mix(low);
        mix(high);
    }
    std::uint64_t value() const { return m_hash; }

private:
    void mix(std::uint64_t word)
    {
        m_hash = (m_hash ^ word) * 0x9E3779B97F4A7C15ull;
        m_hash ^= m_hash >> 29;
    }
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

struct Tally {
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
    std::uint64_t doubleRounded = 0;
    std::uint64_t textDigest = 0;
    std::uint64_t valueDigest = 0;

    void operator+=(const Tally &other)
    {
        checked += other.checked;
        mismatches += other.mismatches;
        doubleRounded += other.doubleRounded;
        textDigest += other.textDigest;
        valueDigest += other.valueDigest;
    }
};

std::string hexOf(long double value)
{
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &value, ValueBytes);
    std::string hex;
    char pair[3];
    for (std::size_t i = ValueBytes; i-- > 0;) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        hex += pair;
    }
    return hex;
}

// The portable cell parse of a text against the x87 reading of it.
bool agreesWithX87(std::string_view text, const std::optional<long double> &parsed,
                   const std::optional<long double> &reference)
{
    if (parsed && reference && sameBits(*parsed, *reference))
        return true;
    report("x87 mismatch: \"%.*s\" parsed as %s, the x87 reading gives %s\n", static_cast<int>(text.size()),
           text.data(), parsed ? hexOf(*parsed).c_str() : "invalid", reference ? hexOf(*reference).c_str() : "invalid");
    return false;
}

void roundTrip(std::uint32_t bits, bool withX87, Tally &tally, Digest &texts, Digest &values)
{
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value))
        return;
    const float expected = value == 0.0f ? 0.0f : value;
    for (const char *separator : {".", ","}) {
        const std::string text = formatGeneral(value, separator);
        const std::optional<long double> parsed = parseCell(text, separator);
        texts.add(text);
        values.add(parsed);
        ++tally.checked;
        if (!parsed || bitsOf(storeSingle(*parsed)) != bitsOf(expected)) {
            report("mismatch: %08x shown as \"%s\"\n", static_cast<unsigned>(bits), text.c_str());
            ++tally.mismatches;
        } else if (withX87 && !agreesWithX87(text, parsed, x87ReadCell(text, separator))) {
            ++tally.mismatches;
        }
    }
}

// A text of the form [-]d.ddd...e[+-]xx with one added to or taken from the
// last digit of its mantissa.
class MantissaText {
public:
    MantissaText(bool negative, double magnitude, int digits, char separator)
    {
        if (negative)
            m_chars[m_size++] = '-';
        m_start = m_size;
        const auto written = std::to_chars(m_chars + m_size, m_chars + sizeof m_chars - 1, magnitude,
                                           std::chars_format::scientific, digits - 1);
        m_size = static_cast<std::size_t>(written.ptr - m_chars);
        m_separatorAt = m_start + 1;
        m_chars[m_separatorAt] = separator;
    }
    std::string_view text() const { return {m_chars, m_size}; }

    MantissaText nudged(int step) const
    {
        MantissaText result = *this;
        std::size_t i = text().find('e');
        while (i-- > m_start) {
            if (i == m_separatorAt)
                continue;
            char &digit = result.m_chars[i];
            if (step > 0 ? digit != '9' : digit != '0') {
                digit = static_cast<char>(digit + step);
                return result;
            }
            digit = step > 0 ? '0' : '9';
        }
        // 9.99...9 plus one: a digit more in front.
        std::memmove(result.m_chars + m_start + 1, result.m_chars + m_start, m_size - m_start);
        result.m_chars[m_start] = '1';
        ++result.m_size;
        ++result.m_separatorAt;
        return result;
    }

private:
    char m_chars[48] = {};
    std::size_t m_size = 0;
    std::size_t m_start = 0;
    std::size_t m_separatorAt = 0;
};

// Texts beside the midpoint of the magnitude `bits` and the next single up,
// the largest single's being 2^128. The digit count (20 to 25), the
// separator and the sign vary with the pattern. The texts within half an
// extended unit of the midpoint become the midpoint in extended, a tie that
// the store then rounds to even: for the text below or above, one of the two
// ways round differs from rounding straight to single.
void midpoints(std::uint32_t bits, Tally &tally, Digest &texts, Digest &values)
{
    if (bits >= 0x7F800000u)
        return;
    const double lower = std::bit_cast<float>(bits);
    const bool largest = bits + 1 == 0x7F800000u;
    const double upper = largest ? 0x1p128 : std::bit_cast<float>(bits + 1);
    const double midpoint = (lower + upper) / 2; // exact: 25 bits
    const bool negative = (bits & 2) != 0;
    const char *separator = (bits & 1) != 0 ? "," : ".";
    const int digits = 20 + static_cast<int>(bits % 6);
    const float signedLower = static_cast<float>(negative ? -lower : lower);
    const float upperSingle = largest ? std::numeric_limits<float>::infinity() : static_cast<float>(upper);
    const float signedUpper = negative ? -upperSingle : upperSingle;

    const MantissaText nearest(negative, midpoint, digits, *separator);
    const MantissaText below = nearest.nudged(-1);
    const MantissaText above = nearest.nudged(+1);
    for (const MantissaText *candidate : {&below, &nearest, &above}) {
        const std::string_view text = candidate->text();
        const std::optional<long double> parsed = parseCell(text, separator);
        const std::optional<long double> reference = x87ReadCell(text, separator);
        texts.add(text);
        values.add(parsed);
        ++tally.checked;
        if (!agreesWithX87(text, parsed, reference)) {
            ++tally.mismatches;
            continue;
        }
        // Straight to single, below the midpoint is the lower single and
        // above it the upper one.
        if (candidate != &nearest) {
            const float straight = candidate == &below ? signedLower : signedUpper;
            if (bitsOf(x87Store(*reference)) != bitsOf(straight))
                ++tally.doubleRounded;
        }
    }
}

std::optional<Options> readOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--x87") {
            options.mode = Mode::RoundTripAndX87;
        } else if (argument == "--midpoints") {
            options.mode = Mode::Midpoints;
        } else if (argument == "--every" && hasValue) {
            options.every = std::max(1ull, std::strtoull(argv[++i], nullptr, 10));
        } else if (argument == "--threads" && hasValue) {
            options.threads = static_cast<unsigned>(std::max(1ul, std::strtoul(argv[++i], nullptr, 10)));
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: roundtrip_all [--x87 | --midpoints] [--every N] [--threads N]\n");
        return 2;
    }
    if (options->mode != Mode::RoundTrip && !x87ReadingAvailable()) {
        std::fprintf(stderr, "long double is not the x87 format here: no x87 reading to compare with\n");
        return 2;
    }
    const bool midpointTexts = options->mode == Mode::Midpoints;
    // Midpoints are taken per magnitude, round trips per pattern.
    const std::uint64_t space = std::uint64_t{1} << (midpointTexts ? 31 : 32);
    const std::uint64_t count = (space + options->every - 1) / options->every;
    // Work is handed out in blocks so that fast and slow ranges even out.
    constexpr std::uint64_t BlockSize = std::uint64_t{1} << 16;
    std::atomic<std::uint64_t> nextBlock{0};
    Tally total;
    std::mutex totalMutex;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < options->threads; ++t) {
        workers.emplace_back([&] {
            Tally local;
            for (;;) {
                const std::uint64_t block = nextBlock.fetch_add(1);
                const std::uint64_t first = block * BlockSize;
                if (first >= count)
                    break;
                Digest texts;
                Digest values;
                for (std::uint64_t index = first; index < std::min(first + BlockSize, count); ++index) {
                    const auto bits = static_cast<std::uint32_t>(index * options->every);
                    if (midpointTexts)
                        midpoints(bits, local, texts, values);
                    else
                        roundTrip(bits, options->mode == Mode::RoundTripAndX87, local, texts, values);
                }
                // Blocks end in any order; a sum of their hashes, each tied
                // to its block, does not depend on it.
                local.textDigest += (texts.value() ^ block) * 0xD6E8FEB86659FD93ull;
                local.valueDigest += (values.value() ^ block) * 0xD6E8FEB86659FD93ull;
            }
            const std::lock_guard lock(totalMutex);
            total += local;
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const auto printed = [](std::uint64_t n) { return static_cast<unsigned long long>(n); };
    if (midpointTexts) {
        std::printf("%llu texts beside midpoints of singles (every %llu), %llu of them rounding through "
                    "extended to another single than straight\n",
                    printed(total.checked), printed(options->every), printed(total.doubleRounded));
    } else {
        std::printf("%llu texts of finite singles (every %llu, 2 separators)%s\n", printed(total.checked),
                    printed(options->every),
                    options->mode == Mode::RoundTripAndX87 ? ", each also against the x87 reading" : "");
    }
    std::printf("text digest %016llx, value digest %016llx\n", printed(total.textDigest), printed(total.valueDigest));
    std::printf("%u threads: %llu mismatches in %.1f s\n", options->threads, printed(total.mismatches), seconds);
    return total.mismatches == 0 ? 0 : 1;
}
