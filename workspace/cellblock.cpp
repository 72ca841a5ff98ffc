#include "cellblock.h"

#include "tmatrix.h"

#include <algorithm>

namespace orvalen {
namespace {

constexpr std::size_t KeptCount = MaxDim + 1;

enum class Separation { Tab, Semicolon, GroupedColumn, Comma, Spaces };

// Length of the line break at text[i], or 0: LF, CR LF or CR.
std::size_t lineBreakAt(std::string_view text, std::size_t i)
{
    if (text[i] == '\n')
        return 1;
    if (text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return 0;
}

// The lines of text; a line break at its very end starts no line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && !lineBreakAt(text, end))
            ++end;
        lines.push_back(text.substr(i, end - i));
        i = end < text.size() ? end + lineBreakAt(text, end) : end;
    }
    return lines;
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Whether every group separator of the line stands where the locale's
// grouping puts it: in the whole part of a number, after a first group of
// one to three digits and between groups of exactly three.
bool fitsGrouping(std::string_view line, std::string_view group, std::string_view decimal)
{
    std::size_t digits = 0; // in the current group
    bool grouped = false;   // a group separator seen in this number
    bool fraction = false;  // past this number's decimal separator
    const auto groupEnds = [&] { return !grouped || fraction || digits == 3; };
    std::size_t i = 0;
    while (i < line.size()) {
        const std::string_view rest = line.substr(i);
        if (rest.starts_with(group)) {
            if (fraction || digits == 0 || digits > 3 || (grouped && digits != 3))
                return false;
            grouped = true;
            digits = 0;
            i += group.size();
        } else if (isDigit(line[i])) {
            ++digits;
            ++i;
        } else if (rest.starts_with(decimal) && !fraction) {
            if (!groupEnds())
                return false;
            fraction = true;
            digits = 0;
            i += decimal.size();
        } else {
            // Anything else ends the number: a sign, a currency, a space.
            if (!groupEnds())
                return false;
            digits = 0;
            grouped = fraction = false;
            ++i;
        }
    }
    return groupEnds();
}

// A column of numbers with their grouping, such as a spreadsheet copies from
// cells formatted "#,##0.00": one number a line, and a group separator in
// at least one of them.
bool isGroupedColumn(std::string_view text, std::string_view decimal, std::string_view group)
{
    if (group.empty() || group == decimal || text.find(group) == std::string_view::npos)
        return false;
    const std::vector<std::string_view> lines = linesOf(text);
    return std::all_of(lines.begin(), lines.end(),
                       [&](std::string_view line) { return fitsGrouping(line, group, decimal); });
}

Separation separationOf(std::string_view text, std::string_view decimalSeparator, std::string_view groupSeparator)
{
    if (text.find('\t') != std::string_view::npos)
        return Separation::Tab;
    if (text.find(';') != std::string_view::npos)
        return Separation::Semicolon;
    if (isGroupedColumn(text, decimalSeparator, groupSeparator))
        return Separation::GroupedColumn;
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
    case Separation::GroupedColumn:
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
    for (const std::string_view line : linesOf(text)) {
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
    }
    return builder.take();
}

// One cell a line, the whole line.
CellBlock splitIntoColumn(std::string_view text, std::string_view group)
{
    BlockBuilder builder;
    for (const std::string_view line : linesOf(text)) {
        builder.addCell(std::string(line));
        builder.endRow();
    }
    CellBlock block = builder.take();
    block.grouping = group;
    return block;
}

} // namespace

std::size_t CellBlock::width() const
{
    std::size_t widest = 0;
    for (const auto &row : rows)
        widest = std::max(widest, row.size());
    return widest;
}

std::string CellBlock::numberText(std::size_t row, std::size_t col) const
{
    std::string text = rows.at(row).at(col);
    if (grouping.empty())
        return text;
    for (std::size_t at = text.find(grouping); at != std::string::npos; at = text.find(grouping, at))
        text.erase(at, grouping.size());
    return text;
}

CellBlock splitCellBlock(std::string_view text, std::string_view decimalSeparator, std::string_view groupSeparator)
{
    const Separation separation = separationOf(text, decimalSeparator, groupSeparator);
    if (separation == Separation::Spaces)
        return splitBySpaces(text);
    if (separation == Separation::GroupedColumn)
        return splitIntoColumn(text, groupSeparator);
    return splitDelimited(text, delimiterOf(separation));
}

} // namespace orvalen
