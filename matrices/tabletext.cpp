#include "tabletext.h"

#include "floaterrors.h"
#include "numbertext.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace orvalen {
namespace {

// The lines of the block; a final LF ends the last line rather than starting
// an empty one, and a CR before an LF belongs to the line end.
std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r') && end != std::string_view::npos)
            line.remove_suffix(1);
        found.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return found;
}

// An empty line has no values, not one empty value.
std::vector<std::string_view> fields(std::string_view line, char separator)
{
    std::vector<std::string_view> found;
    if (line.empty())
        return found;
    for (;;) {
        const std::size_t end = line.find(separator);
        found.push_back(line.substr(0, end));
        if (end == std::string_view::npos)
            return found;
        line.remove_prefix(end + 1);
    }
}

// Values apart by runs of spaces; spaces at either end count for nothing.
std::vector<std::string_view> fieldsBySpaces(std::string_view line)
{
    std::vector<std::string_view> found;
    for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;) {
        const std::size_t stop = std::min(line.find(' ', at), line.size());
        found.push_back(line.substr(at, stop - at));
        at = line.find_first_not_of(' ', stop);
    }
    return found;
}

std::string_view trimmed(std::string_view field, std::string_view blanks)
{
    const std::size_t first = field.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return field.substr(first, field.find_last_not_of(blanks) - first + 1);
}

UserText number(std::size_t n)
{
    return verbatim(std::to_string(n));
}

// what has %1 and %2 for the row and the column, and %3 for part.
[[noreturn]] void refuseAt(std::size_t row, std::size_t column, const char *what, UserText part = verbatim(""))
{
    throw TableError({what, {number(row), number(column), std::move(part)}});
}

UserText valueCount(std::size_t count)
{
    if (count == 1)
        return {ORVALEN_TEXT("orvalen", "1 value")};
    return {ORVALEN_TEXT("orvalen", "%1 values"), {number(count)}};
}

// The value as the message shows it: short printable text only, since it
// goes to a terminal.
UserText quoted(std::string_view value)
{
    constexpr std::size_t shownLength = 24;
    const bool printable = std::all_of(value.begin(), value.end(), [](char c) { return c >= 32 && c < 127; });
    if (!printable || value.size() > shownLength)
        return {ORVALEN_TEXT("orvalen", "the value")};
    return verbatim("\"" + std::string(value) + "\"");
}

float value(std::string_view field, TableSeparator separator, std::size_t row, std::size_t column)
{
    // Spaces around a value are only layout; a spreadsheet may quote a field.
    const bool commas = separator == TableSeparator::Comma;
    std::string_view token = trimmed(field, commas ? " \t" : " ");
    if (commas && token.size() >= 2 && token.front() == '"' && token.back() == '"')
        token = token.substr(1, token.size() - 2);
    if (token.empty())
        refuseAt(row, column, ORVALEN_TEXT("orvalen", "row %1, column %2: no value"));
    try {
        const auto extended = parseFileReal(token);
        if (!extended)
            refuseAt(row, column, ORVALEN_TEXT("orvalen", "row %1, column %2: %3 is not a number"), quoted(token));
        return storeSingle(*extended);
    } catch (const FloatOverflowError &) {
        refuseAt(row, column, ORVALEN_TEXT("orvalen", "row %1, column %2: %3 is beyond the single-precision range"),
                 quoted(token));
    }
}

} // namespace

TMatrix parseTable(std::string_view text, TableSeparator separator)
{
    // Spreadsheets may mark UTF-8 text with a byte order mark.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    std::vector<std::string_view> rows = lines(text);
    // Blank lines after a block of values are an editor's end, not rows;
    // only a block of blank lines alone holds rows without columns.
    if (!rows.empty() && !rows.front().empty())
        while (rows.back().empty())
            rows.pop_back();
    if (rows.size() > MaxDim)
        throw TableError({ORVALEN_TEXT("orvalen", "row %1: more than %2 rows"), {number(MaxDim + 1), number(MaxDim)}});

    std::vector<std::vector<std::string_view>> values;
    const bool bySpaces = separator == TableSeparator::TabsOrSpaces && text.find('\t') == std::string_view::npos;
    for (const std::string_view row : rows)
        values.push_back(bySpaces ? fieldsBySpaces(row) : fields(row, separator == TableSeparator::Comma ? ',' : '\t'));
    const std::size_t columns = values.empty() ? 0 : values.front().size();

    TMatrix m = CreateMatrix(static_cast<std::int32_t>(rows.size()),
                             static_cast<std::int32_t>(std::min<std::size_t>(columns, MaxDim)));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t count = values[i].size();
        if (count > MaxDim)
            refuseAt(i + 1, MaxDim + 1, ORVALEN_TEXT("orvalen", "row %1, column %2: more than %3 columns"),
                     number(MaxDim));
        if (count < columns)
            refuseAt(i + 1, count + 1, ORVALEN_TEXT("orvalen", "row %1, column %2: the row ends, but row 1 has %3"),
                     valueCount(columns));
        if (count > columns)
            refuseAt(i + 1, columns + 1, ORVALEN_TEXT("orvalen", "row %1, column %2: row 1 has only %3"),
                     valueCount(columns));
        for (std::size_t j = 0; j < count; ++j)
            m.Data(static_cast<int>(i + 1), static_cast<int>(j + 1)) = value(values[i][j], separator, i + 1, j + 1);
    }
    return m;
}

} // namespace orvalen
