// A paste of arbitrary text into an operand. Beyond not crashing: a paste
// that is not refused writes only cells inside 10 x 10, grows the matrix
// around them, and its values, copied out again and pasted back, are the
// same singles.

#include "fuzzcheck.h"

#include "cellblock.h"
#include "copytext.h"
#include "pasteplan.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace orvalen;
using namespace orvalen::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the separator, the second the cell the paste
    // starts at; the rest is the clipboard's text.
    const std::string_view separator = (data[0] & 1) ? "," : ".";
    const std::string_view group = (data[0] & 1) ? "." : ",";
    const int row = 1 + data[1] % 10;
    const int col = 1 + (data[1] / 10) % 10;
    const std::string_view text(reinterpret_cast<const char *>(data + 2), size - 2);

    const CellBlock block = splitCellBlock(text, separator, group);
    FUZZ_CHECK(block.rows.size() <= 11 && block.width() <= 11, text);

    PastePlan plan;
    try {
        plan = planPaste(block, row, col, 3, 3, separator);
    } catch (const PasteRefused &) {
        return 0;
    }
    FUZZ_CHECK(plan.rows >= 3 && plan.rows <= 10 && plan.cols >= 3 && plan.cols <= 10, text);
    TMatrix m = CreateMatrix(plan.rows, plan.cols);
    for (const PastedCell &cell : plan.cells) {
        FUZZ_CHECK(cell.row >= row && cell.row <= plan.rows && cell.col >= col && cell.col <= plan.cols, text);
        FUZZ_CHECK(std::isfinite(cell.value), text);
        m.Data(cell.row, cell.col) = cell.value;
    }

    const std::string copied = formatCellBlock(m, 1, 1, plan.rows, plan.cols, separator);
    const PastePlan again = planPaste(splitCellBlock(copied, separator, group), 1, 1, 1, 1, separator);
    FUZZ_CHECK(again.rows == plan.rows && again.cols == plan.cols, copied);
    for (const PastedCell &cell : again.cells)
        FUZZ_CHECK(sameSingle(cell.value, m.Data(cell.row, cell.col)), copied);
    return 0;
}
