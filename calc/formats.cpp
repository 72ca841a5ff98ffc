/*
 * Turns a matrix into text in one of four forms and reads tab- or comma-separated text back.
 * formatMatrix picks the writer: the matrix file has its own, Tsv and Csv share one that differs
 * only in the separator, and Text pads its columns. These last three print values through the same
 * formatGeneral call, so their digits agree.
 */
#include "formats.h"

#include "matrixfile.h"
#include "numbertext.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvalen::calc {

namespace {

// Tools and spreadsheets read a point whatever the user's locale.
constexpr std::string_view point = ".";

const std::pair<std::string_view, MatrixFormat> formatNames[] = {
    {"mtx", MatrixFormat::Mtx},
    {"tsv", MatrixFormat::Tsv},
    {"csv", MatrixFormat::Csv},
    {"text", MatrixFormat::Text},
};

char separatorOf(MatrixFormat format)
{
    return format == MatrixFormat::Csv ? ',' : '\t';
}

std::string separatedValues(const TMatrix &m, char separator)
{
    std::string text;
    // A matrix without rows gives no bytes, while one of 2 rows and no columns gives two bare LFs.
    for (int i = 1; i <= m.Rows; ++i) {
        for (int j = 1; j <= m.Cols; ++j) {
            if (j > 1)
                text += separator;
            text += formatGeneral(m.Data(i, j), point);
        }
        text += '\n';
    }
    return text;
}

// Every column right-aligned to its widest value, two spaces apart.
std::string alignedColumns(const TMatrix &m)
{
    // A first pass over the whole matrix, since the padding of the first row may depend on a value
    // in the last. Cols must not exceed MaxDim.
    std::array<std::size_t, MaxDim> widths{};
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Cols; ++j)
            widths[static_cast<std::size_t>(j - 1)]
                = std::max(widths[static_cast<std::size_t>(j - 1)], formatGeneral(m.Data(i, j), point).size());
    std::string text;
    for (int i = 1; i <= m.Rows; ++i) {
        for (int j = 1; j <= m.Cols; ++j) {
            const std::string value = formatGeneral(m.Data(i, j), point);
            text.append(j > 1 ? 2 : 0, ' ');
            text.append(widths[static_cast<std::size_t>(j - 1)] - value.size(), ' ');
            text += value;
        }
        text += '\n';
    }
    return text;
}

} // namespace

std::optional<MatrixFormat> matrixFormatNamed(std::string_view name)
{
    for (const auto &[formatName, format] : formatNames)
        if (formatName == name)
            return format;
    return std::nullopt;
}

std::string formatMatrix(const TMatrix &m, MatrixFormat format)
{
    switch (format) {
    case MatrixFormat::Mtx: return formatMatrixFile(m);
    case MatrixFormat::Tsv:
    case MatrixFormat::Csv: return separatedValues(m, separatorOf(format));
    case MatrixFormat::Text: return alignedColumns(m);
    }
    return {};
}

TMatrix parseTable(std::string_view text, MatrixFormat format)
{
    // Any format but Csv is read as tab-separated, Mtx and Text included, so callers must settle
    // those two beforehand.
    return orvalen::parseTable(text, format == MatrixFormat::Csv ? TableSeparator::Comma : TableSeparator::Tab);
}

} // namespace orvalen::calc
