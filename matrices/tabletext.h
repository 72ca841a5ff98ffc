#pragma once
// Matrices in the text of tables: a row per line, the values of a row split
// by tabs, commas or runs of spaces, as spreadsheets export them and
// programs print them.

#include "tmatrix.h"
#include "usertext.h"

#include <string_view>

namespace orvalen {

// How the values of a row are split: by tabs (.tsv), by commas (.csv, with
// quoted fields), or by tabs where the text holds one and else by runs of
// spaces (a spreadsheet's .txt export, or a matrix as a program prints it).
enum class TableSeparator { Tab, Comma, TabsOrSpaces };

// A block of separated values that is not a matrix; says where.
class TableError : public UserError {
public:
    using UserError::UserError;
};

// The matrix of the block: one row per line, its size that of the block,
// each value in the number syntax of matrix files (a point, whatever the
// locale). CR LF lines, spaces around values and a byte order mark are
// accepted, blank lines after the block ignored. Throws TableError.
TMatrix parseTable(std::string_view text, TableSeparator separator);

} // namespace orvalen
