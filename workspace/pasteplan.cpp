#include "pasteplan.h"

#include "displaytext.h"
#include "floaterrors.h"
#include "numbertext.h"
#include "tmatrix.h"

#include <algorithm>
#include <utility>

namespace orvalen {
namespace {

// A cell's text as the message quotes it: a long text is cut, and control
// characters (a NUL, a line break inside a quoted field) are written as
// escapes, so that every character shown is one the user gave. The
// quotation marks are the message's own, so that a translation sets its own.
std::string quoted(std::string_view text)
{
    constexpr std::size_t Longest = 40; // characters, not bytes
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == Longest)
            return escapeControls(text.substr(0, i)) + "…";
    }
    return escapeControls(text);
}

[[noreturn]] void refuse(UserText why)
{
    throw PasteRefused({ORVALEN_TEXT("orvalen", "Вставка отменена: %1"), {std::move(why)}});
}

// why has %1 for the row, %2 for the column and %3 for the quoted text.
[[noreturn]] void refuseCell(const char *why, int row, int col, const std::string &text)
{
    refuse({why, {verbatim(formatInteger(row)), verbatim(formatInteger(col)), verbatim(quoted(text))}});
}

bool isBlank(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

bool allBlank(const CellBlock &block)
{
    return std::all_of(block.rows.begin(), block.rows.end(),
                       [](const auto &row) { return std::all_of(row.begin(), row.end(), isBlank); });
}

} // namespace

PastePlan planPaste(const CellBlock &block, int row, int col, int rows, int cols, std::string_view decimalSeparator)
{
    if (allBlank(block))
        refuse({ORVALEN_TEXT("orvalen", "нет значений для вставки")});

    PastePlan plan{std::max(rows, 0), std::max(cols, 0), {}};
    for (std::size_t i = 0; i < block.rows.size(); ++i) {
        const int r = row + static_cast<int>(i);
        for (std::size_t j = 0; j < block.rows[i].size(); ++j) {
            const int c = col + static_cast<int>(j);
            const std::string &text = block.rows[i][j];
            if (r > MaxDim || c > MaxDim)
                refuseCell(ORVALEN_TEXT("orvalen",
                                        "значение «%3» попало бы в строку %1, столбец %2, а в матрице не больше "
                                        "10 строк и 10 столбцов"),
                           r, c, text);
            // An empty cell is 0, as an emptied grid cell is.
            const CellReading reading = isBlank(text) ? CellReading{CellReading::Kind::Value, 0.0L}
                                                      : readCell(block.numberText(i, j), decimalSeparator);
            if (reading.kind == CellReading::Kind::NotANumber)
                refuseCell(ORVALEN_TEXT("orvalen", "в строке %1, столбце %2 значение «%3» не является числом"), r, c,
                           text);
            const auto tooLarge = [&] {
                refuseCell(
                    ORVALEN_TEXT("orvalen",
                                 "в строке %1, столбце %2 значение «%3» не помещается в число одинарной точности"),
                    r, c, text);
            };
            if (reading.kind == CellReading::Kind::BeyondExtended)
                tooLarge();
            float value = 0.0f;
            try {
                value = storeSingle(reading.value);
            } catch (const FloatingPointError &) {
                tooLarge();
            }
            plan.cells.push_back({r, c, value});
            plan.rows = std::max(plan.rows, r);
            plan.cols = std::max(plan.cols, c);
        }
    }
    return plan;
}

UserText pasteTooLargeMessage()
{
    return {ORVALEN_TEXT("orvalen", "Вставка отменена: %1"),
            {UserText(
                ORVALEN_TEXT("orvalen", "в буфере обмена больше 16 МиБ текста, а столько не нужно ни одной матрице"))}};
}

UserText pasteIntoResultMessage()
{
    return {ORVALEN_TEXT("orvalen", "В матрицу результата вставить нельзя: её заполняют только команды")};
}

} // namespace orvalen
