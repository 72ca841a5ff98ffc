#pragma once
// The ".mtx" matrix file: a line "Rows Cols", then one line per row, each
// element in the general form with a point and followed by a space, CR LF.

#include "tmatrix.h"

#include <string>
#include <string_view>

namespace orvalen {

// Writes m to fileName. A failure raises InOutError and leaves any file that
// was there untouched.
void SaveMatrix(TMatrix m, const std::string &fileName);

// Reads fileName into m. On any failure returns false and m is unchanged.
bool LoadMatrix(const std::string &fileName, TMatrix &m);

// The bytes SaveMatrix writes for m.
std::string formatMatrixFile(const TMatrix &m);

// Reads the bytes of a whole matrix file into m, by the rules of LoadMatrix.
bool parseMatrixFile(std::string_view bytes, TMatrix &m);

} // namespace orvalen
