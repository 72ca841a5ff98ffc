/*
 * Writes a rectangle of a matrix as clipboard text, either tab-separated or as an HTML table. Both
 * forms go row by row and format each element the same way, so they show the same numbers.
 */
#include "copytext.h"

#include "numbertext.h"

namespace orvalen {

std::string formatCellBlock(const TMatrix &m, int top, int left, int bottom, int right, std::string_view separator)
{
    if (top == bottom && left == right)
        return formatGeneral(m.Data(top, left), separator);
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            // The tab goes before a cell, so a row of 3 cells holds 2 tabs.
            if (c > left)
                text += '\t';
            text += formatGeneral(m.Data(r, c), separator);
        }
        text += '\n';
    }
    return text;
}

std::string formatCellBlockHtml(const TMatrix &m, int top, int left, int bottom, int right, std::string_view separator)
{
    // Number texts need no escaping: digits, signs, E and the separator.
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
    for (int r = top; r <= bottom; ++r) {
        html += "<tr>";
        for (int c = left; c <= right; ++c) {
            const float value = m.Data(r, c);
            // With a comma as separator, 1.5 is held as 1.5 in sdval and shown as 1,5.
            html += "<td sdval=\"" + formatGeneral(value, ".") + "\">" + formatGeneral(value, separator) + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table></body></html>\n";
}

} // namespace orvalen
