#pragma once
// Fitting a number's text into a narrow cell without changing what it reads
// as: a cut keeps the start and the exponent, joined by an ellipsis, and
// never goes into the digits before the decimal separator.

#include <QString>

class QFontMetrics;

namespace orvalen {

// text itself when it fits width; otherwise as much of its start as fits,
// an ellipsis, and the exponent ("3.0000…E38"). The sign and the digits
// before the separator always stay, so the result can still be wider than
// width (the cell then draws it condensed); an integer is never cut.
QString fitNumberText(const QString &text, const QFontMetrics &metrics, int width);

} // namespace orvalen
