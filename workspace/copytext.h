#pragma once
// What a range of a matrix puts on the clipboard: rows by line, cells by
// tab, each element in the general form with the user's decimal separator,
// so that a spreadsheet in the same locale, or a paste back into a grid,
// reads exactly these singles again; and the same cells as an HTML table,
// which spreadsheets take without an import wizard.

#include "tmatrix.h"

#include <string>
#include <string_view>

namespace orvalen {

// Rows top ... bottom and columns left ... right, counted from 1. Every row
// of a block ends in LF, as spreadsheets write it; a single cell has no line
// end, since a spreadsheet then takes it as a value rather than as a table
// to import.
std::string formatCellBlock(const TMatrix &m, int top, int left, int bottom, int right, std::string_view separator);

// The same cells as an HTML table. Each cell shows the general form with the
// user's separator, which Gnumeric reads in the user's locale, and holds it
// with a point in sdval, the value LibreOffice Calc takes whatever locale
// its import is told; both then keep the number in their general format.
std::string formatCellBlockHtml(const TMatrix &m, int top, int left, int bottom, int right, std::string_view separator);

} // namespace orvalen
