#pragma once
// What a typed grid cell puts into its element when the grid is committed.

#include <optional>
#include <string_view>

namespace orvalen {

// The cell's value rounded to single, or nothing when the text is not a
// number or the number does not fit a single; such a cell becomes 0.
std::optional<float> committedCellValue(std::string_view text, std::string_view separator);

} // namespace orvalen
