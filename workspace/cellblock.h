#pragma once
// A block of cells as text, the way spreadsheets and other programs put a
// range on the clipboard: rows by line, cells by tab, semicolon, comma or
// runs of spaces.

#include <string>
#include <string_view>
#include <vector>

namespace orvalen {

struct CellBlock {
    // The cell texts row by row; rows may differ in length.
    std::vector<std::vector<std::string>> rows;

    bool empty() const { return rows.empty(); }
    // Cells in the longest row.
    std::size_t width() const;
};

// Splits text into rows and cells. Lines end in LF, CR LF or CR; a last
// empty line is no row. The cells of a line are separated by tabs when the
// text holds one, else by semicolons, else by commas (unless the decimal
// separator is the comma), else by runs of spaces; the first three allow
// quoted fields as CSV does ("1,5" is one cell), and a separator at the end
// of a line adds no cell. Only the first MaxDim + 1 rows and cells of a row
// are kept: any further one would fall outside every matrix.
CellBlock splitCellBlock(std::string_view text, std::string_view decimalSeparator);

} // namespace orvalen
