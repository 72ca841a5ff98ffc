#pragma once
// The forms in which orvalen-calc reads and writes matrices: the matrix file,
// tab- and comma-separated values for tools and spreadsheets, and aligned
// columns for people.

#include "tmatrix.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvalen::calc {

enum class MatrixFormat { Mtx, Tsv, Csv, Text };

// "mtx", "tsv", "csv" or "text"; nothing for any other name.
std::optional<MatrixFormat> matrixFormatNamed(std::string_view name);

// The bytes of m in the format: the matrix file's CR LF lines for Mtx; for
// the others LF lines with nothing after the last value of a row.
std::string formatMatrix(const TMatrix &m, MatrixFormat format);

// A block of separated values that is not a matrix; says where.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads Tsv or Csv text: one row per line, the values of a row split by the
// separator, the dimensions those of the block. Throws TableError.
TMatrix parseTable(std::string_view text, MatrixFormat format);

} // namespace orvalen::calc
