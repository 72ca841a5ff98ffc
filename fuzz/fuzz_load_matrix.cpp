// The matrix file reader on arbitrary bytes. Beyond not crashing: a failed
// load leaves the target exactly as it was; a successful one gives a matrix
// the program can hold (0 ... 10 rows and columns, finite elements, zeros
// outside the in-use area), and saving that matrix and loading the file
// again gives it back.

#include "fuzzcheck.h"

#include "matrixbits.h"
#include "matrixfile.h"
#include "tmatrix.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

using namespace orvalen;

namespace {

// One scratch folder per fuzzing process, removed when it exits normally.
// It lives in memory where it can (/dev/shm): the save syncs every file it
// writes, which on a disk would cost more than the load being fuzzed.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
        std::string pattern = (base / "orvalen-fuzz-load-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(folder); }

    std::string file(const char *name) const { return (folder / name).string(); }

private:
    std::filesystem::path folder;
};

const ScratchFolder &scratch()
{
    static const ScratchFolder folder;
    return folder;
}

void writeFile(const std::string &name, const std::uint8_t *data, std::size_t size)
{
    std::FILE *file = std::fopen(name.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(name.c_str());
        std::abort();
    }
}

// 3 x 4 with a distinct value in every one of the 100 cells, the ones outside
// the in-use area included, and a negative zero that only a byte copy keeps.
TMatrix recognisable()
{
    TMatrix m = CreateMatrix(3, 4);
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            m.Data(i, j) = static_cast<float>(i * 100 + j) + 0.25f;
    m.Data(2, 2) = -0.0f;
    return m;
}

std::string describe(const TMatrix &m)
{
    return std::to_string(m.Rows) + " x " + std::to_string(m.Cols);
}

void checkHoldable(const TMatrix &m, std::string_view input)
{
    FUZZ_CHECK(m.Rows >= 0 && m.Rows <= MaxDim && m.Cols >= 0 && m.Cols <= MaxDim, input);
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j) {
            const float value = m.Data(i, j);
            if (i <= m.Rows && j <= m.Cols)
                FUZZ_CHECK(std::isfinite(value), input);
            else
                FUZZ_CHECK(value == 0.0f, input);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string inputFile = scratch().file("input.mtx");
    writeFile(inputFile, data, size);

    const TMatrix before = recognisable();
    TMatrix loaded = before;
    if (!LoadMatrix(inputFile, loaded)) {
        FUZZ_CHECK(sameBits(loaded, before), input);
        return 0;
    }
    checkHoldable(loaded, input);

    const std::string savedFile = scratch().file("saved.mtx");
    SaveMatrix(loaded, savedFile);
    TMatrix reloaded = before;
    FUZZ_CHECK(LoadMatrix(savedFile, reloaded), describe(loaded));
    FUZZ_CHECK(fuzz::sameMatrix(reloaded, loaded), describe(loaded));
    return 0;
}
