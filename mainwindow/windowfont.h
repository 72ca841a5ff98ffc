#pragma once
// The window's font: Tahoma at 11 pixels (8 points at 96 dpi) where the font
// file is available, the system's sans-serif at the same size otherwise.

#include <QFont>

namespace orvalen {

QFont windowFont();

} // namespace orvalen
