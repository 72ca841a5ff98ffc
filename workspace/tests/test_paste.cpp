// Pasted text as other programs put it on the clipboard: how it splits into
// cells, where the cells go, and which pastes are refused whole.

#include "cellblock.h"
#include "copytext.h"
#include "numbertext.h"
#include "pasteplan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace orvalen {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A row of the splitting table. The text goes through splitCellBlock with the given decimal
// separator and the group separator that groupOf picks for it, and the cells must come back as
// strings, before any of them is read as a number.
struct SplitCase {
    const char *name;
    const char *text;
    const char *separator;
    // The lines need not be equally long, because the splitter does not pad them: "1;2;3\n4\n"
    // gives a row of three and a row of one. A blank line is a row with one empty cell, while an
    // empty text has no rows at all.
    Rows rows;
};

// The group separator of a locale with this decimal separator.
const char *groupOf(std::string_view separator)
{
    // The result always differs from the argument: a comma gives a point, and anything else gives
    // a comma. The splitter thus never gets one character in both roles.
    return separator == "," ? "." : ",";
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. Without it a failing case would be printed as the raw bytes of the struct instead
// of its name.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name;
}

// Carries only the parameter type. The suite name in INSTANTIATE_TEST_SUITE_P must match this
// class, or the cases are not tied to the tests below.
class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheCellsOfEachLine)
{
    const SplitCase &c = GetParam();
    const CellBlock block = splitCellBlock(c.text, c.separator, groupOf(c.separator));
    EXPECT_EQ(block.rows, c.rows);
    // An empty grouping says that the text was split into cells and not taken for a column of
    // grouped numbers. For "1,234\n5,67\n" this matters: the group of two digits breaks the
    // pattern, so the comma has to count as a delimiter on both lines.
    EXPECT_EQ(block.grouping, "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Clipboards, SplitTest,
    ::testing::Values(
        SplitCase{"SpreadsheetTabsWithLf", "1\t2.5\t-3\n4\t5\t6e-2\n", ".", {{"1", "2.5", "-3"}, {"4", "5", "6e-2"}}},
        SplitCase{"CrLfAndATabAfterEveryRow", "1\t2\t\r\n3\t4\t\r\n", ".", {{"1", "2"}, {"3", "4"}}},
        SplitCase{"SemicolonCsvWithQuotedCommaDecimals", "\"1,5\";\"-2\"\r\n3;\"0,25\"\r\n", ",",
                  {{"1,5", "-2"}, {"3", "0,25"}}},
        SplitCase{"CommaCsvWherePointIsTheSeparator", "1.5,2\n\"3\",4\n", ".", {{"1.5", "2"}, {"3", "4"}}},
        // Where the comma is the decimal separator it never splits cells.
        SplitCase{"CommaDecimalsSplitBySpaces", "1,5  2,5\n-0,5 3\n", ",", {{"1,5", "2,5"}, {"-0,5", "3"}}},
        SplitCase{"CommaWithoutOtherSeparatorIsOneCell", "1,5,2", ",", {{"1,5,2"}}},
        SplitCase{"RunsOfSpacesAsAProgramPrintsThem", "  1   2 3 4  ", ".", {{"1", "2", "3", "4"}}},
        SplitCase{"OldMacLinesByCr", "1\t2\r3\t4\r", ".", {{"1", "2"}, {"3", "4"}}},
        SplitCase{"LastLineWithoutBreak", "1\t2\n3\t4", ".", {{"1", "2"}, {"3", "4"}}},
        SplitCase{"OnlyOneTrailingEmptyLineIsDropped", "1\n\n", ".", {{"1"}, {""}}},
        SplitCase{"BlankLineInsideIsAnEmptyCell", "1\n\n3", ".", {{"1"}, {""}, {"3"}}},
        SplitCase{"EmptyTextHasNoRows", "", ".", {}},
        SplitCase{"RaggedRowsStayRagged", "1;2;3\n4\n", ".", {{"1", "2", "3"}, {"4"}}},
        SplitCase{"EmptyCellBetweenTabs", "1\t\t3\n", ".", {{"1", "", "3"}}},
        SplitCase{"QuotedDelimiterLineBreakAndQuote", "\"1;2\";\"a\"\"b\";\"x\ny\"\n", ".",
                  {{"1;2", "a\"b", "x\ny"}}},
        // Commas that break the grouping pattern anywhere split cells.
        SplitCase{"GroupOfTwoIsNoGrouping", "1,234\n5,67\n", ".", {{"1", "234"}, {"5", "67"}}},
        SplitCase{"GroupOfFourIsNoGrouping", "1,2345", ".", {{"1", "2345"}}},
        SplitCase{"FirstGroupOfFourIsNoGrouping", "1234,567", ".", {{"1234", "567"}}},
        SplitCase{"CommaInTheFractionIsNoGrouping", "1.234,567", ".", {{"1.234", "567"}}},
        SplitCase{"TwelveColumnsKeepEleven", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\n", ".",
                  {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}}}),
    [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });
// clang-format on

struct GroupedCase {
    // A row of the table for columns with group separators. The expectation is in singles, not
    // strings, so a case passes only if the splitter keeps each line as one cell and planPaste
    // then reads the number without its groups.
    const char *name;
    const char *text;
    const char *separator;
    const char *group;
    std::vector<float> column;
};

void PrintTo(const GroupedCase &c, std::ostream *out)
{
    *out << c.name;
}

class GroupedColumnTest : public ::testing::TestWithParam<GroupedCase> {};

// A spreadsheet's column of formatted numbers is that column, grouping
// removed, where the text holds no tab and no semicolon.
TEST_P(GroupedColumnTest, IsOneColumnOfTheNumbers)
{
    const GroupedCase &c = GetParam();
    const CellBlock block = splitCellBlock(c.text, c.separator, c.group);
    // This has to hold before the values mean anything. If "1,234" were split at its comma, the
    // block would be two cells wide and the loop below would collect 1 and 234 as if they stood in
    // one column.
    ASSERT_EQ(block.width(), 1u);
    // The group separator is not passed on: planPaste reads a filled cell through block.numberText
    // and needs only the decimal separator. The 1 x 1 size is no limit, as the plan grows with the
    // block up to 10 rows.
    const PastePlan plan = planPaste(block, 1, 1, 1, 1, c.separator);
    std::vector<float> column;
    for (const PastedCell &cell : plan.cells)
        column.push_back(cell.value);
    EXPECT_EQ(column, c.column);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formatted, GroupedColumnTest,
    ::testing::Values(
        GroupedCase{"OneCellWithTwoGroups", "1,234,567.25\n", ".", ",", {1234567.25f}},
        GroupedCase{"SpreadsheetColumnWithCents", "1,234.50\n2,000.00\n-3,000.25\n", ".", ",",
                    {1234.5f, 2000.0f, -3000.25f}},
        // "1,234" could be two cells of a CSV row; each line fits the
        // grouping exactly, so the column wins.
        GroupedCase{"AmbiguousTextReadAsTheColumn", "1,234\r\n5,678\r\n", ".", ",", {1234.0f, 5678.0f}},
        GroupedCase{"NumbersBelowAThousandNeedNoGroup", " 999.5 \n+1,000\n", ".", ",", {999.5f, 1000.0f}},
        GroupedCase{"EmptyLineInsideIsZero", "1,000\n\n2,000", ".", ",", {1000.0f, 0.0f, 2000.0f}},
        GroupedCase{"CommaLocale", "1.234.567,25\n-1.000\n2,5\n", ",", ".", {1234567.25f, -1000.0f, 2.5f}},
        GroupedCase{"NarrowNoBreakSpaceGroups", "1\u202f234,5\n", ",", "\u202f", {1234.5f}}),
    [](const ::testing::TestParamInfo<GroupedCase> &info) { return std::string(info.param.name); });
// clang-format on

struct SpreadsheetCase {
    // A clipboard text with the locale settings it was written under and the singles expected from
    // it, row by row. The separator and the group change together from case to case, so the same
    // copied values are checked in a point and in a comma locale.
    const char *name;
    const char *text;
    const char *separator;
    const char *group;
    std::vector<std::vector<float>> rows;
};

void PrintTo(const SpreadsheetCase &c, std::ostream *out)
{
    *out << c.name;
}

class SpreadsheetClipboardTest : public ::testing::TestWithParam<SpreadsheetCase> {};

// The texts LibreOffice Calc 7.4 and Gnumeric 1.12 put on the X clipboard
// (read with xclip) for cells that Orvalen copied to them, and for a column
// formatted with thousands separators: the same singles come back.
TEST_P(SpreadsheetClipboardTest, GivesTheSinglesThatWereCopied)
{
    const SpreadsheetCase &c = GetParam();
    const PastePlan plan = planPaste(splitCellBlock(c.text, c.separator, c.group), 1, 1, 1, 1, c.separator);
    // Sized from the expectation, so that a cell in a surplus row makes at() throw and the test
    // fail, while a missing row stays empty and differs. The rows of a plan count from 1, hence
    // the - 1 below. The push_back relies on planPaste listing the cells of a row from left to
    // right.
    std::vector<std::vector<float>> rows(c.rows.size());
    for (const PastedCell &cell : plan.cells)
        rows.at(static_cast<std::size_t>(cell.row - 1)).push_back(cell.value);
    EXPECT_EQ(rows, c.rows);
}

// The second value is the largest finite single written with 15 digits. That decimal lies slightly
// above the single itself, so the text must be rounded to the nearest single and not refused as
// too large.
const std::vector<std::vector<float>> copiedBlock{{1.23456793517107E-5f, 3.40282346638529E38f},
                                                  {0.100000001490116f, -2.5f}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Programs, SpreadsheetClipboardTest,
    ::testing::Values(
        // Three digits of exponent and a + sign, a line end after every row.
        SpreadsheetCase{"LibreOfficePoint", "1.23456793517107E-05\t3.40282346638529E+038\n0.100000001490116\t-2.5\n",
                        ".", ",", copiedBlock},
        SpreadsheetCase{"LibreOfficeComma", "1,23456793517107E-05\t3,40282346638529E+038\n0,100000001490116\t-2,5\n",
                        ",", ".", copiedBlock},
        // No line end after the last row.
        SpreadsheetCase{"GnumericPoint", "1.23456793517107E-05\t3.40282346638529E+38\n0.100000001490116\t-2.5",
                        ".", ",", copiedBlock},
        SpreadsheetCase{"LibreOfficeFormattedColumn", "1,234.50\n2,000.00\n-3,000.25\n", ".", ",",
                        {{1234.5f}, {2000.0f}, {-3000.25f}}},
        SpreadsheetCase{"LibreOfficeFormattedColumnComma", "1.234,50\n2.000,00\n-3.000,25\n", ",", ".",
                        {{1234.5f}, {2000.0f}, {-3000.25f}}}),
    [](const ::testing::TestParamInfo<SpreadsheetCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(SplitLimitTest, KeepsNoMoreRowsThanAnyMatrixCouldTake)
{
    // The text takes 400000 bytes, far below MaxPasteText, so it is the splitter's own limit that
    // is tested here. The eleventh row is kept on purpose: it is one more than a matrix can have,
    // so planPaste still meets a cell outside and can refuse the paste by naming it.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "1\t2\n";
    EXPECT_EQ(splitCellBlock(text, ".", ",").rows.size(), 11u);
}

// The values a plan writes, row by row.
std::vector<std::tuple<int, int, float>> cellsOf(const PastePlan &plan)
{
    // PastedCell has no comparison operator, whereas tuples can be compared and printed by
    // GoogleTest. The order of the plan is kept, so the tests that use this also check that the
    // cells come row by row.
    std::vector<std::tuple<int, int, float>> cells;
    for (const PastedCell &cell : plan.cells)
        cells.emplace_back(cell.row, cell.col, cell.value);
    return cells;
}

TEST(PastePlanTest, BlockGoesToItsCellsAndTheMatrixGrows)
{
    // The block is 2 x 2 and starts at (3, 2), so it ends at (4, 3). The row count grows from 3 to
    // 4, and the column count stays 3 because column 3 already exists. 1e-50 is smaller than any
    // single above zero and is stored as 0, not refused.
    const PastePlan plan = planPaste(splitCellBlock("1\t2,5\n-3\t1e-50\n", ",", "."), 3, 2, 3, 3, ",");
    EXPECT_EQ(plan.rows, 4);
    EXPECT_EQ(plan.cols, 3);
    EXPECT_EQ(cellsOf(plan),
              (std::vector<std::tuple<int, int, float>>{{3, 2, 1.0f}, {3, 3, 2.5f}, {4, 2, -3.0f}, {4, 3, 0.0f}}));
}

// Below the range is 0 as in the file readers, whatever the exponent's length.
TEST(PastePlanTest, ValuesBelowTheRangeAreZero)
{
    // Being too small is not an error, unlike being too large. The exponent of the third text does
    // not fit a signed 64-bit integer, so a reader that converted it without a check would
    // overflow instead of giving 0.
    const PastePlan plan
        = planPaste(splitCellBlock("1e-4999\t-1e-5000\t1e-99999999999999999999\n", ".", ","), 1, 1, 3, 3, ".");
    EXPECT_EQ(cellsOf(plan), (std::vector<std::tuple<int, int, float>>{{1, 1, 0.0f}, {1, 2, -0.0f}, {1, 3, 0.0f}}));
}

TEST(PastePlanTest, EmptyCellsAreZeros)
{
    // The second line starts with a cell that holds a single space, which counts as empty and
    // gives 0. That line has only two cells, so the plan has five entries and none for (2, 3): a
    // cell the block does not reach is not written.
    const PastePlan plan = planPaste(splitCellBlock("1\t\t3\n \t5\n", ".", ","), 1, 1, 3, 3, ".");
    EXPECT_EQ(cellsOf(plan),
              (std::vector<std::tuple<int, int, float>>{
                  {1, 1, 1.0f}, {1, 2, 0.0f}, {1, 3, 3.0f}, {2, 1, 0.0f}, {2, 2, 5.0f}}));
}

TEST(PastePlanTest, SmallBlockNeverShrinksTheMatrix)
{
    // The plan starts from the given 5 x 6 size and only takes maxima from there. The single cell
    // at (1, 1) therefore leaves both dimensions alone.
    const PastePlan plan = planPaste(splitCellBlock("7", ".", ","), 1, 1, 5, 6, ".");
    EXPECT_EQ(plan.rows, 5);
    EXPECT_EQ(plan.cols, 6);
    EXPECT_EQ(cellsOf(plan), (std::vector<std::tuple<int, int, float>>{{1, 1, 7.0f}}));
}

// A paste into a 3 x 3 matrix that starts at (row, col) and must be refused with exactly this
// message. The text is always split with a point as decimal separator and a comma for groups.
struct RefusedCase {
    const char *name;
    const char *text;
    int row, col;
    const char *message;
};

void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedPasteTest : public ::testing::TestWithParam<RefusedCase> {};

// A plain TEST, because the text of a RefusedCase is a C string and would end at the NUL. It does
// not use the class above, and the instantiated cases run under the prefix Blocks, so the shared
// name causes no clash.
TEST(RefusedPasteTest, ANulByteIsShownAndTheReasonKept)
{
    using namespace std::string_literals;
    try {
        // The s suffix takes the length of the literal, so the NUL stays inside the string. The
        // octal escape ends after three digits, which makes the 2 a character of its own and
        // explains the \x002 expected in the message.
        planPaste(splitCellBlock("1\0002\t3"s, ".", ","), 1, 1, 3, 3, ".");
        FAIL() << "the paste was not refused";
    } catch (const PasteRefused &refused) {
        // EXPECT_STREQ stops at the first NUL. The comparison with the full sentence therefore
        // shows that the NUL was written as an escape and that the reason after it is still there.
        EXPECT_STREQ(refused.what(), "Вставка отменена: в строке 1, столбце 1 значение «1\\x002» не является числом");
    }
}

TEST_P(RefusedPasteTest, NamesTheFirstCellAtFault)
{
    const RefusedCase &c = GetParam();
    try {
        // With the start at (9, 4), a block of three lines reaches rows 9, 10 and 11, and the
        // third cell is refused. planPaste checks the position of a cell before its text, but goes
        // cell by cell, so an "x" in column 2 is reported before a value in column 11.
        planPaste(splitCellBlock(c.text, ".", ","), c.row, c.col, 3, 3, ".");
        FAIL() << "the paste was not refused";
    } catch (const PasteRefused &refused) {
        EXPECT_EQ(std::string(refused.what()), c.message);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Blocks, RefusedPasteTest,
    ::testing::Values(
        RefusedCase{"ElevenColumnsWide", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\n", 1, 1,
                    "Вставка отменена: значение «11» попало бы в строку 1, столбец 11, а в матрице не больше 10 "
                    "строк и 10 столбцов"},
        RefusedCase{"PastTheLastRowFromLowerDown", "1\n2\n3\n", 9, 4,
                    "Вставка отменена: значение «3» попало бы в строку 11, столбец 4, а в матрице не больше 10 "
                    "строк и 10 столбцов"},
        RefusedCase{"BadValue", "1\t2\n3\tabc\n", 1, 1,
                    "Вставка отменена: в строке 2, столбце 2 значение «abc» не является числом"},
        RefusedCase{"FirstFaultInReadingOrder", "1\tx\t3\t4\t5\t6\t7\t8\t9\t10\t11\n", 1, 1,
                    "Вставка отменена: в строке 1, столбце 2 значение «x» не является числом"},
        RefusedCase{"CommaWherePointIsTheSeparatorSplitsIntoABadCell", "1;2,5\n", 2, 2,
                    "Вставка отменена: в строке 2, столбце 3 значение «2,5» не является числом"},
        // The cell as the spreadsheet showed it, not a part split at a comma.
        RefusedCase{"CurrencyInAGroupedColumn", "$1,234.50\n", 1, 1,
                    "Вставка отменена: в строке 1, столбце 1 значение «$1,234.50» не является числом"},
        RefusedCase{"BeyondASingle", "1e39\n", 2, 1,
                    "Вставка отменена: в строке 2, столбце 1 значение «1e39» не помещается в число одинарной "
                    "точности"},
        RefusedCase{"BeyondTheExtendedRange", "1\t1e5000\n", 1, 1,
                    "Вставка отменена: в строке 1, столбце 2 значение «1e5000» не помещается в число одинарной "
                    "точности"},
        RefusedCase{"ExponentOfManyDigits", "1e000000000000000000000000000039\n", 1, 1,
                    "Вставка отменена: в строке 1, столбце 1 значение «1e000000000000000000000000000039» не "
                    "помещается в число одинарной точности"},
        RefusedCase{"LongTextIsCut", "12345678901234567890123456789012345678901234567890x\n", 1, 1,
                    "Вставка отменена: в строке 1, столбце 1 значение «1234567890123456789012345678901234567890…» "
                    "не является числом"},
        // Every character shown, none lost: a NUL ended the message, a line
        // break or ESC reached the message box raw.
        RefusedCase{"ControlCharactersAreEscaped", "1\t\"x\ny\x1b[1m\\\"\n", 1, 1,
                    "Вставка отменена: в строке 1, столбце 2 значение «x\\ny\\x1b[1m\\\\» не является числом"},
        RefusedCase{"NothingToPaste", "", 1, 1, "Вставка отменена: нет значений для вставки"},
        RefusedCase{"OnlyEmptyCells", "\t\n \t\n", 1, 1, "Вставка отменена: нет значений для вставки"}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });
// clang-format on

// Copy then paste gives back every bit, whatever the separator.
class CopyPasteRoundTrip : public ::testing::TestWithParam<const char *> {};

// Each run sends 200 full matrices, that is 20000 singles, through formatCellBlock, splitCellBlock
// and planPaste. The 15 digits of the general form are more than the nine that are enough to tell
// any two singles apart.
TEST_P(CopyPasteRoundTrip, GivesBackTheSameSingles)
{
    const char *separator = GetParam();
    // The seed is fixed and the C++ standard defines the sequence of mt19937, so a failure comes
    // back with the same values on the next run.
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        TMatrix m = CreateMatrix(10, 10);
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c) {
                // Any finite single: random bits, NaN and infinity skipped.
                float value;
                // One bit pattern in 256 has an exponent of all ones and is an infinity or a NaN,
                // so the loop rarely repeats. The cast to uint32_t is needed because the
                // generator's result type may be wider, and bit_cast demands equal sizes.
                do
                    value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
                while (!std::isfinite(value));
                m.Data(r, c) = value;
            }
        const std::string text = formatCellBlock(m, 1, 1, 10, 10, separator);
        const PastePlan plan = planPaste(splitCellBlock(text, separator, groupOf(separator)), 1, 1, 1, 1, separator);
        // The loop below visits only the cells that the plan holds, so a lost cell would go
        // unnoticed without this count.
        ASSERT_EQ(plan.cells.size(), 100u);
        for (const PastedCell &cell : plan.cells) {
            const float copied = m.Data(cell.row, cell.col);
            // A zero's sign is not shown: -0 comes back as 0.
            if (copied == 0.0f)
                ASSERT_EQ(cell.value, 0.0f);
            else
                ASSERT_EQ(std::bit_cast<std::uint32_t>(cell.value), std::bit_cast<std::uint32_t>(copied))
                    << formatGeneral(copied, separator);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Separators, CopyPasteRoundTrip, ::testing::Values(".", ","),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a case, so the separators themselves cannot serve as names.
                             return std::string(info.param[0] == ',' ? "Comma" : "Point");
                         });
// clang-format on

TEST(CopyTextTest, RowsByLineCellsByTabInTheGeneralForm)
{
    TMatrix m = CreateMatrix(3, 3);
    m.Data(1, 2) = 0.1f;
    m.Data(1, 3) = -2.5f;
    m.Data(2, 2) = 1e16f;
    m.Data(2, 3) = 3;
    // The arguments are the first row and column, then the last row and column, counted from 1:
    // rows 1 to 2 and columns 2 to 3 here. The stored singles are shown, not the typed decimals,
    // so 0.1f appears as 0,100000001490116.
    EXPECT_EQ(formatCellBlock(m, 1, 2, 2, 3, ","), "0,100000001490116\t-2,5\n1,00000002725642E16\t3\n");
}

// A single value without a line end, which spreadsheets paste as a value
// rather than open their import of a table for.
TEST(CopyTextTest, ASingleCellHasNoLineEnd)
{
    TMatrix m = CreateMatrix(2, 2);
    m.Data(2, 1) = -0.1f;
    EXPECT_EQ(formatCellBlock(m, 2, 1, 2, 1, ","), "-0,100000001490116");
    EXPECT_EQ(formatCellBlock(m, 1, 1, 2, 1, ","), "0\n-0,100000001490116\n");
}

// The value with a point for LibreOffice, the text in the user's form for
// Gnumeric.
TEST(CopyTextTest, HtmlTableHoldsEachValueWithAPointAndShowsItLocally)
{
    TMatrix m = CreateMatrix(2, 2);
    m.Data(1, 1) = 1.23456793517107E-5f;
    m.Data(1, 2) = -3.4028234663852886e38f;
    m.Data(2, 2) = 0.5f;
    // The sdval attribute keeps the decimal point whatever separator is passed, and only the
    // visible text follows the comma. The element at (2, 1) was never set and still gets a cell
    // with 0, so the table stays rectangular.
    EXPECT_EQ(formatCellBlockHtml(m, 1, 1, 2, 2, ","),
              "<html><head><meta charset=\"utf-8\"></head><body><table>\n"
              "<tr><td sdval=\"1.23456793517107E-5\">1,23456793517107E-5</td>"
              "<td sdval=\"-3.40282346638529E38\">-3,40282346638529E38</td></tr>\n"
              "<tr><td sdval=\"0\">0</td><td sdval=\"0.5\">0,5</td></tr>\n"
              "</table></body></html>\n");
}

} // namespace
} // namespace orvalen
