#pragma once
// Fitting a number's text into a narrow cell without changing what it reads
// as: a cut keeps the start and the exponent, joined by an ellipsis.

#include <QString>

class QFontMetrics;

namespace orvalen {

// text itself when it fits width; otherwise as much of its start as fits,
// an ellipsis, and the exponent ("3.0000…E38"). A text without an exponent
// keeps its start and ends in the ellipsis.
QString fitNumberText(const QString &text, const QFontMetrics &metrics, int width);

} // namespace orvalen
