#pragma once
// The program's icon, for the application and its windows.

#include <QIcon>

namespace orvalen {

// The icon drawn from orvalen.svg. At the sizes an X window manager is given
// (16, 32, 64 and 128 pixels) it is the build's drawing of the SVG, read as
// it is; any other size or mode is drawn from the SVG when first asked for.
QIcon programIcon();

} // namespace orvalen
