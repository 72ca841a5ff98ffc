#pragma once
// The ".mtx" matrix file: a line "Rows Cols", then one line per row, each
// element in the general form with a point and followed by a space, CR LF.

#include "tmatrix.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvalen {

// Writes m to fileName. A failure raises InOutError and leaves any file that
// was there untouched.
void SaveMatrix(TMatrix m, const std::string &fileName);

// Reads fileName into m. On any failure returns false and m is unchanged.
bool LoadMatrix(const std::string &fileName, TMatrix &m);

// A file that could be read but holds no matrix.
class NotAMatrixFile : public std::runtime_error {
public:
    // The text names the file by its last component: "notes.txt is not a matrix file".
    explicit NotAMatrixFile(const std::string &fileName);
};

// Reads fileName into m like LoadMatrix, and says why it failed: InOutError
// when the file cannot be opened or read, NotAMatrixFile when what it holds
// is not a matrix. m is unchanged on failure.
void readMatrixFile(const std::string &fileName, TMatrix &m);

// The bytes SaveMatrix writes for m.
std::string formatMatrixFile(const TMatrix &m);

// Reads the bytes of a whole matrix file into m, by the rules of LoadMatrix.
bool parseMatrixFile(std::string_view bytes, TMatrix &m);

} // namespace orvalen
