// orvalen-calc's reader of tab- and comma-separated values on arbitrary
// bytes (the first byte chooses the form). Beyond not crashing: a block is
// either refused with a TableError or gives a matrix the program can hold,
// and writing that matrix in the same form and reading it again gives it back.

#include "fuzzcheck.h"

#include "formats.h"
#include "tmatrix.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace orvalen;
using namespace orvalen::calc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const MatrixFormat format = data[0] % 2 == 0 ? MatrixFormat::Csv : MatrixFormat::Tsv;
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);

    TMatrix m;
    try {
        m = parseTable(input, format);
    } catch (const TableError &) {
        return 0;
    }
    FUZZ_CHECK(m.Rows >= 0 && m.Rows <= MaxDim && m.Cols >= 0 && m.Cols <= MaxDim, input);
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j) {
            if (i <= m.Rows && j <= m.Cols)
                FUZZ_CHECK(std::isfinite(m.Data(i, j)), input);
            else
                FUZZ_CHECK(m.Data(i, j) == 0.0f, input);
        }

    const std::string written = formatMatrix(m, format);
    TMatrix reread;
    try {
        reread = parseTable(written, format);
    } catch (const TableError &error) {
        fuzz::fail(error.what(), written);
    }
    FUZZ_CHECK(fuzz::sameMatrix(reread, m), written);
    return 0;
}
