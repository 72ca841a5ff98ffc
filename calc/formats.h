#pragma once
// The forms in which orvalen-calc reads and writes matrices: the matrix file,
// tab- and comma-separated values for tools and spreadsheets, and aligned
// columns for people.

#include "tabletext.h"
#include "tmatrix.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvalen::calc {

enum class MatrixFormat { Mtx, Tsv, Csv, Text };

// "mtx", "tsv", "csv" or "text"; nothing for any other name.
std::optional<MatrixFormat> matrixFormatNamed(std::string_view name);

// The bytes of m in the format: the matrix file's CR LF lines for Mtx; for
// the others LF lines with nothing after the last value of a row.
std::string formatMatrix(const TMatrix &m, MatrixFormat format);

// Reads Tsv or Csv text as the library's parseTable does (a TableError
// says where it is no matrix).
TMatrix parseTable(std::string_view text, MatrixFormat format);

} // namespace orvalen::calc
