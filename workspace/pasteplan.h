#pragma once
// Where a pasted block of cell texts goes in an operand, checked whole
// before anything changes.

#include "cellblock.h"
#include "usertext.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvalen {

// A paste that cannot be done; the text names the first cell at fault.
class PasteRefused : public UserError {
public:
    using UserError::UserError;
};

struct PastedCell {
    int row;
    int col;
    float value;
};

struct PastePlan {
    // The size the matrix grows to so that it holds the block.
    int rows;
    int cols;
    std::vector<PastedCell> cells;
};

// Places block with its first cell at (row, col) of a rows x cols matrix
// (counted from 1). An empty cell is 0; every other text must pass the cell
// parse and fit a single, and every cell must land inside 10 x 10; otherwise
// PasteRefused names the first cell, row by row, that does not, as it was
// pasted. A block without a value is refused.
PastePlan planPaste(const CellBlock &block, int row, int col, int rows, int cols, std::string_view decimalSeparator);

// More text than this is refused unread: a block of 10 x 10 cells needs far
// less, and the file readers take no more either.
inline constexpr std::size_t MaxPasteText = 16 * 1024 * 1024;
UserText pasteTooLargeMessage();

// Why a paste into the result matrix is refused.
UserText pasteIntoResultMessage();

} // namespace orvalen
