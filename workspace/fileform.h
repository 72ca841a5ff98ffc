#pragma once
// The form Open reads a file in, told by its name: a spreadsheet's text
// export is a table, anything else a matrix file.

#include "tmatrix.h"

#include <string>
#include <string_view>

namespace orvalen {

enum class FileForm { MatrixFile, TabSeparated, CommaSeparated, TabsOrSpaces };

// .tsv, .csv and .txt (of any case) are tables; every other name, .mtx among
// them, a matrix file.
FileForm fileFormOf(std::string_view fileName);

// The matrix in the file, read in the form its name tells: a table by the
// rules of orvalen-calc --from, a matrix file as LoadMatrix reads it. Raises
// MatrixFileError, a NotAMatrixFileError when the file was read but holds no
// matrix in that form.
TMatrix readMatrixInItsForm(const std::string &fileName);

} // namespace orvalen
