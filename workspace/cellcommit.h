#pragma once
// What a typed grid cell puts into its element when the grid is committed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalen {

// The cell's value rounded to single, or nothing when the text is not a
// number or the number does not fit a single; such a cell becomes 0.
std::optional<float> committedCellValue(std::string_view text, std::string_view separator);

// The texts of a grid's cells, row by row from the first.
using CellTexts = std::vector<std::vector<std::string>>;

// A cell of a grid, row and column counted from 1.
struct CellPosition {
    int row;
    int col;

    friend bool operator==(const CellPosition &, const CellPosition &) = default;
};

} // namespace orvalen
