#include "numberfit.h"

#include <QFontMetrics>

namespace orvalen {
namespace {

const QChar ellipsis(0x2026);

// Where the exponent starts ("E38", "e-5"), or -1. Only a letter E that
// follows a digit (or the ellipsis of a text already shortened) counts, so
// a text that is no number is cut as plain text.
qsizetype exponentStart(const QString &text)
{
    for (qsizetype i = 1; i < text.size(); ++i)
        if ((text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))
            && (text[i - 1].isDigit() || text[i - 1] == ellipsis))
            return i;
    return -1;
}

// The end of the sign and the digits before the decimal separator.
qsizetype integerPartEnd(const QString &mantissa)
{
    qsizetype end = 0;
    if (end < mantissa.size() && (mantissa[end] == QLatin1Char('-') || mantissa[end] == QLatin1Char('+')))
        ++end;
    while (end < mantissa.size() && mantissa[end].isDigit())
        ++end;
    return end;
}

} // namespace

QString fitNumberText(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype exponent = exponentStart(text);
    QString mantissa = exponent < 0 ? text : text.left(exponent);
    if (mantissa.endsWith(ellipsis))
        mantissa.chop(1);
    const qsizetype integerEnd = std::max<qsizetype>(integerPartEnd(mantissa), 1);
    if (exponent < 0 && integerEnd >= mantissa.size())
        return text; // every digit of an integer counts
    const QString tail = ellipsis + (exponent < 0 ? QString() : text.mid(exponent));
    for (qsizetype kept = mantissa.size() - 1; kept > integerEnd; --kept) {
        if (!mantissa[kept - 1].isDigit())
            continue; // "3.…E38" would only look odd
        const QString candidate = mantissa.left(kept) + tail;
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    return mantissa.left(integerEnd) + tail;
}

} // namespace orvalen
