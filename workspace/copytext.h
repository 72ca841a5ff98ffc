#pragma once
// What a range of a matrix puts on the clipboard: rows by line, cells by
// tab, each element in the general form with the user's decimal separator,
// so that a spreadsheet in the same locale, or a paste back into a grid,
// reads exactly these singles again.

#include "tmatrix.h"

#include <string>
#include <string_view>

namespace orvalen {

// Rows top ... bottom and columns left ... right, counted from 1; every row
// ends in LF, as spreadsheets write it.
std::string formatCellBlock(const TMatrix &m, int top, int left, int bottom, int right, std::string_view separator);

} // namespace orvalen
