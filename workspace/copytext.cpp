/*
 * Appends the cells of an inclusive rectangle to one string, with tabs only between cells, so no
 * row ends in a tab.
 */
#include "copytext.h"

#include "numbertext.h"

namespace orvalen {

std::string formatCellBlock(const TMatrix &m, int top, int left, int bottom, int right, std::string_view separator)
{
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (c > left)
                text += '\t';
            text += formatGeneral(m.Data(r, c), separator);
        }
        text += '\n';
    }
    return text;
}

} // namespace orvalen
