// orvalen-calc run as a real process: its results, its errors and its exit
// statuses, with matrix files in a fresh folder.

#include "runprocess.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

using namespace orvalen;

namespace {

// The build must define ORVALEN_CALC_PATH as a string, the path of the program to run. The cases
// start that program, so they see what a script would: bytes, a status and files.
const std::string calcPath = ORVALEN_CALC_PATH;

// The operands every case may use, by name.
const std::pair<const char *, const char *> operandFiles[] = {
    {"a.mtx", "2 2\r\n1 2 \r\n3 4 \r\n"},
    {"b.mtx", "2 2\r\n0.5 -1 \r\n10 0 \r\n"},
    {"wide.mtx", "2 3\r\n1 2 3 \r\n4 5 6 \r\n"},
    {"tall.mtx", "3 2\r\n1 0 \r\n0 1 \r\n1 1 \r\n"},
    {"singular.mtx", "2 2\r\n1 2 \r\n2 4 \r\n"},
    {"huge.mtx", "1 1\r\n3e38 \r\n"},
    {"bad.mtx", "2 2\r\n1 x\r\n3 4\r\n"},
    {"empty.mtx", ""},
    {"blanklines.tsv", "\n\n"},
    {"three.csv", "1,1\n1,1\n\n2\n\n3\n"},
};

// A fresh folder holding the operand files, where the tool runs.
class CalcFolder {
public:
    // Every CalcFolder starts with the same operand files, so a test may overwrite one, or leave
    // results behind, without changing what another test reads. A new operand goes into
    // operandFiles, under a name that no test expects to be missing, unlike missing.mtx or
    // out.mtx.
    CalcFolder()
    {
        for (const auto &[name, bytes] : operandFiles)
            write(name, bytes);
    }

    std::string path(const std::string &name) const { return folder.path(name); }
    void write(const std::string &name, const std::string &bytes) const { folder.write(name, bytes); }

    // Nothing when the file does not exist.
    std::optional<std::string> read(const std::string &name) const
    {
        // Tells a missing file from an empty one: CalcError wants proof that a failed command left
        // no file, and an empty out.mtx would still count as one left behind.
        if (!std::filesystem::exists(path(name)))
            return std::nullopt;
        return folder.read(name);
    }

    ProcessResult run(const std::vector<std::string> &arguments, const std::string &input = {}) const
    {
        // The folder is the working directory, so bare names such as a.mtx reach its files and
        // come back in messages without a path. When a case gives no input, the tool is handed an
        // empty one.
        return runProcess(calcPath, arguments, folder.folder().string(), input);
    }

private:
    TempFolder folder;
};

} // namespace

// ---------------------------------------------------------------------------
// Results on standard output

struct ResultCase {
    // Becomes part of the test's name as well, so it must be unique within its list and hold no
    // blanks or dashes, which GoogleTest refuses in such names.
    const char *name;
    std::vector<std::string> arguments;
    // One text can serve two operands: for add - - the matrix 1.5 -2 is added to itself, giving 3
    // -4.
    std::string input;
    // Compared byte for byte, so the CR LF and the blank after the last value in a line of a
    // matrix file count. Values appear as the single they are stored in: 0.1 comes out as
    // 0.100000001490116.
    std::string output;
};

// The case's name, not its bytes, goes into the test's name.
void PrintTo(const ResultCase &c, std::ostream *os)
{
    *os << c.name;
}

class CalcResult : public testing::TestWithParam<ResultCase> {};

TEST_P(CalcResult, PrintsTheResultExactly)
{
    const ResultCase &c = GetParam();
    const CalcFolder folder;
    const ProcessResult result = folder.run(c.arguments, c.input);
    // The tool's own message is shown when the status is wrong, since the comparison of outputs
    // below would not tell why the command failed.
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, c.output);
    // Success must be silent: even a right result fails the case if anything was written to
    // standard error beside it.
    EXPECT_EQ(result.errors, "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, CalcResult,
    testing::Values(
        ResultCase{"ShowWritesTheFileFormat", {"show", "a.mtx"}, "", "2 2\r\n1 2 \r\n3 4 \r\n"},
        ResultCase{"ShowOfAnEmptyFile", {"show", "empty.mtx"}, "", "0 0\r\n"},
        ResultCase{"ShowReadsStandardInput", {"show", "-"}, "1 1\n0.1\n", "1 1\r\n0.100000001490116 \r\n"},
        ResultCase{"StandardInputServesBothOperands", {"add", "-", "-"}, "1 2\n1.5 -2\n", "1 2\r\n3 -4 \r\n"},
        ResultCase{"DetIsOneLineWithLineFeed", {"det", "a.mtx"}, "", "-2\n"},
        ResultCase{"DetInTheGeneralForm", {"det", "-"}, "1 1\r\n0.1\r\n", "0.100000001490116\n"},
        ResultCase{"DetOfTheEmptyMatrix", {"det", "empty.mtx"}, "", "0\n"},
        ResultCase{"Inverse", {"inv", "a.mtx"}, "", "2 2\r\n-2 1 \r\n1.5 -0.5 \r\n"},
        ResultCase{"Transpose", {"transpose", "a.mtx"}, "", "2 2\r\n1 3 \r\n2 4 \r\n"},
        ResultCase{"Add", {"add", "a.mtx", "b.mtx"}, "", "2 2\r\n1.5 1 \r\n13 4 \r\n"},
        ResultCase{"Sub", {"sub", "a.mtx", "b.mtx"}, "", "2 2\r\n0.5 3 \r\n-7 4 \r\n"},
        ResultCase{"MulOfChainedShapes", {"mul", "wide.mtx", "tall.mtx"}, "", "2 2\r\n4 5 \r\n10 11 \r\n"},
        ResultCase{"Zero", {"zero", "2", "3"}, "", "2 3\r\n0 0 0 \r\n0 0 0 \r\n"},
        ResultCase{"Identity", {"identity", "2"}, "", "2 2\r\n1 0 \r\n0 1 \r\n"},
        ResultCase{"IdentityOfTheLargestSize", {"identity", "10"}, "",
                   [] {
                       // Row i holds 1 in column i and 0 elsewhere, each followed by a blank, so
                       // row 2 starts with 0 1 0 and the line ends in a blank before its CR LF.
                       // Ten is the largest size the tool takes.
                       std::string text = "10 10\r\n";
                       for (int i = 1; i <= 10; ++i) {
                           for (int j = 1; j <= 10; ++j)
                               text += i == j ? "1 " : "0 ";
                           text += "\r\n";
                       }
                       return text;
                   }()},
        ResultCase{"OutputToStandardOutputByDash", {"-o", "-", "identity", "1"}, "", "1 1\r\n1 \r\n"},
        ResultCase{"ScaleByANegativeNumber", {"scale", "-1.5", "a.mtx"}, "", "2 2\r\n-1.5 -3 \r\n-4.5 -6 \r\n"},
        ResultCase{"PowerThree", {"power", "3", "a.mtx"}, "", "2 2\r\n37 54 \r\n81 118 \r\n"},
        ResultCase{"PowerZeroIsTheIdentity", {"power", "0", "singular.mtx"}, "", "2 2\r\n1 0 \r\n0 1 \r\n"},
        ResultCase{"PowerMinusOneIsTheInverse", {"power", "-1", "a.mtx"}, "", "2 2\r\n-2 1 \r\n1.5 -0.5 \r\n"},
        ResultCase{"TraceIsOneLine", {"trace", "a.mtx"}, "", "5\n"},
        ResultCase{"Adjugate", {"adj", "a.mtx"}, "", "2 2\r\n4 -2 \r\n-3 1 \r\n"},
        ResultCase{"RankIsOneLine", {"rank", "singular.mtx"}, "", "1\n"},
        ResultCase{"EchelonFormOfAWideMatrix", {"rref", "wide.mtx", "--to=csv"}, "", "1,0,-1\n0,1,2\n"},
        ResultCase{"SolveWithTwoRightHandColumns", {"solve", "a.mtx", "b.mtx"}, "", "2 2\r\n9 2 \r\n-4.25 -1.5 \r\n"}),
    [](const testing::TestParamInfo<ResultCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(CalcHelp, PrintsTheUsageAndSucceeds)
{
    const CalcFolder folder;
    // Help must win over the other checks: det stands here without its operand, which would
    // otherwise be wrong use with status 2. The last spelling, --he, is an abbreviation that must
    // be taken for --help.
    for (const auto &arguments : {std::vector<std::string>{"--help"}, std::vector<std::string>{"det", "--help"},
                                  std::vector<std::string>{"-h"}, std::vector<std::string>{"--he"}}) {
        const ProcessResult result = folder.run(arguments);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_TRUE(result.output.starts_with("Usage: orvalen-calc")) << result.output;
        EXPECT_NE(result.output.find("from 1 to 10"), std::string::npos);
        EXPECT_EQ(result.errors, "");
    }
}

// ---------------------------------------------------------------------------
// Errors: one line on standard error, nothing on standard output

struct ErrorCase {
    const char *name;
    std::vector<std::string> arguments;
    // 2 when the command line or an input cannot be accepted, such as a missing file, a bad number
    // or a wrong shape; 1 when accepted input gives no result, through a singular matrix, an
    // overflow or a failed save.
    int exitStatus;
    std::string message; // the whole line without its LF
    // Last and with a default, so that cases without standard input can leave it out. For the
    // operand "-" the empty default is a case in itself: det - then answers "standard input: no
    // matrix".
    std::string input = {};
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

// Runs four lists, WrongUse, Failures, Options and MalformedTables, through the same checks. The
// list's name is the prefix that keeps tests apart, so ElevenColumns can appear in two of them.
class CalcError : public testing::TestWithParam<ErrorCase> {};

TEST_P(CalcError, ExplainsInOneLineAndPrintsNothing)
{
    const ErrorCase &c = GetParam();
    const CalcFolder folder;
    const ProcessResult result = folder.run(c.arguments, c.input);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.output, "");
    // Equality with the whole stream proves that there is exactly one line: a second message, a
    // missing LF or a missing program name would each fail here.
    EXPECT_EQ(result.errors, "orvalen-calc: " + c.message + "\n");
    // Matters in the cases that pass -o out.mtx. No operand file has that name, so a file found
    // here can only have been written by the tool.
    EXPECT_FALSE(folder.read("out.mtx")) << "no result file after a failure";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WrongUse, CalcError,
    testing::Values(
        ErrorCase{"NoCommand", {}, 2, "no command given (see --help)"},
        ErrorCase{"UnknownCommand", {"frobnicate", "a.mtx"}, 2, "unknown command frobnicate (see --help)"},
        ErrorCase{"UnknownOption", {"--fast", "det", "a.mtx"}, 2, "unknown option --fast (see --help)"},
        ErrorCase{"MissingOperand", {"add", "a.mtx"}, 2, "add takes 2 arguments, not 1"},
        ErrorCase{"ExtraOperand", {"show", "a.mtx", "b.mtx"}, 2, "show takes 1 argument, not 2"},
        ErrorCase{"OutputWithoutName", {"show", "a.mtx", "-o"}, 2, "-o needs a file name"},
        ErrorCase{"OutputTwice", {"-o", "out.mtx", "-o", "out.mtx", "show", "a.mtx"}, 2, "-o given twice"},
        ErrorCase{"OutputForANumber", {"-o", "out.mtx", "det", "a.mtx"}, 2,
                  "-o takes a matrix result; det prints a number"},
        ErrorCase{"MissingFile", {"-o", "out.mtx", "show", "missing.mtx"}, 2, "missing.mtx: No such file or directory"},
        ErrorCase{"InvalidFile", {"det", "bad.mtx"}, 2, "bad.mtx: line 2: 'x' is not a number"},
        ErrorCase{"InvalidStandardInput", {"show", "-"}, 2, "standard input: line 2: 'x' is not a number",
                  "1 1\nx\n"},
        // Standard input at its end holds no matrix, so that a loop over it ends;
        // a named empty file is still the empty matrix.
        ErrorCase{"NothingOnStandardInput", {"det", "-"}, 2, "standard input: no matrix"},
        ErrorCase{"BlanksOnStandardInput", {"-o", "out.mtx", "show", "-"}, 2, "standard input: no matrix",
                  " \r\n\t\n\x1a 2 2"},
        ErrorCase{"NoBlockOnStandardInput", {"--from=csv", "show", "-"}, 2, "standard input: no matrix", "\n\r\n"},
        ErrorCase{"DetOfNonSquare", {"det", "wide.mtx"}, 2, "wide.mtx: the matrix is 2 x 3, not square"},
        ErrorCase{"InvOfNonSquare", {"inv", "tall.mtx"}, 2, "tall.mtx: the matrix is 3 x 2, not square"},
        ErrorCase{"TransposeOfNonSquare", {"transpose", "wide.mtx"}, 2, "wide.mtx: the matrix is 2 x 3, not square"},
        ErrorCase{"AddOfDifferentSizes", {"-o", "out.mtx", "add", "a.mtx", "wide.mtx"}, 2,
                  "a.mtx is 2 x 2 and wide.mtx is 2 x 3: the sizes differ"},
        ErrorCase{"SubOfDifferentSizes", {"sub", "wide.mtx", "tall.mtx"}, 2,
                  "wide.mtx is 2 x 3 and tall.mtx is 3 x 2: the sizes differ"},
        ErrorCase{"MulOfUnchainedShapes", {"mul", "wide.mtx", "a.mtx"}, 2, "wide.mtx has 3 columns but a.mtx has 2 rows"},
        ErrorCase{"ZeroRows", {"zero", "0", "3"}, 2, "ROWS must be a whole number from 1 to 10, not \"0\""},
        ErrorCase{"ElevenColumns", {"zero", "2", "11"}, 2, "COLS must be a whole number from 1 to 10, not \"11\""},
        ErrorCase{"NegativeSize", {"identity", "--", "-3"}, 2, "N must be a whole number from 1 to 10, not \"-3\""},
        ErrorCase{"SizeWithTrailingText", {"identity", "3x"}, 2, "N must be a whole number from 1 to 10, not \"3x\""},
        ErrorCase{"ScaleByText", {"scale", "x", "a.mtx"}, 2, "K must be a number within the single range, not \"x\""},
        ErrorCase{"ScaleBeyondASingle", {"scale", "1e39", "a.mtx"}, 2,
                  "K must be a number within the single range, not \"1e39\""},
        ErrorCase{"PowerBeyondTheRange", {"power", "-1001", "a.mtx"}, 2,
                  "N must be a whole number from -1000 to 1000, not \"-1001\""},
        ErrorCase{"TraceOfNonSquare", {"trace", "wide.mtx"}, 2, "wide.mtx: the matrix is 2 x 3, not square"},
        ErrorCase{"OutputForARank", {"-o", "out.mtx", "rank", "a.mtx"}, 2,
                  "-o takes a matrix result; rank prints a number"},
        ErrorCase{"SolveOfNonSquare", {"solve", "wide.mtx", "a.mtx"}, 2, "wide.mtx: the matrix is 2 x 3, not square"},
        ErrorCase{"SolveWithOtherRows", {"solve", "a.mtx", "tall.mtx"}, 2, "a.mtx has 2 rows but tall.mtx has 3"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Failures, CalcError,
    testing::Values(
        ErrorCase{"InverseOfASingularMatrix", {"-o", "out.mtx", "inv", "singular.mtx"}, 1,
                  "singular.mtx: the matrix is singular, its inverse cannot be computed"},
        ErrorCase{"InverseOfTheEmptyMatrix", {"inv", "empty.mtx"}, 1,
                  "empty.mtx: the matrix is singular, its inverse cannot be computed"},
        ErrorCase{"Overflow", {"-o", "out.mtx", "add", "huge.mtx", "huge.mtx"}, 1, "Floating point overflow"},
        // Singular (rows 2 and 5 are equal), but its expansion overflows, as
        // det says too.
        ErrorCase{"InverseOfASingularMatrixWhoseExpansionOverflows", {"-o", "out.mtx", "inv", "-"}, 1,
                  "Floating point overflow",
                  "6 6\n2 0 2 -3 -2 -3\n38685626227668133590597632 58028439341502200385896448 -19342813113834066795298816 3 0 0\n0 0 0 0 -3 3\n0 0 0 0 -2 0\n"
                  "38685626227668133590597632 58028439341502200385896448 -19342813113834066795298816 3 0 0\n0 0 1 0 38685626227668133590597632 3\n"},
        ErrorCase{"ScaleOverflow", {"-o", "out.mtx", "scale", "2", "huge.mtx"}, 1, "Floating point overflow"},
        ErrorCase{"NegativePowerOfASingularMatrix", {"power", "-2", "singular.mtx"}, 1,
                  "singular.mtx: the matrix is singular, its inverse cannot be computed"},
        ErrorCase{"SolveOfASingularMatrix", {"-o", "out.mtx", "solve", "singular.mtx", "b.mtx"}, 1,
                  "singular.mtx: the matrix is singular (its rank is 1), the system has no single solution"},
        ErrorCase{"SaveIntoAFolder", {"-o", ".", "show", "a.mtx"}, 1, ".: File access denied"},
        ErrorCase{"SaveIntoAMissingFolder", {"-o", "no/out.mtx", "show", "a.mtx"}, 1, "no/out.mtx: Invalid filename"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(CalcFailure, OverflowInADeterminantIsReported)
{
    const CalcFolder folder;
    // Each element fits a single, whose limit is about 3.4e38, but the determinant does not: 3e38
    // * 3e38 - (-3e38 * 3e38) is 1.8e77. The tool must report this instead of printing an
    // infinity.
    folder.write("big.mtx", "2 2\r\n3e38 -3e38 \r\n3e38 3e38 \r\n");
    const ProcessResult result = folder.run({"det", "big.mtx"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "");
    // No file is named here, whereas under --each the same fault comes with the matrices of its
    // round.
    EXPECT_EQ(result.errors, "orvalen-calc: Floating point overflow\n");
}

// ---------------------------------------------------------------------------
// Results in files

TEST(CalcOutputFile, WritesTheResultFileAndNothingElse)
{
    const CalcFolder folder;
    // The old content shows that a save replaces the file: the check at the end compares all its
    // bytes, so a leftover would be seen.
    folder.write("out.mtx", "old");
    const ProcessResult result = folder.run({"transpose", "-", "-o", "out.mtx"}, "2 2\n1 2\n3 4\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(folder.read("out.mtx"), "2 2\r\n1 3 \r\n2 4 \r\n");
}

// The identity reads no operand, so the target of -o is the only thing that can make these runs
// fail, and out.mtx is there to show whether a failed save does harm.
TEST(CalcOutputFile, AFailedSaveKeepsTheOldFile)
{
    const CalcFolder folder;
    folder.write("out.mtx", "old");
    // The trailing slash asks for a folder of that name, while out.mtx is a file: the tool must
    // refuse the name rather than drop the slash and overwrite the file.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"out.mtx/", "orvalen-calc: out.mtx/: Invalid filename\n"},
    };
    // On Linux /dev/full can be opened for writing, but a write to it fails with ENOSPC, the error
    // of a full disk. Where it is missing or not writable this case is left out and the first one
    // still runs.
    if (access("/dev/full", W_OK) == 0) {
        // Through the link the target has a plain name inside the folder, which is also the name
        // the message must give, not that of the device.
        std::filesystem::create_symlink("/dev/full", folder.path("full.mtx"));
        cases.push_back({"full.mtx", "orvalen-calc: full.mtx: Disk full\n"});
    }
    for (const auto &[target, message] : cases) {
        const ProcessResult result = folder.run({"-o", target, "identity", "3"});
        EXPECT_EQ(result.exitStatus, 1) << target;
        EXPECT_EQ(result.output, "") << target;
        EXPECT_EQ(result.errors, message);
    }
    // Checked once after all the runs, so a failure here does not tell which target did the
    // damage. The results were 3 x 3 identities, so a save that went through, even in part, could
    // not leave these bytes.
    EXPECT_EQ(folder.read("out.mtx"), "old");
}

TEST(CalcOutputFile, AFullStandardOutputIsAFailure)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/full here";
    const CalcFolder folder;
    // Called directly because CalcFolder::run takes no target for the output. The last argument
    // sends standard output to /dev/full, and path(".") is the folder itself.
    const ProcessResult result = runProcess(calcPath, {"identity", "3"}, folder.path("."), "", "/dev/full");
    // A matrix this small fits in an output buffer, so the write may fail only when the buffer is
    // flushed. The status must be settled after that, or a pipeline would take a lost result for a
    // success.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.errors, "orvalen-calc: standard output: cannot write the result\n");
}

// ---------------------------------------------------------------------------
// GNU-style options and the tsv, csv and text forms

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, CalcResult,
    testing::Values(
        ResultCase{"VersionFromTheBuild", {"--version"}, "", "orvalen-calc (Orvalen) " ORVALEN_VERSION "\n"},
        ResultCase{"VersionBeforeAnyCommand", {"--version", "frobnicate"}, "",
                   "orvalen-calc (Orvalen) " ORVALEN_VERSION "\n"},
        ResultCase{"TsvHasTabsAndLineFeedsOnly", {"--to=tsv", "show", "wide.mtx"}, "", "1\t2\t3\n4\t5\t6\n"},
        ResultCase{"CsvOfAnInverse", {"inv", "a.mtx", "--to", "csv"}, "", "-2,1\n1.5,-0.5\n"},
        ResultCase{"CsvOfTheEmptyMatrixIsEmpty", {"--to=csv", "show", "empty.mtx"}, "", ""},
        ResultCase{"TextAlignsTheColumns", {"--to=text", "show", "-"}, "2 3\n0.1 -2 1e20\n-10 0.5 3\n",
                   "0.100000001490116   -2  1.00000002004088E20\n"
                   "              -10  0.5                    3\n"},
        ResultCase{"AbbreviatedLongOption", {"--t=tsv", "identity", "2"}, "", "1\t0\n0\t1\n"},
        ResultCase{"CsvInAPipeline", {"inv", "--from=csv", "-", "--to=csv"}, "1,2\n3,4\n", "-2,1\n1.5,-0.5\n"},
        ResultCase{"CsvFromASpreadsheet", {"--from=csv", "show", "-"}, "\"0.5\", 1e1\r\n-.25,+3.\r\n",
                   "2 2\r\n0.5 10 \r\n-0.25 3 \r\n"},
        ResultCase{"CsvWithoutAFinalLineEnd", {"--from=csv", "det", "-"}, "2,0\n0,4", "8\n"},
        ResultCase{"TsvToMtx", {"--from=tsv", "--to=mtx", "show", "-"}, "1\t2\n 3 \t4\n", "2 2\r\n1 2 \r\n3 4 \r\n"},
        ResultCase{"AnEmptyCsvFileIsTheEmptyMatrix", {"--from=csv", "show", "empty.mtx"}, "", "0 0\r\n"},
        ResultCase{"CsvWithAByteOrderMark", {"--from=csv", "show", "-"}, "\xEF\xBB\xBF" "1,2\r\n", "1 2\r\n1 2 \r\n"},
        ResultCase{"BlankLinesAfterTheBlockAreNoRows", {"--from=tsv", "show", "-"}, "1\t2\n\n\r\n", "1 2\r\n1 2 \r\n"},
        ResultCase{"EmptyLinesAreRowsWithoutColumns", {"--from=tsv", "show", "blanklines.tsv"}, "",
                   "2 0\r\n\r\n\r\n"},
        ResultCase{"BothOperandsInCsv", {"--from=csv", "mul", "-", "-", "--to=csv"}, "0,1\n1,0\n", "1,0\n0,1\n"},
        ResultCase{"DetIgnoresTheOutputForm", {"--to=text", "det", "a.mtx"}, "", "-2\n"},
        ResultCase{"DashAfterTheEndOfOptions", {"--to=tsv", "show", "--", "-"}, "1 1\n7\n", "7\n"}),
    [](const testing::TestParamInfo<ResultCase> &info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Options, CalcError,
    testing::Values(
        ErrorCase{"UnknownShortOption", {"-z", "show", "a.mtx"}, 2, "unknown option -z (see --help)"},
        ErrorCase{"NegativeNumberIsAValue", {"identity", "-3"}, 2, "N must be a whole number from 1 to 10, not \"-3\""},
        ErrorCase{"NegativeNumberAfterTheDoubleDash", {"scale", "--", "-3", "--help"}, 2,
                  "--help: No such file or directory"},
        ErrorCase{"UnknownLongOptionWithValue", {"--fast=yes", "show", "a.mtx"}, 2, "unknown option --fast (see --help)"},
        ErrorCase{"OptionsEndAtTheDoubleDash", {"--", "--help"}, 2, "unknown command --help (see --help)"},
        ErrorCase{"LongOutputWithoutName", {"show", "a.mtx", "--output"}, 2, "--output needs a file name"},
        ErrorCase{"FormatWithoutName", {"show", "a.mtx", "--to"}, 2, "--to needs a format"},
        ErrorCase{"UnknownOutputFormat", {"--to=xls", "show", "a.mtx"}, 2, "--to takes mtx, tsv, csv or text, not \"xls\""},
        ErrorCase{"TextIsNotAnInputFormat", {"--from=text", "show", "a.mtx"}, 2, "--from takes mtx, tsv or csv, not \"text\""},
        ErrorCase{"FormatTwice", {"--to=csv", "--to=tsv", "show", "a.mtx"}, 2, "--to given twice"},
        ErrorCase{"HelpTakesNoValue", {"--help=all"}, 2, "--help takes no value"},
        ErrorCase{"MissingCsvFile", {"--from=csv", "show", "missing.csv"}, 2, "missing.csv: No such file or directory"},
        ErrorCase{"CsvFromAFolder", {"--from=csv", "show", "."}, 2, ".: is a folder"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });
// clang-format on

// A malformed block is refused with the place of the fault.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    MalformedTables, CalcError,
    testing::Values(
        ErrorCase{"NotANumber", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 2, column 2: \"x\" is not a number", "1,2\n3,x\n"},
        ErrorCase{"CommaAsDecimalSeparator", {"--from=tsv", "show", "-"}, 2,
                  "standard input: row 1, column 1: \"0,5\" is not a number", "0,5\n"},
        ErrorCase{"SemicolonsAreNotCommas", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 1, column 1: \"1;2\" is not a number", "1;2\n"},
        ErrorCase{"EmptyValue", {"--from=csv", "show", "-"}, 2, "standard input: row 1, column 2: no value", "1,,3\n"},
        ErrorCase{"TrailingSeparator", {"--from=tsv", "show", "-"}, 2, "standard input: row 1, column 3: no value",
                  "1\t2\t\n"},
        ErrorCase{"ShortRow", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 2, column 2: the row ends, but row 1 has 2 values", "1,2\n3\n"},
        ErrorCase{"LongRow", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 2, column 2: row 1 has only 1 value", "1\n2,3\n"},
        ErrorCase{"BlankLineInTheBlock", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 2, column 1: the row ends, but row 1 has 1 value", "1\n\n2\n"},
        ErrorCase{"ElevenColumns", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 1, column 11: more than 10 columns", "1,2,3,4,5,6,7,8,9,10,11\n"},
        ErrorCase{"ElevenRows", {"--from=tsv", "show", "-"}, 2, "standard input: row 11: more than 10 rows",
                  "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n"},
        ErrorCase{"BeyondTheSingleRange", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 1, column 2: \"1e39\" is beyond the single-precision range", "0,1e39\n"},
        ErrorCase{"BeyondTheExtendedRange", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 1, column 1: \"1e5000\" is beyond the single-precision range", "1e5000\n"},
        ErrorCase{"ControlBytesAreNotEchoed", {"--from=csv", "show", "-"}, 2,
                  "standard input: row 1, column 1: the value is not a number", std::string("\x1b[2J", 4) + "\n"},
        ErrorCase{"NamedFile", {"--from=csv", "-o", "out.mtx", "show", "a.mtx"}, 2,
                  "a.mtx: row 1, column 1: \"2 2\" is not a number"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });
// clang-format on

// Every spelling of the output option writes the chosen form to the file.
TEST(CalcOutputFile, TakesEverySpellingOfTheOption)
{
    // For the short and the long option alike, the name may be a word of its own or joined on:
    // -oout.csv has nothing in between, while --output=out.csv has the equals sign.
    const std::vector<std::vector<std::string>> spellings
        = {{"-o", "out.csv"}, {"-oout.csv"}, {"--output=out.csv"}, {"--output", "out.csv"}};
    for (const auto &spelling : spellings) {
        // A new folder for each spelling, or the out.csv of the one before could pass for a result
        // that this run never wrote.
        const CalcFolder folder;
        std::vector<std::string> arguments = {"--to=csv", "transpose", "a.mtx"};
        // Putting the spelling first gives, for example, -o out.csv --to=csv transpose a.mtx. If
        // the option failed to take its name, out.csv would be left standing where the command
        // belongs.
        arguments.insert(arguments.begin(), spelling.begin(), spelling.end());
        const ProcessResult result = folder.run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.errors;
        EXPECT_EQ(result.output, "");
        // The rows of a.mtx are 1 2 and 3 4, so its transpose has the rows 1,3 and 2,4. The
        // spelling is printed on a failure because all four share this line.
        EXPECT_EQ(folder.read("out.csv"), "1,3\n2,4\n") << testing::PrintToString(spelling);
    }
}

// Each form written by the tool reads back as the same bytes of the matrix
// file, 15 significant digits being more than a single needs.
TEST(CalcRoundTrip, EveryFormComesBackAsTheSameMatrix)
{
    const CalcFolder folder;
    // The values sit where a lossy form would show. -1e-45 rounds to the negative single closest
    // to zero, 3.40282346638529E38 is the largest single, 1.17549435082229E-38 the smallest normal
    // one, and 16777216 is 2 to the 24th power.
    folder.write("odd.mtx",
                 "3 3\r\n0.1 -1e-45 3.40282346638529E38 \r\n"
                 "1.17549435082229E-38 -0.333333343267441 16777216 \r\n"
                 "1e-7 -2.5 7 \r\n");
    // The yardstick is the tool's own rendering, not the text written above: the 0.1 there comes
    // back as 0.100000001490116, so the file's bytes would not match even after a perfect round
    // trip.
    const std::string original = folder.run({"show", "odd.mtx"}).output;
    // A std::string rather than a pointer to the literal, so that "--to=" + format joins the two.
    // The text form is absent because --from refuses it.
    for (const std::string format : {"tsv", "csv", "mtx"}) {
        const ProcessResult written = folder.run({"--to=" + format, "show", "odd.mtx"});
        ASSERT_EQ(written.exitStatus, 0) << written.errors;
        const ProcessResult read = folder.run({"--from=" + format, "show", "-"}, written.output);
        EXPECT_EQ(read.exitStatus, 0) << read.errors;
        // show without --to writes a matrix file, so what was read from each form is compared in
        // one notation, and a value that changed its single on the way shows up in its digits.
        EXPECT_EQ(read.output, original) << format;
    }
}

// ---------------------------------------------------------------------------
// Batches: --each gives a result for every matrix of its inputs in turn

namespace {

// Matrices of several sizes and awkward values, all regular; the firsts and
// the seconds pair up by size for add, sub and mul.
const std::vector<std::string> firstMatrices = {
    "2 2\r\n1 2 \r\n3 4 \r\n",
    "3 3\r\n0.1 -1e-45 3 \r\n2 -0.333333343267441 16777216 \r\n1e-7 -2.5 7 \r\n",
    "1 1\r\n-3e10 \r\n",
};
// Must keep as many entries as firstMatrices, since the batch test indexes both lists with one
// counter. The matrices must be regular here too, because solve takes its coefficients from this
// list. Values in both lists must also stay within the single range under every command: power 3
// turns -3e10 into -2.7e31, which still fits.
const std::vector<std::string> secondMatrices = {
    "2 2\r\n0.5 -1 \r\n10 0 \r\n",
    "3 3\r\n1 0 0 \r\n0 2 0 \r\n1 1 4 \r\n",
    "1 1\r\n1e-10 \r\n",
};

// Writes each matrix to a file of its own, in the form, and all of them to
// one batch file; returns the single files' names.
std::vector<std::string> writeBatch(const CalcFolder &folder, const std::vector<std::string> &matrices,
                                    const std::string &stem, const std::string &format)
{
    std::vector<std::string> names;
    std::string batch;
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        // The tool itself does the conversion: the matrix goes into source.mtx, written anew in
        // each round, and show gives it in the wanted form. For mtx this also puts the numbers
        // into the tool's own notation.
        folder.write("source.mtx", matrices[i]);
        const std::string text = folder.run({"--to=" + format, "show", "source.mtx"}).output;
        // With the stem first and the format csv, the single files are first0.csv, first1.csv and
        // first2.csv and the batch is first.csv, so no name is used twice.
        names.push_back(stem + std::to_string(i) + "." + format);
        folder.write(names.back(), text);
        // Blocks of tsv and csv need a blank line between them, as nothing else tells where one
        // ends. A matrix file starts with its size, so the next can follow directly. The first
        // block has no blank line before it, and the last none after it.
        batch += (i > 0 && format != "mtx" ? "\n" : "") + text;
    }
    folder.write(stem + "." + format, batch);
    return names;
}

// The parameter is one command line in words, in which FIRST and SECOND mark the places of
// operands. One entry costs 66 runs of the tool: 18 to convert the matrices, then three single
// runs and one batch for each of 12 pairs of input and output form.
class CalcBatch : public testing::TestWithParam<std::vector<std::string>> {};

} // namespace

// A batch gives byte for byte what one process per matrix gives, in every
// form; only the blank line between the blocks of tsv, csv and text is its
// own.
TEST_P(CalcBatch, GivesWhatOneProcessPerMatrixGives)
{
    const std::vector<std::string> &command = GetParam();
    // These commands print one line per matrix with no blank line between, whatever --to says.
    // Another command that prints a number must be added here, or the expected text gains blank
    // lines the tool does not write.
    const bool printsNumbers = command[0] == "det" || command[0] == "trace" || command[0] == "rank";
    const CalcFolder folder;
    for (const std::string from : {"mtx", "tsv", "csv"}) {
        const auto firsts = writeBatch(folder, firstMatrices, "first", from);
        const auto seconds = writeBatch(folder, secondMatrices, "second", from);
        // The command with its operands: FIRST and SECOND stand for files.
        const auto commandLine = [&](const std::string &first, const std::string &second) {
            std::vector<std::string> arguments = {"--from=" + from};
            // A command without SECOND leaves that argument unused: det FIRST becomes --from=csv
            // det first0.csv. Words are compared whole, so a number such as -2.5 passes through as
            // it is.
            for (const std::string &word : command)
                arguments.push_back(word == "FIRST" ? first : word == "SECOND" ? second : word);
            return arguments;
        };
        for (const std::string to : {"mtx", "tsv", "csv", "text"}) {
            std::string expected;
            for (std::size_t i = 0; i < firsts.size(); ++i) {
                std::vector<std::string> arguments = commandLine(firsts[i], seconds[i]);
                arguments.push_back("--to=" + to);
                const ProcessResult single = folder.run(arguments);
                // The output of a single run becomes part of the expected text, so the test ends
                // at the first failure instead of comparing the batch with an incomplete answer.
                ASSERT_EQ(single.exitStatus, 0) << single.errors;
                // Joins the single results into the batch's answer: for show in csv that is 1,2
                // and 3,4, a blank line, then the rows of the second matrix. In mtx, and for
                // numbers, nothing is put between.
                expected += (i > 0 && to != "mtx" && !printsNumbers ? "\n" : "") + single.output;
            }
            // The seconds come on standard input.
            std::vector<std::string> arguments = commandLine("first." + from, "-");
            arguments.insert(arguments.end(), {"--to=" + to, "--each"});
            // A command without "-" is handed this input all the same and must not be disturbed by
            // it. If writeBatch left no such file, value() throws, which fails the test instead of
            // passing on an empty batch.
            const ProcessResult batch = folder.run(arguments, folder.read("second." + from).value());
            EXPECT_EQ(batch.exitStatus, 0) << batch.errors;
            EXPECT_EQ(batch.output, expected) << from << " to " << to;
            EXPECT_EQ(batch.errors, "");
        }
    }
}

using Words = std::vector<std::string>;
// The command's word names the test, so a command can stand here only once. solve has SECOND
// before FIRST: in the batch its coefficients arrive on standard input and the right-hand sides
// come from the file.
INSTANTIATE_TEST_SUITE_P(Commands, CalcBatch,
                         testing::Values(Words{"show", "FIRST"}, Words{"det", "FIRST"}, Words{"inv", "FIRST"},
                                         Words{"transpose", "FIRST"}, Words{"add", "FIRST", "SECOND"},
                                         Words{"sub", "FIRST", "SECOND"}, Words{"mul", "FIRST", "SECOND"},
                                         Words{"scale", "-2.5", "FIRST"}, Words{"power", "3", "FIRST"},
                                         Words{"trace", "FIRST"}, Words{"adj", "FIRST"}, Words{"rank", "SECOND"},
                                         Words{"rref", "FIRST"}, Words{"solve", "SECOND", "FIRST"}),
                         [](const testing::TestParamInfo<Words> &info) { return info.param[0]; });

// Unlike in ErrorCase, results and errors may be expected together: a batch still prints what it
// finished before a fault.
struct BatchCase {
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    // With --keep-going this is the worst status met: a singular matrix alone gives 1, but with
    // one of the wrong shape after it, which counts as 2, the run ends with 2.
    int exitStatus;
    std::string output; // the results before the fault
    std::string errors; // its lines without the program's name
};

void PrintTo(const BatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class CalcBatchRun : public testing::TestWithParam<BatchCase> {};

TEST_P(CalcBatchRun, KeepsTheResultsBeforeAFaultAndSaysWhere)
{
    const BatchCase &c = GetParam();
    const CalcFolder folder;
    const ProcessResult result = folder.run(c.arguments, c.input);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.output, c.output);
    std::string errors;
    // Splits the expected errors at each LF and gives every line the program's name. For "a\nb"
    // the first round takes 0 to 1 and the second starts at 2. An empty text gives no rounds, so
    // standard error must then be empty.
    for (std::size_t start = 0; start < c.errors.size();) {
        // The last line has no LF, so find returns npos there, and the minimum turns that into the
        // end of the text. The start then moves one past it, which ends the loop.
        const std::size_t end = std::min(c.errors.find('\n', start), c.errors.size());
        errors += "orvalen-calc: " + c.errors.substr(start, end - start) + "\n";
        start = end + 1;
    }
    EXPECT_EQ(result.errors, errors);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Batches, CalcBatchRun,
    testing::Values(
        BatchCase{"AValueThatIsNoNumber", {"--each", "det", "-"}, "2 2\n1 2\n3 4\n2 2\n1 2\n3 x\n", 2, "-2\n",
                  "standard input, matrix 2: line 6: 'x' is not a number"},
        BatchCase{"AMalformedBlockNamesItsFirstLine", {"--each", "--from=csv", "det", "-"}, "1,2\n3,4\n\n \r\n5,x\n", 2,
                  "-2\n", "standard input, matrix 2 (line 5): row 1, column 2: \"x\" is not a number"},
        BatchCase{"AWrongShape", {"--each", "inv", "-"}, "1 1\n2\n2 3\n1 2 3\n4 5 6\n", 2, "1 1\r\n0.5 \r\n",
                  "standard input, matrix 2 (line 3): the matrix is 2 x 3, not square"},
        BatchCase{"ASingularMatrix", {"--each", "inv", "-"}, "1 1\n2\n\n1 1\n0\n", 1, "1 1\r\n0.5 \r\n",
                  "standard input, matrix 2 (line 4): the matrix is singular, its inverse cannot be computed"},
        BatchCase{"AnOverflowNamesTheMatricesOfItsRound", {"--each", "add", "huge.mtx", "-"}, "1 1\n3e38\n", 1, "",
                  "huge.mtx, matrix 1 (line 1) and standard input, matrix 1 (line 1): Floating point overflow"},
        BatchCase{"InputsOfDifferentLengths", {"--each", "add", "-", "a.mtx"}, "2 2\n0 0\n0 0\n2 2\n1 1\n1 1\n", 2,
                  "2 2\r\n1 2 \r\n3 4 \r\n", "a.mtx ends after 1 matrix but standard input holds more"},
        BatchCase{"AnEmptyBatchGivesNothing", {"--each", "det", "-"}, " \r\n", 0, "", ""},
        BatchCase{"ACommandWithoutInputsRunsOnce", {"--each", "identity", "1"}, "", 0, "1 1\r\n1 \r\n", ""},
        BatchCase{"StandardInputServesBothOperandsOfARound", {"--each", "add", "-", "-"}, "1 1\n1\n1 1\n2\n", 0,
                  "1 1\r\n2 \r\n1 1\r\n4 \r\n", ""},
        BatchCase{"BlocksOfTheOtherFormsAreApartByABlankLine", {"--each", "--to=csv", "show", "-"},
                  "1 2\n1 2\n1 1\n3\n", 0, "1,2\n\n3\n", ""},
        BatchCase{"EachTakesNoValue", {"--each=yes", "det", "a.mtx"}, "", 2, "", "--each takes no value"},
        // --keep-going reports a matrix that gives no result and goes on.
        BatchCase{"KeepGoingReportsEveryFaultWithTheWorstStatus", {"--each", "--keep-going", "inv", "-"},
                  "1 1\n0\n2 3\n1 2 3\n4 5 6\n1 1\n4\n", 2, "1 1\r\n0.25 \r\n",
                  "standard input, matrix 1 (line 1): the matrix is singular, its inverse cannot be computed\n"
                  "standard input, matrix 2 (line 3): the matrix is 2 x 3, not square"},
        BatchCase{"KeepGoingPastAnOverflow", {"--each", "--keep-going", "det", "-"},
                  "2 2\n3e38 -3e38\n3e38 3e38\n1 1\n4\n", 1, "4\n",
                  "standard input, matrix 1 (line 1): Floating point overflow"},
        BatchCase{"KeepGoingPairsTheNextMatricesAfterABadBlock",
                  {"--each", "--keep-going", "--from=csv", "--to=csv", "add", "-", "three.csv"},
                  "1,2\n3,4\n\n5,x\n\n7\n", 2, "2,3\n4,5\n\n10\n",
                  "standard input, matrix 2 (line 4): row 1, column 2: \"x\" is not a number"},
        BatchCase{"KeepGoingStopsWhereAMatrixFileGoesWrong", {"--each", "--keep-going", "det", "-"},
                  "1 1\n1\n1 1\nx\n1 1\n3\n", 2, "1\n", "standard input, matrix 2: line 4: 'x' is not a number"},
        BatchCase{"KeepGoingGoesWithEach", {"--keep-going", "det", "a.mtx"}, "", 2, "",
                  "--keep-going goes with --each"}),
    [](const testing::TestParamInfo<BatchCase> &info) { return std::string(info.param.name); });
// clang-format on

// A result file is saved once, with every result, or with those before a
// fault.
TEST(CalcBatchOutputFile, HoldsTheResultsBeforeAFault)
{
    const CalcFolder folder;
    // Three matrices of one element each: 2, 4 and 0. The first two have the inverses 0.5 and 0.25
    // and the last has none, so inv fails at the third while show takes them all.
    const std::string twoAndZero = "1 1\n2\n1 1\n4\n1 1\n0\n";
    ProcessResult result = folder.run({"--each", "-o", "out.mtx", "inv", "-"}, twoAndZero);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "");
    // A fault does not prevent the save here: without --each a failed command leaves no file, but
    // in a batch the two finished inverses are kept although the status is 1.
    EXPECT_EQ(folder.read("out.mtx"), "1 1\r\n0.5 \r\n1 1\r\n0.25 \r\n");
    // The same file again, and the check below wants only the new bytes, so this save must replace
    // the earlier batch, not add to it. --to alone decides the form: out.mtx ends up holding
    // tab-separated text.
    result = folder.run({"--each", "-o", "out.mtx", "--to=tsv", "show", "-"}, twoAndZero);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(folder.read("out.mtx"), "2\n\n4\n\n0\n");
}
