#include "cellblock.h"

#include "tmatrix.h"

#include <algorithm>

namespace orvalen {
namespace {

constexpr std::size_t KeptCount = MaxDim + 1;

enum class Separation { Tab, Semicolon, Comma, Spaces };

Separation separationOf(std::string_view text, std::string_view decimalSeparator)
{
    if (text.find('\t') != std::string_view::npos)
        return Separation::Tab;
    if (text.find(';') != std::string_view::npos)
        return Separation::Semicolon;
    // Where the comma is the decimal separator, "1,5" is one number.
    if (decimalSeparator != "," && text.find(',') != std::string_view::npos)
        return Separation::Comma;
    return Separation::Spaces;
}

char delimiterOf(Separation separation)
{
    switch (separation) {
    case Separation::Tab: return '\t';
    case Separation::Semicolon: return ';';
    case Separation::Comma: break;
    case Separation::Spaces: return ' ';
    }
    return ',';
}

// Collects cells and rows, keeping no more than any matrix could take.
class BlockBuilder {
public:
    void addCell(std::string text)
    {
        if (row.size() < KeptCount)
            row.push_back(std::move(text));
        ++cellsInRow;
    }

    // A line of delimited cells ended: a delimiter right before the line
    // break (spreadsheets write one after the last cell) adds no cell.
    void endDelimitedLine(bool endsWithDelimiter)
    {
        if (endsWithDelimiter && cellsInRow > 1 && cellsInRow <= KeptCount)
            row.pop_back();
        endRow();
    }

    void endRow()
    {
        if (block.rows.size() < KeptCount)
            block.rows.push_back(std::move(row));
        row.clear();
        cellsInRow = 0;
    }

    CellBlock take() { return std::move(block); }

private:
    CellBlock block;
    std::vector<std::string> row;
    std::size_t cellsInRow = 0;
};

// Length of the line break at text[i], or 0: LF, CR LF or CR.
std::size_t lineBreakAt(std::string_view text, std::size_t i)
{
    if (text[i] == '\n')
        return 1;
    if (text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return 0;
}

// Cells separated by one delimiter, with CSV quoting: a field that starts
// with a quote runs to the closing quote, delimiters and line breaks
// included, and a doubled quote inside it stands for one.
CellBlock splitDelimited(std::string_view text, char delimiter)
{
    BlockBuilder builder;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false; // anything read for the current field
    bool afterDelimiter = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (quoted) {
            if (ch == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
            ++i;
            continue;
        }
        if (const std::size_t lineBreak = lineBreakAt(text, i)) {
            builder.addCell(std::move(field));
            builder.endDelimitedLine(afterDelimiter && !fieldStarted);
            field.clear();
            fieldStarted = afterDelimiter = false;
            i += lineBreak;
            continue;
        }
        if (ch == delimiter) {
            builder.addCell(std::move(field));
            field.clear();
            fieldStarted = false;
            afterDelimiter = true;
        } else if (ch == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else {
            field += ch;
            fieldStarted = true;
        }
        ++i;
    }
    // The last line, unless the text ended with its line break.
    if (fieldStarted || afterDelimiter || quoted || (!text.empty() && !lineBreakAt(text, text.size() - 1))) {
        builder.addCell(std::move(field));
        builder.endDelimitedLine(afterDelimiter && !fieldStarted);
    }
    return builder.take();
}

// Cells separated by runs of spaces; spaces at either end of a line count
// for nothing, and a blank line is one empty cell.
CellBlock splitBySpaces(std::string_view text)
{
    BlockBuilder builder;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && !lineBreakAt(text, end))
            ++end;
        const std::string_view line = text.substr(i, end - i);
        std::size_t cells = 0;
        for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;) {
            const std::size_t stop = std::min(line.find(' ', at), line.size());
            builder.addCell(std::string(line.substr(at, stop - at)));
            ++cells;
            at = line.find_first_not_of(' ', stop);
        }
        if (cells == 0)
            builder.addCell({});
        builder.endRow();
        i = end < text.size() ? end + lineBreakAt(text, end) : end;
    }
    return builder.take();
}

} // namespace

std::size_t CellBlock::width() const
{
    std::size_t widest = 0;
    for (const auto &row : rows)
        widest = std::max(widest, row.size());
    return widest;
}

CellBlock splitCellBlock(std::string_view text, std::string_view decimalSeparator)
{
    const Separation separation = separationOf(text, decimalSeparator);
    if (separation == Separation::Spaces)
        return splitBySpaces(text);
    return splitDelimited(text, delimiterOf(separation));
}

} // namespace orvalen
