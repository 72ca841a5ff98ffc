#include "numberfit.h"

#include <QFontMetrics>

namespace orvalen {
namespace {

const QChar ellipsis(0x2026);

// Where the exponent starts ("E38", "e-5"), or -1. Only a letter E that
// follows a digit counts, so a text that is no number is cut as plain text.
qsizetype exponentStart(const QString &text)
{
    for (qsizetype i = 1; i < text.size(); ++i)
        if ((text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e')) && text[i - 1].isDigit())
            return i;
    return -1;
}

} // namespace

QString fitNumberText(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype exponent = exponentStart(text);
    const QString tail = ellipsis + (exponent < 0 ? QString() : text.mid(exponent));
    const QString mantissa = exponent < 0 ? text : text.left(exponent);
    // At least one character of the start stays, even in a cell too narrow
    // for it: an ellipsis alone would say nothing.
    for (qsizetype kept = mantissa.size() - 1; kept > 1; --kept) {
        const QString candidate = mantissa.left(kept) + tail;
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    return mantissa.left(1) + tail;
}

} // namespace orvalen
