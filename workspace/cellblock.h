#pragma once
// A block of cells as text, the way spreadsheets and other programs put a
// range on the clipboard: rows by line, cells by tab, semicolon, comma or
// runs of spaces.

#include <string>
#include <string_view>
#include <vector>

namespace orvalen {

struct CellBlock {
    // The cell texts row by row, as they were pasted; rows may differ in
    // length.
    std::vector<std::vector<std::string>> rows;
    // In a column of numbers written with the locale's grouping, the group
    // separator that comes out before a cell is read; empty otherwise.
    std::string grouping;

    bool empty() const { return rows.empty(); }
    // Cells in the longest row.
    std::size_t width() const;
    // The text of a cell as a number is read from it: grouping removed.
    std::string numberText(std::size_t row, std::size_t col) const;
};

// Splits text into rows and cells. Lines end in LF, CR LF or CR; a last
// empty line is no row. The cells of a line are separated by tabs when the
// text holds one, else by semicolons; failing both, a text whose every line
// is one number written with the locale's grouping ("1,234,567.25" where the
// point is the decimal separator) is a column of those numbers, even where
// its commas could split cells; else the cells are separated by commas
// (unless the decimal separator is the comma), else by runs of spaces. Tabs,
// semicolons and commas allow quoted fields as CSV does ("1,5" is one cell),
// and a separator at the end of a line adds no cell. Only the first
// MaxDim + 1 rows and cells of a row are kept: any further one would fall
// outside every matrix.
CellBlock splitCellBlock(std::string_view text, std::string_view decimalSeparator, std::string_view groupSeparator);

} // namespace orvalen
