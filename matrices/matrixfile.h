#pragma once
// The ".mtx" matrix file: a line "Rows Cols", then one line per row, each
// element in the general form with a point and followed by a space, CR LF.

#include "tmatrix.h"

#include <string>

namespace orvalen {

// Writes m to fileName. A failure raises InOutError and leaves any file that
// was there untouched.
void SaveMatrix(TMatrix m, const std::string &fileName);

// Reads fileName into m. On any failure returns false and m is unchanged.
bool LoadMatrix(const std::string &fileName, TMatrix &m);

} // namespace orvalen
