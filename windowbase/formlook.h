#pragma once
// The look both windows share: the program's typeface, Tahoma where its file
// is installed (Wine ships one) and the system's sans-serif otherwise, on the
// button-face colour.

#include <QFont>

class QWidget;

namespace orvalen {

QFont tahomaFont(int pixelSize);

// Tahoma at 11 pixels (8 points at 96 dpi) on the button-face background.
void applyFormLook(QWidget *form);

} // namespace orvalen
