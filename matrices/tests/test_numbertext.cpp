// The text forms of numbers: the general form, the cell and file parses, the
// integer form, and the round trip of every single through the general form.

#include "floaterrors.h"
#include "numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace orvalen;

namespace {

// Arabic decimal separator, two bytes in UTF-8.
const std::string ArabicSeparator = "\xD9\xAB";

// GoogleTest accepts only letters, digits and underscores in these names, so every other character
// becomes an underscore: "two separators" gives two_separators. Names within one instantiation
// must still differ after that, since GoogleTest refuses duplicates.
std::string testName(std::string name)
{
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 is where
    // char is signed.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Works for any case type with a name member, and is passed as the last argument of each
// INSTANTIATE_TEST_SUITE_P, so that a failing test is listed by its case name instead of its
// index.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return testName(info.param.name);
}

// Takes any pattern, those of infinities and NaNs included, so callers that walk through raw
// patterns must test the result with isfinite. Pattern 1 is the smallest subnormal, 2^-149.
float singleOfBits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// ---------------------------------------------------------------------------

struct GeneralCase {
    const char *name;
    float value;
    // A string and not a char, because a separator may take more than one byte in UTF-8, as the
    // Arabic one does.
    std::string separator;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would show the case as raw bytes.
void PrintTo(const GeneralCase &c, std::ostream *os)
{
    *os << c.name;
}

// An empty fixture that only fixes the parameter type; the Examples, Boundaries, Rounding and
// Separators tables all run through its one test body.
class GeneralForm : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralForm, ShowsTheGoldenText)
{
    const GeneralCase &c = GetParam();
    // Compares the whole text, so a digit, a sign, a separator or a form chosen differently each
    // fails.
    EXPECT_EQ(formatGeneral(c.value, c.separator), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, GeneralForm, testing::Values(
    GeneralCase{"one", 1.0f, ".", "1"},
    GeneralCase{"one half", 0.5f, ".", "0.5"},
    GeneralCase{"minus two and a half", -2.5f, ".", "-2.5"},
    GeneralCase{"one tenth shows its single", 0.1f, ".", "0.100000001490116"},
    GeneralCase{"one third", 1.0f / 3.0f, ".", "0.333333343267441"},
    GeneralCase{"a thousandth is fixed", 0.001f, ".", "0.00100000004749745"},
    GeneralCase{"a ten thousandth is scientific", 0.0001f, ".", "9.99999974737875E-5"},
    GeneralCase{"ten to the tenth is all digits", 1e10f, ".", "10000000000"},
    GeneralCase{"ten to the sixteenth", 1e16f, ".", "1.00000002725642E16"},
    GeneralCase{"three point four E38", 3.4e38f, ".", "3.39999995214436E38"},
    GeneralCase{"two to the 24 plus one", 16777217.0f, ".", "16777216"},
    GeneralCase{"integer and fraction digits", 123.456f, ".", "123.456001281738"}),
    caseName<GeneralCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boundaries, GeneralForm, testing::Values(
    GeneralCase{"exponent minus 3 is fixed", 0.0005f, ".", "0.000500000023748726"},
    GeneralCase{"exponent minus 4 is scientific", 0.00005f, ".", "4.99999987368938E-5"},
    GeneralCase{"exponent 15 is fixed", 1e14f, ".", "100000000376832"},
    GeneralCase{"exponent 15 just below 1E15", 1e15f, ".", "999999986991104"},
    GeneralCase{"exponent 16 is scientific", 2e15f, ".", "1.99999997398221E15"},
    GeneralCase{"largest single", std::numeric_limits<float>::max(), ".", "3.40282346638529E38"},
    GeneralCase{"smallest normal", std::numeric_limits<float>::min(), ".", "1.17549435082229E-38"},
    GeneralCase{"smallest subnormal", singleOfBits(1), ".", "1.40129846432482E-45"},
    GeneralCase{"negative subnormal", -1e-40f, ".", "-9.99994610111476E-41"},
    GeneralCase{"negative zero", -0.0f, ".", "0"},
    GeneralCase{"positive zero", 0.0f, ",", "0"}),
    caseName<GeneralCase>);
// clang-format on

// Digits 16 to 18 round up through a run of nines, and trailing zeros go.
// (No single lies close enough below a power of ten for the carry to add a
// digit in front: a search over all of them found none.)
// 2^-143 x 1.ec is 1.7235971111195249972...E-43: rounded to 18 digits first its
// digits 16 to 18 become 500, so the 15th digit rounds up (directly it would not).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Rounding, GeneralForm, testing::Values(
    GeneralCase{"carry through nines in scientific form", 4.747909e20f, ".", "4.747909E20"},
    GeneralCase{"carry through nines tiny", 1.375204e-36f, ".", "1.375204E-36"},
    GeneralCase{"rounded to 18 digits before 15", 0x1.ecp-143f, ".", "1.72359711111953E-43"}),
    caseName<GeneralCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Separators, GeneralForm, testing::Values(
    GeneralCase{"comma half", 0.5f, ",", "0,5"},
    GeneralCase{"comma negative", -2.5f, ",", "-2,5"},
    GeneralCase{"comma scientific", 0.0001f, ",", "9,99999974737875E-5"},
    GeneralCase{"comma integer has none", 1e10f, ",", "10000000000"},
    GeneralCase{"comma after integer digits", 123.456f, ",", "123,456001281738"},
    GeneralCase{"arabic separator", 0.5f, ArabicSeparator, "0" + ArabicSeparator + "5"},
    GeneralCase{"arabic scientific", 1e16f, ArabicSeparator, "1" + ArabicSeparator + "00000002725642E16"}),
    caseName<GeneralCase>);
// clang-format on

// ---------------------------------------------------------------------------

struct CellCase {
    const char *name;
    std::string text;
    std::string separator;
    // Empty means that the text must be refused. The type is long double because the parse keeps
    // values no single can hold: "1e500" is valid here.
    std::optional<long double> expected;
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

// Serves the Valid, LongDigits and Invalid tables: one body checks both acceptance and refusal,
// depending on whether the expected value is present.
class CellParse : public testing::TestWithParam<CellCase> {};

TEST_P(CellParse, GivesTheExtendedValueOrInvalid)
{
    const CellCase &c = GetParam();
    const std::optional<long double> parsed = parseCell(c.text, c.separator);
    // ASSERT and not EXPECT: it leaves the test on a mismatch, so that below a parsed value
    // implies an expected one and both can be dereferenced.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (parsed) {
        // Exact equality without a tolerance, so an error in the last bit of the extended
        // significand fails. Zeros of either sign compare equal, so the sign of a zero result is
        // not checked here.
        EXPECT_EQ(*parsed, *c.expected) << '"' << c.text << '"';
    }
}

// Extended values are written in hexadecimal: where long double is wider
// than the x87 format (ARM), a decimal literal would be rounded to that.
const std::string FourHundredZeros(400, '0');
// 1 + 2^-64, exactly halfway between 1 and the next extended number.
const std::string HalfwayAboveOne = "1.0000000000000000000542101086242752217003726400434970855712890625";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Valid, CellParse, testing::Values(
    CellCase{"integer", "12", ".", 12.0L},
    CellCase{"spaces around", "   12  ", ".", 12.0L},
    CellCase{"signs", "-0.25", ".", -0.25L},
    CellCase{"plus sign", "+7", ".", 7.0L},
    CellCase{"one tenth in extended", "0.1", ".", 0xc.ccccccccccccccdp-7L},
    CellCase{"lone separator is zero", ".", ".", 0.0L},
    CellCase{"digit then separator", "1.", ".", 1.0L},
    CellCase{"separator then digit", ".5", ".", 0.5L},
    CellCase{"signed lone separator", "-.", ".", 0.0L},
    CellCase{"comma separator", "0,5", ",", 0.5L},
    CellCase{"arabic separator", "2" + ArabicSeparator + "5", ArabicSeparator, 2.5L},
    CellCase{"exponent", "1.5e3", ".", 1500.0L},
    CellCase{"capital exponent negative", "25E-1", ".", 2.5L},
    CellCase{"exponent without digits", "1e", ".", 1.0L},
    CellCase{"exponent sign without digits", "1e-", ".", 1.0L},
    CellCase{"separator with exponent", ".e5", ".", 0.0L},
    CellCase{"exponent leading zeros", "1e0000000003", ".", 1000.0L},
    CellCase{"exponent reaching 500 exactly", "1e0500", ".", 0xf.9b2ff649b8695d7p+1657L},
    CellCase{"beyond single but extended", "1e500", ".", 0xf.9b2ff649b8695d7p+1657L},
    CellCase{"near extended maximum", "1.18e4932", ".", 0xf.de7f18a68067525p+16380L},
    CellCase{"four digit exponent", "1e-4999", ".", 0.0L},
    CellCase{"zero mantissa huge exponent", "0e4999", ".", 0.0L},
    CellCase{"five digit negative exponent", "1e-5000", ".", 0.0L},
    CellCase{"negative exponent of thirty digits", "-1e-" + std::string(30, '9'), ".", -0.0L},
    CellCase{"long exponent brought back by the digits", "0." + FourHundredZeros + "1e00000000000000000000500", ".",
             0xe.a1575143cf97227p+325L},
    CellCase{"leading zeros shift the exponent", "0." + FourHundredZeros + "1e500", ".", 0xe.a1575143cf97227p+325L},
    CellCase{"four hundred integer digits", "1" + FourHundredZeros, ".", 0xd.a763fc8cb9ff9e6p+1325L},
    CellCase{"many zeros then too small", "0." + FourHundredZeros + "1e-4700", ".", 0.0L},
    CellCase{"halfway rounds to even", HalfwayAboveOne, ".", 1.0L},
    CellCase{"past halfway rounds up", HalfwayAboveOne + "0000000000000000000001", ".",
             1.0L + 0x1p-63L}),
    caseName<CellCase>);
// clang-format on

// Texts of 20 to 38 digits, read with 128-bit products unless they lie too
// near a rounding boundary of the extended format for those to decide.
// clang-format off
INSTANTIATE_TEST_SUITE_P(LongDigits, CellParse, testing::Values(
    CellCase{"38 digits a hair below an extended midpoint", "1.0000000000000000000542101086242752217", ".", 1.0L},
    CellCase{"38 digits a hair above an extended midpoint", "1.0000000000000000000542101086242752218", ".",
             1.0L + 0x1p-63L},
    // 1 + 2^-24 lies halfway between two singles; 10^-24 above it is far
    // inside half an extended unit, so the text becomes the midpoint itself
    // and the store rounds it to even, 1, not up.
    CellCase{"25 digits beside a midpoint of singles", "1.000000059604644775390626", ".", 1.0L + 0x1p-24L},
    CellCase{"a binary fraction of 21 digits", "0.000000000931322574615478515625", ".", 0x1p-30L},
    // Exactly halfway between 2^63 + 1 and 2^63 + 2, while the product with
    // the truncated tenth falls just short of halfway.
    CellCase{"an extended midpoint of 20 digits ties to even", "9223372036854775809.5", ".", 0x1p63L + 2.0L},
    CellCase{"2^64 + 1 ties to even below", "18446744073709551617", ".", 0x1p64L},
    CellCase{"2^64 + 3 ties to even above", "18446744073709551619", ".", 0x1p64L + 4.0L}),
    caseName<CellCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Invalid, CellParse, testing::Values(
    CellCase{"empty", "", ".", std::nullopt},
    CellCase{"spaces only", "   ", ".", std::nullopt},
    CellCase{"lone plus", "+", ".", std::nullopt},
    CellCase{"lone minus", "-", ".", std::nullopt},
    CellCase{"space inside", "1 2", ".", std::nullopt},
    CellCase{"space after sign", "- 1", ".", std::nullopt},
    CellCase{"two signs", "+-1", ".", std::nullopt},
    CellCase{"tab before", "\t1", ".", std::nullopt},
    CellCase{"tab after", "1\t", ".", std::nullopt},
    CellCase{"point under comma", "0.5", ",", std::nullopt},
    CellCase{"comma under point", "0,5", ".", std::nullopt},
    CellCase{"two separators", "1,2,3", ",", std::nullopt},
    CellCase{"thousands separator", "1,000.5", ".", std::nullopt},
    CellCase{"thousands space", "1 000", ".", std::nullopt},
    CellCase{"half an arabic separator", "2\xD9" "5", ArabicSeparator, std::nullopt},
    CellCase{"exponent only", "e5", ".", std::nullopt},
    CellCase{"letters", "abc", ".", std::nullopt},
    CellCase{"trailing letter", "12a", ".", std::nullopt},
    CellCase{"infinity", "inf", ".", std::nullopt},
    CellCase{"not a number", "nan", ".", std::nullopt},
    CellCase{"hexadecimal float", "0x1p3", ".", std::nullopt},
    CellCase{"two exponents", "1e2e3", ".", std::nullopt},
    CellCase{"beyond extended", "1e4999", ".", std::nullopt},
    CellCase{"digits make it beyond extended", "1" + FourHundredZeros + "e4600", ".", std::nullopt},
    CellCase{"five digit exponent beyond extended", "1e50000", ".", std::nullopt}),
    caseName<CellCase>);
// clang-format on

// What the paste needs beyond parseCell: a number too large for any
// extended value is still a number, however long its exponent, and
// something else is not.
TEST(CellReading, TellsANumberBeyondTheRangeFromNoNumber)
{
    using Kind = CellReading::Kind;
    // The table pairs lookalikes. A huge exponent on a zero mantissa is still a value, and so is
    // 1e-5000, which is merely too small; a trailing letter makes 1e5000x no number at all,
    // although its digits alone would be beyond the range.
    const struct {
        std::string text;
        Kind kind;
    } cases[] = {
        {"1e4000", Kind::Value},           {"1e4999", Kind::BeyondExtended},
        {"-1e5000", Kind::BeyondExtended}, {"1e99999999999999999999999", Kind::BeyondExtended},
        {"1e-5000", Kind::Value},          {"0e99999999999999999999999", Kind::Value},
        {"1e5000x", Kind::NotANumber},     {"e5000", Kind::NotANumber},
    };
    for (const auto &c : cases) {
        const CellReading reading = readCell(c.text, ".");
        EXPECT_EQ(reading.kind, c.kind) << c.text;
        // Ties the two functions together: parseCell must give a value exactly for Kind::Value, so
        // it answers the other two kinds alike, with nothing.
        EXPECT_EQ(parseCell(c.text, ".").has_value(), c.kind == Kind::Value) << c.text;
    }
}

// ---------------------------------------------------------------------------

struct FileRealCase {
    const char *name;
    std::string token;
    // Empty means an invalid token. A number beyond the extended range has no place in this table,
    // since parseFileReal throws for it; a test of its own covers that.
    std::optional<long double> expected;
};

void PrintTo(const FileRealCase &c, std::ostream *os)
{
    *os << c.name;
}

// The rules for files differ from those for cells, so the two tables must not be merged: "1e" is 1
// in a cell but invalid in a file, while an exponent alone, "E5", is invalid in a cell but 0 in a
// file.
class FileRealParse : public testing::TestWithParam<FileRealCase> {};

TEST_P(FileRealParse, GivesTheExtendedValueOrInvalid)
{
    const FileRealCase &c = GetParam();
    const std::optional<long double> parsed = parseFileReal(c.token);
    // Stops at a mismatch, as in the cell test, so that the comparison below never dereferences an
    // empty expectation.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << '"' << c.token << '"';
    if (parsed) {
        EXPECT_EQ(*parsed, *c.expected) << '"' << c.token << '"';
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tokens, FileRealParse, testing::Values(
    FileRealCase{"integer", "42", 42.0L},
    FileRealCase{"point", "0.5", 0.5L},
    FileRealCase{"negative", "-2.5", -2.5L},
    FileRealCase{"plus", "+3", 3.0L},
    FileRealCase{"ends after point", "1.", 1.0L},
    FileRealCase{"starts with point", ".5", 0.5L},
    FileRealCase{"point alone", ".", 0.0L},
    FileRealCase{"exponent only", "E5", 0.0L},
    FileRealCase{"exponent", "9.99999974737875E-5", 0xd.1b716fffffff658p-17L},
    FileRealCase{"exponent sign", "1e+2", 100.0L},
    FileRealCase{"long exponent", "1e000000000000000000000002", 100.0L},
    FileRealCase{"beyond single", "1e39", 0xb.c143fa4e250eb31p+126L},
    FileRealCase{"too small is zero", "1e-99999999999999999999", 0.0L},
    FileRealCase{"zero times a huge power", "0e99999999", 0.0L},
    FileRealCase{"empty", "", std::nullopt},
    FileRealCase{"lone sign", "-", std::nullopt},
    FileRealCase{"exponent without digits", "1e", std::nullopt},
    FileRealCase{"exponent sign without digits", "1e-", std::nullopt},
    FileRealCase{"comma", "0,5", std::nullopt},
    FileRealCase{"two points", "1.2.3", std::nullopt},
    FileRealCase{"letter", "1x", std::nullopt},
    FileRealCase{"space inside", "1 ", std::nullopt},
    FileRealCase{"infinity", "inf", std::nullopt}),
    caseName<FileRealCase>);
// clang-format on

TEST(FileRealParse, BeyondTheExtendedRangeIsAnOverflow)
{
    // The largest extended number is about 1.19E4932, so 1e4933 is just outside. A cell with such
    // a text is merely refused, whereas a file token must raise the overflow error, also when
    // negative or with an exponent of many digits.
    for (const char *token : {"1e4933", "-1e5000", "1e99999999999999999999999"})
        EXPECT_THROW(parseFileReal(token), FloatOverflowError) << token;
}

// ---------------------------------------------------------------------------

struct FileIntegerCase {
    const char *name;
    std::string token;
    std::optional<std::int32_t> expected;
};

void PrintTo(const FileIntegerCase &c, std::ostream *os)
{
    *os << c.name;
}

// Decimal and hexadecimal tokens have different limits. Decimals must fit the signed range, so
// 2147483648 is refused. Hexadecimals are 32-bit patterns of at most eight digits: $FFFFFFFF is
// -1, and a ninth digit is refused even if the leading ones are zeros.
class FileIntegerParse : public testing::TestWithParam<FileIntegerCase> {};

TEST_P(FileIntegerParse, GivesTheIntegerOrInvalid)
{
    const FileIntegerCase &c = GetParam();
    // Comparing the optionals directly covers both outcomes: they are equal if both are empty or
    // both hold the same integer.
    EXPECT_EQ(parseFileInteger(c.token), c.expected) << '"' << c.token << '"';
}

// Also the expected result of "-$80000000": the pattern is -2^31, whose negation 2^31 does not fit
// in 32 bits and wraps back to -2^31.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tokens, FileIntegerParse, testing::Values(
    FileIntegerCase{"decimal", "10", 10},
    FileIntegerCase{"leading zeros", "007", 7},
    FileIntegerCase{"signed", "-3", -3},
    FileIntegerCase{"plus", "+3", 3},
    FileIntegerCase{"largest", "2147483647", Int32Max},
    FileIntegerCase{"smallest", "-2147483648", Int32Min},
    FileIntegerCase{"dollar", "$FF", 255},
    FileIntegerCase{"lower x", "x10", 16},
    FileIntegerCase{"upper X mixed case", "XaB", 171},
    FileIntegerCase{"zero x", "0x1f", 31},
    FileIntegerCase{"zero X", "0X1F", 31},
    FileIntegerCase{"negated hexadecimal", "-$10", -16},
    FileIntegerCase{"all bits is minus one", "$FFFFFFFF", -1},
    FileIntegerCase{"sign bit", "$80000000", Int32Min},
    FileIntegerCase{"negated sign bit wraps", "-$80000000", Int32Min},
    FileIntegerCase{"negated minus one", "-$FFFFFFFF", 1},
    FileIntegerCase{"eight digits", "0x00000001", 1},
    FileIntegerCase{"just above largest", "2147483648", std::nullopt},
    FileIntegerCase{"just below smallest", "-2147483649", std::nullopt},
    FileIntegerCase{"far too many digits", "99999999999999999999999999", std::nullopt},
    FileIntegerCase{"nine hexadecimal digits", "$123456789", std::nullopt},
    FileIntegerCase{"nine digits with zeros", "0x000000001", std::nullopt},
    FileIntegerCase{"prefix alone", "$", std::nullopt},
    FileIntegerCase{"zero x alone", "0x", std::nullopt},
    FileIntegerCase{"not hexadecimal", "$G", std::nullopt},
    FileIntegerCase{"sign inside hexadecimal", "$-1", std::nullopt},
    FileIntegerCase{"two prefixes", "$0x1", std::nullopt},
    FileIntegerCase{"empty", "", std::nullopt},
    FileIntegerCase{"lone sign", "+", std::nullopt},
    FileIntegerCase{"two signs", "--1", std::nullopt},
    FileIntegerCase{"point", "1.0", std::nullopt},
    FileIntegerCase{"exponent", "1e2", std::nullopt},
    FileIntegerCase{"trailing letter", "12a", std::nullopt}),
    caseName<FileIntegerCase>);
// clang-format on

TEST(IntegerForm, WritesPlainDecimalDigits)
{
    EXPECT_EQ(formatInteger(0), "0");
    EXPECT_EQ(formatInteger(10), "10");
    EXPECT_EQ(formatInteger(-7), "-7");
    EXPECT_EQ(formatInteger(Int32Max), "2147483647");
    // The smallest integer is the edge case, as its magnitude 2147483648 has no positive 32-bit
    // counterpart and cannot be had by negating first.
    EXPECT_EQ(formatInteger(Int32Min), "-2147483648");
}

// ---------------------------------------------------------------------------

// Qt sets LC_NUMERIC from the environment, so a comma locale must change
// nothing: the separator is always the one passed in.
TEST(NumberTextLocale, CommaLocaleChangesNothing)
{
    // A null second argument only queries the locale. The name is copied into a string because a
    // later setlocale call may overwrite the storage it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A null result means that the locale was not changed, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    // All results are collected while the comma locale is active and checked only after it is
    // gone. Both separators are tried, so a conversion that took its separator from the locale
    // would show in the calls using a point.
    const std::string shownWithPoint = formatGeneral(0.1f, ".");
    const std::string shownWithComma = formatGeneral(0.5f, ",");
    const std::optional<long double> cellWithPoint = parseCell("2.5e1", ".");
    const std::optional<long double> cellWithComma = parseCell("2,5", ",");
    const std::optional<long double> fileReal = parseFileReal("0.5");
    const std::optional<long double> fileRealComma = parseFileReal("0,5");
    // The locale belongs to the whole process; left in place it would carry over into the tests
    // that run afterwards.
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(shownWithPoint, "0.100000001490116");
    EXPECT_EQ(shownWithComma, "0,5");
    EXPECT_EQ(cellWithPoint, 25.0L);
    EXPECT_EQ(cellWithComma, 2.5L);
    EXPECT_EQ(fileReal, 0.5L);
    // The comma is the locale's own decimal separator here, and a file token must refuse it all
    // the same.
    EXPECT_EQ(fileRealComma, std::nullopt);
}

// ---------------------------------------------------------------------------

// Digits before "E" or the whole text: never more than 15 significant digits
// and never a trailing zero after the separator.
::testing::AssertionResult wellFormed(const std::string &text, const std::string &separator)
{
    // Without an "E" find gives npos, and substr then takes the whole text.
    const std::string mantissa = text.substr(0, text.find('E'));
    const std::size_t separatorAt = mantissa.find(separator);
    int significant = 0;
    // Zeros before the first nonzero digit only place the separator and do not count:
    // 0.00100000004749745 has 17 digits after the point, of which the first two are skipped,
    // leaving 15.
    bool leading = true;
    for (char c : mantissa) {
        // Cleared before the count below, so that the first nonzero digit is itself counted. Signs
        // and separator bytes match neither test.
        if (c >= '1' && c <= '9')
            leading = false;
        if (!leading && c >= '0' && c <= '9')
            ++significant;
    }
    // Integers up to 10^15 may end in zeros that are not significant.
    if (separatorAt == std::string::npos && text.find('E') == std::string::npos) {
        // For 10000000000 the count is 11 and the last nonzero digit is at index 0, so 10 is taken
        // off and 1 remains. For "0" nothing is found; the unsigned arithmetic wraps to 1, and the
        // count of -1 passes the limit below.
        const std::size_t lastNonzero = mantissa.find_last_not_of('0');
        significant -= static_cast<int>(mantissa.size() - 1 - lastNonzero);
    }
    if (significant > 15)
        return ::testing::AssertionFailure() << text << " has " << significant << " significant digits";
    // Only texts with a separator are held to this, since the final zeros of an integer carry its
    // magnitude. In scientific form the digit before the "E" is the one examined.
    if (separatorAt != std::string::npos && mantissa.back() == '0')
        return ::testing::AssertionFailure() << text << " has a trailing zero";
    return ::testing::AssertionSuccess();
}

// The text shown for a single, typed back into a cell, gives the same single.
::testing::AssertionResult roundTrips(std::uint32_t bits, const std::string &separator)
{
    // Nine significant digits are enough to tell any two singles apart, so the up to 15 of the
    // general form can bring back the same one, provided that reading and storing round correctly.
    const float value = singleOfBits(bits);
    const std::string text = formatGeneral(value, separator);
    const std::optional<long double> parsed = parseCell(text, separator);
    if (!parsed)
        return ::testing::AssertionFailure() << std::hex << bits << " shown as " << text << " does not parse";
    const float back = storeSingle(*parsed);
    // Both zeros compare equal to 0.0f. Negative zero is shown as "0" and so comes back positive,
    // the one loss of a bit that is allowed.
    const float expected = value == 0.0f ? 0.0f : value;
    // Compares bits rather than values, so a zero coming back with the wrong sign would fail too.
    if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(expected))
        return ::testing::AssertionFailure()
            << std::hex << bits << " shown as " << text << " comes back as " << std::bit_cast<std::uint32_t>(back);
    // The form is judged only once the value has survived; its result then becomes the result of
    // the whole check.
    return wellFormed(text, separator);
}

// Gives about 1.43 million patterns, nearly all from the stride. Some occur twice, and the stride
// also lands on infinities and NaNs, which callers must skip.
std::vector<std::uint32_t> roundTripPatterns()
{
    std::vector<std::uint32_t> patterns;
    // Every power of two (normal and subnormal), its neighbours, both signs.
    for (std::uint32_t sign : {0u, 0x80000000u}) {
        // Biased exponents 1 to 254 are the normal numbers; 0 is left to the subnormal loop below,
        // and 255 holds the infinities and NaNs.
        for (std::uint32_t exponent = 1; exponent < 255; ++exponent) {
            const std::uint32_t power = sign | exponent << 23;
            // The spacing of singles changes at a power of two, being half as wide below it as
            // above. For exponent 1 the pattern below is the largest subnormal, so that border is
            // covered too.
            patterns.insert(patterns.end(), {power - 1, power, power + 1});
        }
        // A subnormal with one bit set is a power of two, from 2^-149 for bit 0 to 2^-127 for bit
        // 22.
        for (std::uint32_t bit = 0; bit < 23; ++bit)
            patterns.insert(patterns.end(), {sign | (1u << bit), sign | ((1u << bit) + 1)});
        patterns.push_back(sign | 0x7F7FFFFFu); // the largest single
    }
    // A spread through all patterns; an odd stride visits every low-bit
    // combination over the range.
    constexpr std::uint32_t Stride = 3001;
    // The counter needs 64 bits: a 32-bit one could never exceed 0xFFFFFFFF and would wrap round
    // for ever.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += Stride)
        patterns.push_back(static_cast<std::uint32_t>(bits));
    return patterns;
}

TEST(RoundTrip, EveryShownSingleParsesBackBitForBit)
{
    for (const std::string separator : {".", ","}) {
        // Counted afresh for each separator.
        int failures = 0;
        for (std::uint32_t bits : roundTripPatterns()) {
            if (!std::isfinite(singleOfBits(bits)))
                continue;
            const ::testing::AssertionResult result = roundTrips(bits, separator);
            // The result carries its own message with the pattern and the text, which EXPECT_TRUE
            // prints on failure.
            EXPECT_TRUE(result) << "separator " << separator;
            // FAIL returns from the test, so the tenth failure also ends the run over any
            // separator still to come. Without a limit a broken conversion could print over a
            // million messages.
            if (!result && ++failures >= 10)
                FAIL() << "stopping after 10 failures";
        }
    }
}

} // namespace

namespace {

// The general form's digits the plain way, as the form is defined: the
// value's decimal expansion rounded to 18 digits (by to_chars), then to 15
// with a 16th digit of 5 or more rounding up.
std::string plainGeneralForm(float value, const std::string &separator)
{
    // Catches negative zero as well, which is shown without a sign. The digit steps below rely on
    // it: a zero would lose all its digits when the trailing zeros are removed.
    if (value == 0.0f)
        return "0";
    // At most 23 characters are written: a digit, the point, 17 more digits and an exponent such
    // as e-45.
    char text[40];
    // Widening to double is exact, so the digits are those of the single itself. The absolute
    // value keeps a sign out of the text, which fixes the positions used below: first digit at 0,
    // point at 1, "e" at 19 and the exponent's sign at 20.
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(static_cast<double>(value)),
                                       std::chars_format::scientific, 17);
    std::string digits(1, text[0]);
    digits.append(text + 2, 17);
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over. to_chars writes no
    // terminator; written.ptr marks the end.
    std::from_chars(text + 20 + (text[20] == '+' ? 1 : 0), written.ptr, exponent);
    // From here on the exponent counts the digits before the separator, as if the number were
    // 0.ddd times a power of ten: 123.456 has 3, 0.5 has 0 and 0.001 has -2.
    ++exponent;
    std::string kept = digits.substr(0, 15);
    // Index 15 is the 16th digit. It has already been rounded from the digits after the 18th, and
    // this is where the second rounding takes effect.
    if (digits[15] >= '5') {
        int i = 14;
        // Each nine passed by the carry becomes a zero, and the loop halts at the first digit that
        // can be raised. The index is signed because it reaches -1 when all 15 are nines.
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            // Fifteen nines become a 1 and fifteen zeros. That is one digit more in front, hence
            // the higher exponent; the zeros go in the next step.
            kept.insert(kept.begin(), '1');
            ++exponent;
        }
    }
    // A nonzero value has a nonzero digit, so at least one digit is left.
    kept.erase(kept.find_last_not_of('0') + 1);
    const int k = static_cast<int>(kept.size());
    std::string shown = value < 0 ? "-" : "";
    // The fixed form covers exponents -3 to 15. 0.0005 is 5.0E-4, hence -3 and fixed; 0.00005
    // gives -4 and is scientific. At the top 1e15f is really 999999986991104, with 15 digits and
    // still fixed, while 2e15f has 16.
    if (exponent >= -3 && exponent <= 15) {
        // Three layouts follow. With 0.001 and exponent -2, two zeros go between the separator and
        // the digits. With 1e10 one digit is kept and the exponent is 11, so ten zeros are
        // appended. With 123.456 the separator falls after the third digit.
        if (exponent <= 0)
            shown += "0" + separator + std::string(static_cast<std::size_t>(-exponent), '0') + kept;
        else if (exponent >= k)
            shown += kept + std::string(static_cast<std::size_t>(exponent - k), '0');
        else
            shown += kept.substr(0, static_cast<std::size_t>(exponent)) + separator
                + kept.substr(static_cast<std::size_t>(exponent));
    } else {
        // One digit stands before the separator here, so the exponent drops by one again: 0.0001f
        // has -4 and is shown with E-5. A single kept digit takes no separator.
        shown += kept.substr(0, 1) + (k > 1 ? separator + kept.substr(1) : "") + "E" + std::to_string(exponent - 1);
    }
    return shown;
}

} // namespace

// Sets formatGeneral against plainGeneralForm, which builds the same text from to_chars digits by
// string steps. A change to the rounding or to the limits of the fixed form must be made in both,
// and in the tables of expected texts.
TEST(GeneralForm, DigitsAreTheDecimalExpansionRoundedTwice)
{
    // The fast conversion against the definition, over the spread of
    // patterns and the singles beside every power of ten.
    std::vector<std::uint32_t> patterns = roundTripPatterns();
    // These are the powers of ten that a single can represent: 1e-45 rounds to the smallest
    // subnormal, 1e-46 would round to zero and 1e39 would overflow.
    for (int e = -45; e <= 38; ++e) {
        const std::string text = "1e" + std::to_string(e);
        float power = 0.0f;
        // Gives the single nearest to the power, independently of the locale.
        std::from_chars(text.data(), text.data() + text.size(), power);
        // Takes five neighbouring singles: the one below the power, the power itself and three
        // above. For 1e-45 the one below is zero.
        for (float f = std::nextafter(power, 0.0f), n = 0; n < 5; f = std::nextafter(f, HUGE_VALF), ++n)
            patterns.push_back(std::bit_cast<std::uint32_t>(f));
    }
    int failures = 0;
    for (const std::uint32_t bits : patterns) {
        const float value = singleOfBits(bits);
        // Infinities and NaNs from the spread have no digits, and the fixed positions in
        // plainGeneralForm would not hold for them.
        if (!std::isfinite(value))
            continue;
        const std::string shown = formatGeneral(value, ",");
        const std::string expected = plainGeneralForm(value, ",");
        // Only the first ten differences are printed, but the loop runs on, so the final check
        // reports the full number.
        if (shown != expected && ++failures <= 10)
            ADD_FAILURE() << std::hex << bits << ": " << shown << " instead of " << expected;
    }
    EXPECT_EQ(failures, 0);
}
