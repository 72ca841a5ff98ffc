#pragma once
// The program's typeface: Tahoma where its file is installed (Wine ships one),
// the system's sans-serif otherwise, at a size given in pixels.

#include <QFont>

QFont tahomaFont(int pixelSize);
