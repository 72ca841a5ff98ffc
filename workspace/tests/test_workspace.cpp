// The calculator's commands and their availability, driven without a window
// through a view that records what the workspace asks of it.

#include "commandavailability.h"
#include "floaterrors.h"
#include "matrixbits.h"
#include "matrixfile.h"
#include "matrixof.h"
#include "pasteplan.h"
#include "tempfolder.h"
#include "workspace.h"
#include "workspaceview.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

namespace orvalen {
namespace {

// Stands in for the window. The workspace calls it as it would call the real view, and each kind
// of call is appended to its own list, so a test can compare which calls came and in what order
// within that kind. The two optional members work the other way: they supply what the user would
// have typed or chosen.
class RecordingView : public WorkspaceView {
public:
    // Set after construction, because Workspace takes the view in its constructor and so must be
    // created second. It has to be set before a commit of A with typed cells, since commitPanel
    // then goes through it.
    Workspace *workspace = nullptr;
    std::vector<Panel> refreshed;
    std::vector<Operand> committed;
    std::vector<Panel> determinantsShown;
    std::vector<std::string> messages;
    // What the user has typed into grid A and not yet committed.
    std::optional<CellTexts> typedA;
    // The file name the next dialog answers with; nothing means cancelled.
    std::optional<std::string> nextFile;
    // Counts open and save dialogs together, including those that were cancelled.
    int dialogsRun = 0;

    void refreshPanel(Panel panel) override { refreshed.push_back(panel); }
    void commitPanel(Operand which) override
    {
        // The request is recorded whether or not anything was typed. Only A can have typed cells
        // here. They stay in typedA after the commit, so a later commit of A delivers them again
        // unless the test resets or replaces them.
        committed.push_back(which);
        if (which == Operand::A && typedA)
            workspace->commit(Operand::A, *typedA);
    }
    void showDeterminant(Panel panel) override { determinantsShown.push_back(panel); }
    void showMessage(const UserText &text) override { messages.push_back(sourceWords(text)); }
    std::optional<std::string> chooseFileToOpen() override { return choose(); }
    std::optional<std::string> chooseFileToSave() override { return choose(); }

private:
    std::optional<std::string> choose()
    {
        ++dialogsRun;
        return nextFile;
    }
};

class WorkspaceTest : public ::testing::Test {
protected:
    // The workspace is started as the application would start it, and the refreshes this causes
    // are dropped. A test thus sees only the calls that its own commands lead to.
    WorkspaceTest() : work(view)
    {
        view.workspace = &work;
        work.start();
        view.refreshed.clear();
    }

    // The result matrix is left as it is, which the tests of surviving results rely on. The
    // assignments go into the history, so a test that counts steps calls clearHistory after this.
    void setUpOperands(const TMatrix &a, const TMatrix &b)
    {
        work.assign(Panel::A, a);
        work.assign(Panel::B, b);
        view.refreshed.clear();
    }

    // Must stay above work: members are constructed in the order they are declared, and work takes
    // a reference to view.
    RecordingView view;
    Workspace work;
};

// The sizes of A, B and C and the commands that must then be available. A size of 0 x 0 for C
// stands for the empty result the workspace starts with.
struct Shapes {
    const char *name;
    int aRows, aCols, bRows, bCols, cRows, cCols;
    CommandAvailability expected;
};

void PrintTo(const Shapes &shapes, std::ostream *out)
{
    *out << shapes.name;
}

class AvailabilityTest : public ::testing::TestWithParam<Shapes> {};

// The matrices hold only zeros, so nothing but their sizes can decide. Solve is expected for a 3 x
// 3 A although a zero matrix is singular, which shows that singularity is left to the command. The
// result can be copied with 3 rows and no columns, but not with 2 columns and no rows.
TEST_P(AvailabilityTest, FollowsTheShapes)
{
    const Shapes &s = GetParam();
    EXPECT_EQ(commandAvailability(CreateMatrix(s.aRows, s.aCols), CreateMatrix(s.bRows, s.bCols),
                                  CreateMatrix(s.cRows, s.cCols)),
              s.expected);
}

// Fields: addSubtract, multiply, squareA, squareB, copyResult, solve.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Shapes, AvailabilityTest,
    ::testing::Values(
        Shapes{"StartEverythingButCopyResult", 3, 3, 3, 3, 0, 0, {true, true, true, true, false, true}},
        Shapes{"TwoByThreeTimesThreeByTwo", 2, 3, 3, 2, 0, 0, {false, true, false, false, false, false}},
        Shapes{"SameNonSquareSizes", 2, 3, 2, 3, 2, 3, {true, false, false, false, true, false}},
        Shapes{"SquaresOfDifferentOrder", 2, 2, 4, 4, 1, 1, {false, false, true, true, true, false}},
        Shapes{"ResultWithRowsButNoColumns", 1, 4, 4, 1, 3, 0, {false, true, false, false, true, false}},
        Shapes{"ResultWithColumnsButNoRows", 3, 3, 3, 3, 0, 2, {true, true, true, true, false, true}},
        Shapes{"EmptyOperandsFromFiles", 0, 0, 0, 0, 0, 0, {true, true, true, true, false, true}},
        Shapes{"SolveWithWiderRightHandSide", 2, 2, 2, 5, 0, 0, {false, true, true, false, false, true}},
        Shapes{"SolveNeedsBWithARows", 3, 3, 2, 3, 0, 0, {false, false, true, false, false, false}}),
    [](const ::testing::TestParamInfo<Shapes> &info) { return std::string(info.param.name); });
// clang-format on

TEST(WorkspaceStart, TwoZeroThreeByThreeOperandsAnEmptyResultAndNoHistory)
{
    // Built by hand and not with the fixture, because the fixture has already started its
    // workspace and thrown away the refreshes that are checked here.
    RecordingView view;
    Workspace work(view);
    view.workspace = &work;
    work.start();
    EXPECT_EQ(work.matrix(Panel::A), CreateMatrix(3, 3));
    EXPECT_EQ(work.matrix(Panel::B), CreateMatrix(3, 3));
    EXPECT_EQ(work.matrix(Panel::C), CreateMatrix(0, 0));
    EXPECT_EQ(view.refreshed, (std::vector<Panel>{Panel::A, Panel::B, Panel::C}));
    EXPECT_FALSE(work.canUndo());
    EXPECT_EQ(work.availability(), (CommandAvailability{true, true, true, true, false, true}));
}

TEST_F(WorkspaceTest, ProductOfTwoByThreeAndThreeByTwoIsTwoByTwo)
{
    setUpOperands(matrixOf({{1, 2, 3}, {4, 5, 6}}), matrixOf({{1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(work.availability(), (CommandAvailability{false, true, false, false, false, false}));
    // Row by column: 1*1 + 2*0 + 3*1 = 4 and 1*0 + 2*1 + 3*1 = 5 for the first row, then 10 and 11
    // for the second. Only C is redrawn, as the operands have not changed.
    work.multiply();
    EXPECT_EQ(work.matrix(Panel::C), matrixOf({{4, 5}, {10, 11}}));
    EXPECT_EQ(view.refreshed, std::vector<Panel>{Panel::C});
    EXPECT_TRUE(work.availability().copyResult);
}

TEST_F(WorkspaceTest, SumAndDifferenceGoToTheResult)
{
    setUpOperands(matrixOf({{1, 2}, {3, 4}}), matrixOf({{0.5f, 1}, {1, -4}}));
    work.add();
    EXPECT_EQ(work.matrix(Panel::C), matrixOf({{1.5f, 3}, {4, 0}}));
    // Overwrites the sum. The last element is 4 - (-4) = 8, so the difference is taken from the
    // operands and not from the earlier result.
    work.subtract();
    EXPECT_EQ(work.matrix(Panel::C), matrixOf({{0.5f, 1}, {2, 8}}));
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1, 2}, {3, 4}}));
}

TEST_F(WorkspaceTest, OverflowLeavesTheResultAsItWas)
{
    setUpOperands(matrixOf({{1, 2}, {3, 4}}), matrixOf({{1, 0}, {0, 1}}));
    work.multiply();
    const TMatrix before = work.matrix(Panel::C);
    // Both commands leave the range of a single, whose largest value is about 3.4e38: the sum
    // already needs 3e38 + 3e38 = 6e38. The helper also clears the refresh list, so an empty list
    // at the end shows that neither failure redrew anything.
    setUpOperands(matrixOf({{3e38f, 3e38f}, {1, 1}}), matrixOf({{3e38f, 1}, {3e38f, 1}}));
    EXPECT_THROW(work.multiply(), FloatOverflowError);
    EXPECT_THROW(work.add(), FloatOverflowError);
    EXPECT_EQ(work.matrix(Panel::C), before);
    EXPECT_TRUE(view.refreshed.empty());
}

TEST_F(WorkspaceTest, InverseOfSingularOperandOnlyShowsItsMessage)
{
    setUpOperands(matrixOf({{1, 2}, {2, 4}}), matrixOf({{0}}));
    work.multiply(); // a 2 x 1 result that must survive
    const TMatrix before = work.matrix(Panel::C);
    view.refreshed.clear();

    // A singular operand is an expected outcome and is reported through showMessage, so the calls
    // return normally. That differs from an overflow, which leaves the command as an exception.
    work.inverse(Operand::A);
    work.inverse(Operand::B);
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{"Матрица A вырожденная, обратную вычислить невозможно",
                                        "Матрица B вырожденная, обратную вычислить невозможно"}));
    EXPECT_EQ(work.matrix(Panel::C), before);
    EXPECT_TRUE(view.refreshed.empty());
}

TEST_F(WorkspaceTest, InverseOfRegularOperandGoesToTheResult)
{
    setUpOperands(matrixOf({{1}}), matrixOf({{4, 7}, {2, 6}}));
    // The determinant of B is 4*6 - 7*2 = 10, so the inverse is a tenth of [[6, -7], [-2, 4]]. A
    // is a 1 x 1 matrix here, which would give another size if the wrong operand were inverted.
    work.inverse(Operand::B);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(work.matrix(Panel::C), matrixOf({{0.6f, -0.7f}, {-0.2f, 0.4f}}));
    EXPECT_EQ(view.refreshed, std::vector<Panel>{Panel::C});
}

// The commands beyond the buttons, on A = [[4, 7], [2, 6]] and B = [[1], [2]].
struct ResultCommand {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The operand
    // and the extra arguments are written inside each of them.
    void (*run)(Workspace &);
    // What C must hold afterwards, bit for bit. For the square the first row is 4*4 + 7*2 = 30 and
    // 4*7 + 7*6 = 70. For Solve it is the inverse times B: 0.6*1 - 0.7*2 = -0.8 and -0.2*1 + 0.4*2
    // = 0.6.
    TMatrix expected;
};

void PrintTo(const ResultCommand &command, std::ostream *out)
{
    *out << command.name;
}

class ResultCommandTest : public WorkspaceTest, public ::testing::WithParamInterface<ResultCommand> {};

TEST_P(ResultCommandTest, TakesTheTypedCellsAndPutsItsResultIntoCAsOneStep)
{
    // A is stored as zeros and its real numbers exist only as typed cells. The expected result can
    // therefore come about only if the command commits A before it calculates.
    setUpOperands(CreateMatrix(2, 2), matrixOf({{1}, {2}}));
    // Removes the steps of the set-up. Only then does a single undo followed by canUndo() being
    // false prove that the commit and the result were recorded as one step.
    work.clearHistory();
    view.typedA = CellTexts{{"4", "7"}, {"2", "6"}};
    GetParam().run(work);
    // Compared by bits because scaling by -0.0f must give negative zeros, which the == of floats
    // cannot tell from positive ones.
    EXPECT_TRUE(sameBits(work.matrix(Panel::C), GetParam().expected));
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{4, 7}, {2, 6}}));
    // With the typed cells gone, the state of A checked below can come only from the history.
    view.typedA.reset();
    work.undo();
    EXPECT_EQ(work.matrix(Panel::C), CreateMatrix(0, 0));
    EXPECT_EQ(work.matrix(Panel::A), CreateMatrix(2, 2));
    EXPECT_FALSE(work.canUndo());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, ResultCommandTest,
    ::testing::Values(
        ResultCommand{"ScaleByMinusZero", [](Workspace &w) { w.scale(Operand::A, -0.0f); },
                      matrixOf({{-0.0f, -0.0f}, {-0.0f, -0.0f}})},
        ResultCommand{"PowerTwo", [](Workspace &w) { w.power(Operand::A, 2); }, matrixOf({{30, 70}, {20, 50}})},
        ResultCommand{"PowerMinusOne", [](Workspace &w) { w.power(Operand::A, -1); },
                      matrixOf({{0.6f, -0.7f}, {-0.2f, 0.4f}})},
        ResultCommand{"TraceIsOneByOne", [](Workspace &w) { w.trace(Operand::A); }, matrixOf({{10}})},
        ResultCommand{"RankIsOneByOne", [](Workspace &w) { w.rank(Operand::A); }, matrixOf({{2}})},
        ResultCommand{"EchelonForm", [](Workspace &w) { w.echelonForm(Operand::A); }, matrixOf({{1, 0}, {0, 1}})},
        ResultCommand{"Adjugate", [](Workspace &w) { w.adjugate(Operand::A); }, matrixOf({{6, -7}, {-2, 4}})},
        ResultCommand{"Solve", [](Workspace &w) { w.solve(); }, matrixOf({{-0.8f}, {0.6f}})}),
    [](const ::testing::TestParamInfo<ResultCommand> &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(WorkspaceTest, SingularOperandsOnlyShowTheirMessages)
{
    setUpOperands(matrixOf({{1, 2}, {2, 4}}), matrixOf({{1}, {2}}));
    work.rank(Operand::B); // a result that must survive
    const TMatrix before = work.matrix(Panel::C);
    view.refreshed.clear();
    // A negative power needs the inverse, so it fails with the message of the inverse command.
    // Solve has a message of its own that also gives the rank, which is 1 because the second row
    // of A is twice the first.
    work.power(Operand::A, -3);
    work.solve();
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{"Матрица A вырожденная, обратную вычислить невозможно",
                                        "Матрица A вырожденная (ранг 1), систему A·X = B решить невозможно"}));
    EXPECT_EQ(work.matrix(Panel::C), before);
    EXPECT_TRUE(view.refreshed.empty());
}

TEST(NumbersOfTheDialogs, AreReadAsAGridCellReadsThem)
{
    // A scalar must be a number in the user's separator that fits a single. "1e39" is a number but
    // too large, and an empty text gives nothing, whereas an empty cell in a paste counts as 0.
    EXPECT_EQ(scalarOfText("2,5", ","), 2.5f);
    EXPECT_EQ(scalarOfText(" -1e3 ", "."), -1000.0f);
    EXPECT_EQ(scalarOfText("2.5", ","), std::nullopt);
    EXPECT_EQ(scalarOfText("1e39", "."), std::nullopt);
    EXPECT_EQ(scalarOfText("", "."), std::nullopt);
    // For a power the value decides and not the way it is written: "2,0" and "1e3" are whole
    // numbers and pass. -1000 and 1000 are still accepted, while 1001 and 2.5 are not.
    EXPECT_EQ(powerOfText("-1000", "."), -1000);
    EXPECT_EQ(powerOfText("2,0", ","), 2);
    EXPECT_EQ(powerOfText("1e3", "."), 1000);
    EXPECT_EQ(powerOfText("1001", "."), std::nullopt);
    EXPECT_EQ(powerOfText("2.5", "."), std::nullopt);
    EXPECT_EQ(powerOfText("two", "."), std::nullopt);
}

TEST_F(WorkspaceTest, DeterminantTextIsWrittenOnlyByItsCommand)
{
    setUpOperands(matrixOf({{1, 2}, {3, 4}}), matrixOf({{0.5f}}));
    work.determinant(Panel::A);
    EXPECT_EQ(work.determinantText(Panel::A), "-2");
    // Changing the matrix leaves its determinant text alone. The -2 from 1*4 - 2*3 stays on show
    // until the command runs again, and the view gets no new call for it.
    work.zero(Operand::A);
    EXPECT_EQ(work.determinantText(Panel::A), "-2");

    work.setDecimalSeparator(",");
    // The separator is applied when the text is made, so it has to be set before this call to give
    // "0,5".
    work.determinant(Panel::B);
    EXPECT_EQ(work.determinantText(Panel::B), "0,5");
    EXPECT_EQ(work.determinantText(Panel::C), "");
    EXPECT_EQ(view.determinantsShown, (std::vector<Panel>{Panel::A, Panel::B}));
}

TEST_F(WorkspaceTest, DeterminantOfNonSquareResultIsZero)
{
    setUpOperands(matrixOf({{1, 2, 3}, {4, 5, 6}}), matrixOf({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}));
    work.multiply();
    // The result is 2 x 4, since a 2 x 3 matrix was multiplied by a 3 x 4 one. The command does
    // not refuse this shape but writes "0".
    work.determinant(Panel::C);
    EXPECT_EQ(work.determinantText(Panel::C), "0");
}

TEST_F(WorkspaceTest, SwapExchangesShapesAndValues)
{
    const TMatrix a = matrixOf({{1, 2, 3}, {4, 5, 6}});
    const TMatrix b = matrixOf({{7, 8}, {9, 10}, {11, 12}});
    setUpOperands(a, b);
    work.swap();
    EXPECT_EQ(work.matrix(Panel::A), b);
    EXPECT_EQ(work.matrix(Panel::B), a);
    EXPECT_EQ(view.refreshed, (std::vector<Panel>{Panel::A, Panel::B}));
}

TEST_F(WorkspaceTest, ShrinkingKeepsValuesThatCopiesCarryAndZeroClears)
{
    TMatrix a = CreateMatrix(5, 5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            a.Data(r, c) = static_cast<float>(10 * r + c);
    // Each element tells its position, for example 23 in row 2, column 3, so a value that ends up
    // in the wrong place shows in the comparison.
    setUpOperands(a, CreateMatrix(3, 3));

    work.resize(Operand::A, 3, 2);
    EXPECT_EQ(work.matrix(Panel::A).Rows, 3);
    EXPECT_EQ(work.matrix(Panel::A).Cols, 2);
    work.copyAtoB(); // moves the whole store, hidden elements included
    // Growing B again uncovers the elements that the 3 x 2 size had hidden in A. A shrunk matrix
    // keeps its whole store, and a copy takes all of it along.
    work.resize(Operand::B, 5, 5);
    EXPECT_EQ(work.matrix(Panel::B), a);

    // Zero has to clear the hidden elements too. If it cleared only the 3 x 2 part in use, the old
    // values would reappear at the next resize.
    work.zero(Operand::A);
    work.resize(Operand::A, 5, 5);
    EXPECT_EQ(work.matrix(Panel::A), CreateMatrix(5, 5));
    EXPECT_EQ(view.refreshed, (std::vector<Panel>{Panel::A, Panel::B, Panel::B, Panel::A, Panel::A}));
}

TEST_F(WorkspaceTest, ResizeNeverStoresDimensionsOutsideTheStore)
{
    // Each dimension is brought into 0 to 10 on its own, so 11 becomes 10 and -1 becomes 0 without
    // an error.
    work.resize(Operand::A, 11, -1);
    EXPECT_EQ(work.matrix(Panel::A).Rows, 10);
    EXPECT_EQ(work.matrix(Panel::A).Cols, 0);
}

// One rule for every grid, the result's included: a grid shows five rows and
// columns whole, so only a larger matrix scrolls.
TEST(GridScrollBars, OnlyBeyondFiveRowsOrColumns)
{
    // One dimension above five is enough, even if the other is 0, as the 6 x 0 case shows.
    for (auto [rows, cols, expected] : {std::tuple{0, 0, false}, std::tuple{5, 5, false}, std::tuple{6, 3, true},
                                        std::tuple{3, 6, true}, std::tuple{1, 10, true}, std::tuple{6, 0, true}})
        EXPECT_EQ(gridHasScrollBars(CreateMatrix(rows, cols)), expected) << rows << " x " << cols;
}

TEST_F(WorkspaceTest, IdentityTransposeAndCopiesOfTheResult)
{
    setUpOperands(matrixOf({{1, 2}, {3, 4}}), CreateMatrix(4, 4));
    view.typedA = CellTexts{{"1", "2"}, {"5", "4"}}; // typed but not yet committed
    // The stored A is still [[1, 2], [3, 4]] at this point. The expected [[1, 5], [2, 4]] holds
    // the typed 5, so the commit must come before the transposition.
    work.transpose(Operand::A);
    EXPECT_EQ(view.committed, std::vector<Operand>{Operand::A});
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1, 5}, {2, 4}}));

    work.identity(Operand::B);
    EXPECT_EQ(work.matrix(Panel::B), IdentityMatrix(4));

    work.add(); // different sizes: a zero matrix of A's size
    work.copyResultTo(Operand::B);
    EXPECT_EQ(work.matrix(Panel::B), CreateMatrix(2, 2));
    work.copyBtoA();
    EXPECT_EQ(work.matrix(Panel::A), CreateMatrix(2, 2));
}

// The commit rule: a text that gives no single makes its element 0 and is
// reported, so the grid can show "0"; every other element gets its value.
TEST_F(WorkspaceTest, CommitTurnsCellsWithoutASingleIntoZero)
{
    setUpOperands(matrixOf({{9, 9, 9}, {9, 9, 9}}), CreateMatrix(3, 3));
    const std::vector<CellPosition> rejected
        = work.commit(Operand::A, {{"1.5", "abc", ""}, {"1e39", "-2.5e-1", "1e4999"}});
    // Positions are given as row and column, counted from 1. An empty text is among the rejected
    // ones here, although a paste takes it as 0 without complaint. "1e39" is too large for a
    // single and "1e4999" even more so.
    EXPECT_EQ(rejected, (std::vector<CellPosition>{{1, 2}, {1, 3}, {2, 1}, {2, 3}}));
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1.5f, 0, 0}, {0, -0.25f, 0}}));
    EXPECT_EQ(work.matrix(Panel::B), CreateMatrix(3, 3));
    // The commit itself asks for no redraw. The caller learns from the returned positions which
    // cells it has to show as "0".
    EXPECT_TRUE(view.refreshed.empty());
}

TEST_F(WorkspaceTest, CommitReadsTheUsersSeparator)
{
    work.setDecimalSeparator(",");
    EXPECT_EQ(work.commit(Operand::B, {{"0,5", "0.5"}}), (std::vector<CellPosition>{{1, 2}}));
    EXPECT_EQ(work.matrix(Panel::B).Data(1, 1), 0.5f);
    EXPECT_EQ(work.matrix(Panel::B).Data(1, 2), 0.0f);
}

// Texts outside the in-use area are not taken, and elements the texts do not
// reach keep their value.
TEST_F(WorkspaceTest, CommitTouchesOnlyTheInUseCellsItHasTextsFor)
{
    TMatrix a = matrixOf({{1, 2}, {3, 4}});
    a.Data(1, 3) = 7; // outside the in-use area
    setUpOperands(a, CreateMatrix(3, 3));
    // The matrix in use is 2 x 2, so the third column and the third row of texts are ignored and
    // the "x" in them is not even reported. The second row brings only one text, so element (2, 2)
    // keeps its 4.
    EXPECT_EQ(work.commit(Operand::A, {{"5", "6", "x"}, {"8"}, {"x", "x"}}), (std::vector<CellPosition>{}));
    TMatrix expected = matrixOf({{5, 6}, {8, 4}});
    expected.Data(1, 3) = 7;
    EXPECT_EQ(work.matrix(Panel::A), expected);
}

// Adds a temporary folder to the started workspace. GoogleTest builds a new fixture object for
// each test, so files written by one test are not in the way of the next.
class WorkspaceFileTest : public WorkspaceTest {
protected:
    std::string file(const char *name) const { return folder.path(name); }
    static std::string contents(const std::string &path)
    {
        // Binary mode keeps the bytes as they are, so that the line ends written by a save can be
        // compared as well.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
};

TEST_F(WorkspaceFileTest, SaveCommitsTheGridFirst)
{
    setUpOperands(CreateMatrix(2, 2), CreateMatrix(3, 3));
    view.typedA = CellTexts{{"1", "2"}, {"0.5", "-4"}};
    view.nextFile = file("a.mtx");
    // The operand is all zeros in the store, so the numbers in the file must come from the grid.
    // The expected text also fixes the format: the size first, a space after each value and CR LF
    // after every line.
    work.save(Operand::A);
    EXPECT_EQ(view.committed, std::vector<Operand>{Operand::A});
    EXPECT_EQ(contents(file("a.mtx")), "2 2\r\n1 2 \r\n0.5 -4 \r\n");
}

// At most two start files, A's then B's; a file that cannot be read leaves
// its operand at the start and is reported after the others are read; Undo
// goes back no further than this start.
TEST_F(WorkspaceFileTest, StartFilesOpenIntoAAndBAndAreNoStep)
{
    SaveMatrix(matrixOf({{1, 2}}), file("a.mtx"));
    SaveMatrix(matrixOf({{9}}), file("third.mtx"));
    // The missing file keeps its place as the second one. The third file is not moved up into B,
    // although it could be read, and B keeps its initial 3 x 3 zeros.
    const std::vector<UserText> failures = work.openStartFiles({file("a.mtx"), file("missing.mtx"), file("third.mtx")});
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1, 2}}));
    EXPECT_EQ(work.matrix(Panel::B), CreateMatrix(3, 3));
    // The failure first, then the file left out.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(sourceWords(failures[0]), "Cannot open missing.mtx: No such file or directory");
    EXPECT_EQ(sourceWords(failures[1]),
              "Only two files open, into A and B: a.mtx and missing.mtx. Not opened: third.mtx");
    EXPECT_FALSE(work.canUndo());

    EXPECT_TRUE(work.openStartFiles({}).empty());
}

// Files dropped together open as the start files do, as one step.
TEST_F(WorkspaceFileTest, SeveralFilesOpenIntoAAndBAsOneStep)
{
    SaveMatrix(matrixOf({{1, 2}}), file("a.mtx"));
    folder.write("b.csv", "3,4\n5,6\n");
    const TMatrix a = work.matrix(Panel::A);
    const TMatrix b = work.matrix(Panel::B);
    // The last two files do not exist, yet the only report is that they were not opened, so the
    // surplus names are not tried. Both operands change in one step, and a single undo restores
    // them together.
    const std::vector<UserText> reports = work.openFiles({file("a.mtx"), file("b.csv"), file("c.mtx"), file("d.mtx")});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(sourceWords(reports[0]), "Only two files open, into A and B: a.mtx and b.csv. Not opened: c.mtx, d.mtx");
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1, 2}}));
    EXPECT_EQ(work.matrix(Panel::B), matrixOf({{3, 4}, {5, 6}}));
    work.undo();
    EXPECT_EQ(work.matrix(Panel::A), a);
    EXPECT_EQ(work.matrix(Panel::B), b);
    EXPECT_FALSE(work.canUndo());
}

TEST_F(WorkspaceFileTest, CancelledSaveWritesNothing)
{
    // An empty optional is the answer of a cancelled dialog. The dialog still counts as run, but
    // no file may appear in the folder.
    view.nextFile.reset();
    work.save(Operand::B);
    EXPECT_EQ(view.dialogsRun, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.folder()));
}

TEST_F(WorkspaceFileTest, SaveIntoMissingFolderRaisesAndOpenRefreshesWhateverHappens)
{
    view.nextFile = file("missing/a.mtx");
    EXPECT_ANY_THROW(work.save(Operand::A));

    SaveMatrix(matrixOf({{1, 2}, {3, 4}, {5, 6}, {7, 8}}), file("four-by-two.mtx"));
    std::ofstream(file("broken.mtx"), std::ios::binary) << "2 2\r\n1 x\r\n3 4\r\n";
    const TMatrix a = work.matrix(Panel::A);

    // A failed read keeps the matrix and redraws the panel, then tells why.
    struct Case {
        // Cancelling and answering with an empty name are different cases: the first has nothing
        // to report, the second is tried as a file name and fails with a message.
        std::optional<std::string> answer;
        std::string reported; // empty: nothing to report
    };
    for (const Case &c :
         {Case{std::nullopt, ""},
          Case{file("broken.mtx"), "broken.mtx is not a matrix file: line 2: 'x' is not a number"},
          Case{file("nowhere.mtx"), "Cannot open nowhere.mtx: No such file or directory"},
          // Named as orvalen-calc names them: escaped, and the empty name named.
          Case{file("lat\xe9\n\x1b[1m.mtx"), "Cannot open lat\\xe9\\n\\x1b[1m.mtx: No such file or directory"},
          Case{"", "Cannot open (empty file name): No such file or directory"}}) {
        view.nextFile = c.answer;
        view.refreshed.clear();
        std::string reported;
        try {
            work.open(Operand::A);
        } catch (const std::exception &error) {
            reported = error.what();
        }
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(work.matrix(Panel::A), a);
        // One refresh is expected in each case, also after a cancelled dialog and after an
        // exception. A is unchanged, so the redraw cannot depend on a successful read.
        EXPECT_EQ(view.refreshed, std::vector<Panel>{Panel::A});
    }

    view.nextFile = file("four-by-two.mtx");
    work.open(Operand::B);
    EXPECT_EQ(work.matrix(Panel::B), matrixOf({{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    // A is 3 x 3 and B is now 4 x 2. Three columns do not match four rows, so there is no product,
    // and the differing row counts rule out Solve as well. Only the square of A remains.
    EXPECT_EQ(work.availability(), (CommandAvailability{false, false, true, false, false, false}));
}

// A spreadsheet's text export opens as its table, whatever the case of its
// extension; a refusal names the form that was tried.
TEST_F(WorkspaceFileTest, TablesOpenInTheFormTheirNamesTell)
{
    // The name selects the form, and the bytes are then read in that form alone: "1 2" is a row of
    // two values in a .txt file but a single bad cell in a .tsv file. An empty reported text marks
    // a case that must open.
    struct Case {
        const char *name;
        const char *bytes;
        TMatrix read;         // when it opens
        const char *reported; // when it does not
    };
    const TMatrix threeByTwo = matrixOf({{1, 2}, {3, 4}, {5, 6}});
    const TMatrix before = work.matrix(Panel::A);
    for (const Case &c : {
             // LibreOffice's tab-separated export, which a matrix file's reader
             // took for the size 1 x 2 and the row 3 4.
             Case{"m32.txt", "1\t2\n3\t4\n5\t6\n", threeByTwo, ""},
             Case{"printed.txt", "  1  2\n  3  4\n  5  6\n\n", threeByTwo, ""},
             Case{"m32.csv", "1,2\r\n\"3\",4\r\n5,6\r\n", threeByTwo, ""},
             Case{"M32.TSV", "1\t2\n3\t4\n5\t6", threeByTwo, ""},
             Case{"bad.csv",
                  "1,2\n3,x\n",
                  {},
                  "bad.csv is not a comma-separated table: row 2, column 2: \"x\" is not a number"},
             Case{"ragged.txt",
                  "1 2\n3\n",
                  {},
                  "ragged.txt is not a table of values separated by tabs or spaces: row 2, column 2: the row ends, "
                  "but row 1 has 2 values"},
             Case{"spaces.tsv",
                  "1 2\n",
                  {},
                  "spaces.tsv is not a tab-separated table: row 1, column 1: \"1 2\" is not a number"},
         }) {
        folder.write(c.name, c.bytes);
        std::string reported;
        try {
            work.openFile(Operand::A, file(c.name));
        } catch (const std::exception &error) {
            reported = error.what();
        }
        EXPECT_EQ(reported, c.reported) << c.name;
        // A refused file must leave A exactly as it was before the loop. A that was read is put
        // back right after this check, so each case starts from the same matrix and does not
        // depend on the one before it.
        EXPECT_EQ(work.matrix(Panel::A), *c.reported ? before : c.read) << c.name;
        if (!*c.reported)
            work.assign(Panel::A, before);
    }
}

// The window has one thread: an Open that waited for a FIFO's writer or read
// /dev/zero to its end would freeze it. Both are refused at once.
TEST_F(WorkspaceFileTest, OpenNeverWaitsOnAFifoOrADevice)
{
    // Nobody opens the other end of this FIFO. An ordinary blocking open for reading would wait
    // for a writer, so a regression shows as a hanging test and not as a failed expectation.
    ASSERT_EQ(mkfifo(file("fifo.mtx").c_str(), 0600), 0);
    const TMatrix a = work.matrix(Panel::A);
    for (const std::string &name : {file("fifo.mtx"), std::string("/dev/zero")}) {
        view.nextFile = name;
        std::string reported;
        try {
            work.open(Operand::A);
        } catch (const std::exception &error) {
            reported = error.what();
        }
        EXPECT_EQ(work.matrix(Panel::A), a) << name;
        // The message names only the last part of the path, so "/dev/zero" is reported as "zero".
        EXPECT_EQ(reported, "Cannot open " + name.substr(name.rfind('/') + 1) + ": not a regular file");
    }
}

// The history is bounded: the oldest changes go first, and Undo still
// reaches back as far as the bound, Redo forward again to the newest.
TEST_F(WorkspaceTest, HistoryKeepsTheNewestStepsUpToItsBound)
{
    work.clearHistory();
    const auto valued = [](int i) { return matrixOf({{static_cast<float>(i)}}); };
    constexpr int Extra = 5;
    const int changes = static_cast<int>(History::MaxSteps) + Extra;
    // Every assignment brings a new value, so each of them is a step. That makes five steps more
    // than the history can keep, and the five oldest are dropped.
    for (int i = 1; i <= changes; ++i)
        work.assign(Panel::A, valued(i));

    int undone = 0;
    for (; work.canUndo(); ++undone)
        work.undo();
    EXPECT_EQ(undone, static_cast<int>(History::MaxSteps));
    EXPECT_EQ(work.matrix(Panel::A), valued(Extra)); // the state after the oldest kept step
    // Redoes exactly as many steps as were undone. Afterwards nothing may be left to redo, and A
    // must hold the number of the last change.
    for (int redone = 0; redone < undone; ++redone)
        work.redo();
    EXPECT_FALSE(work.canRedo());
    EXPECT_EQ(work.matrix(Panel::A), valued(changes));
}

TEST_F(WorkspaceTest, UndoAndRedoBringBackWholeMatricesAndDeterminantTexts)
{
    // The -0.0f stands in row 5, outside the 3 x 3 part used later, so it checks both that hidden
    // elements come back and that the sign of a zero survives.
    TMatrix five = matrixOf({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {1, 0, 1, 0, 1}, {2, 2, 2, 2, 2}, {-0.0f, 3, 0, 0, 9}});
    setUpOperands(five, CreateMatrix(2, 2));
    work.clearHistory();
    EXPECT_FALSE(work.canUndo());

    // Each of these is one step: a resize that hides values in the store, a
    // Zero that clears the store, a determinant text.
    work.resize(Operand::A, 3, 3);
    work.zero(Operand::A);
    work.determinant(Panel::A);
    ASSERT_EQ(work.determinantText(Panel::A), "0");
    const TMatrix zero = work.matrix(Panel::A);

    view.refreshed.clear();
    view.determinantsShown.clear();
    // Takes back only the determinant text. The view is told to show that text again, and no panel
    // is redrawn because the matrix stays the same.
    work.undo();
    EXPECT_EQ(work.determinantText(Panel::A), "");
    EXPECT_EQ(view.determinantsShown, std::vector<Panel>{Panel::A});
    EXPECT_TRUE(view.refreshed.empty());
    work.undo();
    TMatrix shrunk = five;
    // Only the dimensions are changed here and the store keeps all 25 values. That is the state
    // between the resize and the Zero, which the second undo has to bring back.
    shrunk.Rows = shrunk.Cols = 3;
    EXPECT_TRUE(sameBits(work.matrix(Panel::A), shrunk)); // the store, -0 included
    work.undo();
    EXPECT_TRUE(sameBits(work.matrix(Panel::A), five));
    EXPECT_FALSE(work.canUndo());
    work.undo(); // nothing left: nothing happens
    EXPECT_TRUE(sameBits(work.matrix(Panel::A), five));
    // Two refreshes for the two undone matrix changes. The fourth undo found an empty history and
    // did not ask for a redraw.
    EXPECT_EQ(view.refreshed, (std::vector<Panel>{Panel::A, Panel::A}));

    // Two of the three undone steps are repeated, the resize and the Zero. The determinant step is
    // still waiting to be redone, so its text is empty, and it is this step that the swap below
    // discards.
    work.redo();
    work.redo();
    EXPECT_TRUE(sameBits(work.matrix(Panel::A), zero));
    EXPECT_EQ(work.determinantText(Panel::A), "");
    // A new change forgets what could be redone.
    work.swap();
    EXPECT_FALSE(work.canRedo());
    work.undo();
    EXPECT_TRUE(sameBits(work.matrix(Panel::A), zero));
    EXPECT_TRUE(sameBits(work.matrix(Panel::B), CreateMatrix(2, 2)));
}

TEST_F(WorkspaceTest, ACommandAndTheCommitItStartsWithAreOneStep)
{
    setUpOperands(matrixOf({{1, 2}, {3, 4}}), CreateMatrix(3, 3));
    work.clearHistory();
    view.typedA = CellTexts{{"5", "6"}, {"7", "8"}};
    work.transpose(Operand::A);
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{5, 7}, {6, 8}}));
    work.undo();
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1, 2}, {3, 4}}));
    EXPECT_FALSE(work.canUndo());

    view.typedA = CellTexts{{"9", "9"}, {"9", "9"}};
    // The block starts at (2, 2) and needs column 3, so A grows to 2 x 3 and the new element (1,
    // 3) is 0. One undo takes back the pasted values, the growth and the typed nines together.
    work.paste(Panel::A, 2, 2, "1\t2\n");
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{9, 9, 0}, {9, 1, 2}}));
    work.undo();
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1, 2}, {3, 4}}));
    EXPECT_FALSE(work.canUndo());
}

// The grid selects what the paste returns: the block's whole rectangle,
// its longest row and its empty cells included, wherever it starts.
TEST_F(WorkspaceTest, PasteReturnsTheRectangleOfTheBlock)
{
    EXPECT_EQ(work.paste(Panel::A, 1, 1, "7"), (CellRectangle{1, 1, 1, 1}));
    // The rectangle is the first row and column, then the last row and column. The second line has
    // three cells, so it reaches from column 3 to 5, while the first line brings only two and
    // leaves (2, 5) at the 0 it got when B grew.
    EXPECT_EQ(work.paste(Panel::B, 2, 3, "1\t2\n3\t\t5\n"), (CellRectangle{2, 3, 3, 5}));
    EXPECT_EQ(work.matrix(Panel::B), matrixOf({{0, 0, 0, 0, 0}, {0, 0, 1, 2, 0}, {0, 0, 3, 0, 5}}));
    work.setGroupSeparator(",");
    // With the comma as group separator this is one column of two numbers, so the rectangle is one
    // cell wide. Split at the commas, it would have covered two columns.
    EXPECT_EQ(work.paste(Panel::A, 1, 2, "1,234.5\n2,000\n"), (CellRectangle{1, 2, 2, 2}));
    EXPECT_EQ(work.matrix(Panel::A).Data(1, 2), 1234.5f);
}

// Copy, like Save, counts what the user typed into an operand; the result
// has nothing typed to take in.
TEST_F(WorkspaceTest, CopyTakesTheTypedCellsOfItsOperandFirst)
{
    setUpOperands(CreateMatrix(2, 2), CreateMatrix(2, 2));
    view.typedA = CellTexts{{"1.5", "2"}, {"3", "4"}};
    EXPECT_EQ(work.copy(Panel::A, {1, 1, 1, 2}).text, "1.5\t2\n");
    EXPECT_EQ(view.committed, std::vector<Operand>{Operand::A});
    work.add();
    // Forgets the commit made by copying from A, so that the empty list at the end speaks for the
    // copy from C alone.
    view.committed.clear();
    const CopiedCells copied = work.copy(Panel::C, {2, 2, 2, 2});
    EXPECT_EQ(copied.text, "4");
    EXPECT_NE(copied.html.find("sdval=\"4\""), std::string::npos) << copied.html;
    EXPECT_TRUE(view.committed.empty());
}

// The result takes no paste, whatever the text; the refusal commits nothing
// and is no step.
TEST_F(WorkspaceTest, PasteIntoTheResultIsRefusedWithItsMessage)
{
    work.add();
    work.clearHistory();
    view.typedA = CellTexts{{"5"}};
    // A good number, a block, a bad number and an empty text all give the same message. The panel
    // must be checked before the text, or the last two would be refused for their content.
    for (const char *text : {"1", "1\t2\n", "x", ""}) {
        try {
            work.paste(Panel::C, 1, 1, text);
            // ADD_FAILURE notes the error and goes on, so the remaining texts are still tried.
            ADD_FAILURE() << "pasted into C: " << text;
        } catch (const PasteRefused &refusal) {
            EXPECT_EQ(refusal.what(), sourceWords(pasteIntoResultMessage()));
        }
    }
    EXPECT_EQ(work.matrix(Panel::C), CreateMatrix(3, 3));
    EXPECT_TRUE(view.committed.empty());
    EXPECT_FALSE(work.canUndo());
}

// In an open cell editor one value is typed text, as the cell parse will
// read it; more cells go to the grid; nothing to split is the editor's.
TEST_F(WorkspaceTest, EditorPasteTypesOneValueAndGivesABlockToTheGrid)
{
    using Into = EditorPaste::Into;
    work.setDecimalSeparator(".");
    work.setGroupSeparator(",");
    // The line end after "2.5" is not typed, and the group separator is taken out of "1,234.5".
    // Two lines with one value each are already a block and go to the grid, with no text left for
    // the editor.
    for (auto [text, into, typed] : {std::tuple{"", Into::Nothing, ""}, std::tuple{"2.5\n", Into::Editor, "2.5"},
                                     std::tuple{"1,234.5", Into::Editor, "1234.5"}, std::tuple{"1\t2", Into::Grid, ""},
                                     std::tuple{"1\n2\n", Into::Grid, ""}}) {
        const EditorPaste paste = work.editorPaste(text);
        EXPECT_EQ(paste.into, into) << text;
        EXPECT_EQ(paste.text, typed) << text;
    }
}

TEST_F(WorkspaceTest, WhatChangesNothingIsNoStep)
{
    setUpOperands(CreateMatrix(2, 2), CreateMatrix(2, 2));
    // Run before the history is cleared, so that the same command below produces a text that is
    // already there and has nothing to record.
    work.determinant(Panel::B);
    work.clearHistory();
    work.inverse(Operand::A);                        // singular: only its message
    work.determinant(Panel::B);                      // the same text again
    work.commit(Operand::B, CellTexts{{"0", "-0"}}); // the same values
    work.resize(Operand::A, 2, 2);                   // the same size
    EXPECT_THROW(work.paste(Panel::A, 1, 1, "x"), PasteRefused);
    EXPECT_FALSE(work.canUndo());
    // The one message comes from the inverse. The refused paste reports itself through its
    // exception and adds none.
    EXPECT_EQ(view.messages.size(), 1u);
}

TEST_F(WorkspaceFileTest, CommitBeforeAFailedSaveIsStillAStep)
{
    setUpOperands(CreateMatrix(2, 2), CreateMatrix(3, 3));
    work.clearHistory();
    view.typedA = CellTexts{{"1", "2"}, {"3", "4"}};
    view.nextFile = file("missing/a.mtx");
    // The save fails only after the commit has changed A, so the typed values must stay and be
    // recorded as a step of their own, even though the command ended with an exception.
    EXPECT_ANY_THROW(work.save(Operand::A));
    EXPECT_EQ(work.matrix(Panel::A), matrixOf({{1, 2}, {3, 4}}));
    work.undo();
    EXPECT_EQ(work.matrix(Panel::A), CreateMatrix(2, 2));

    SaveMatrix(matrixOf({{7}}), file("one.mtx"));
    work.openFile(Operand::B, file("one.mtx"));
    // The failed open must add no step. The single undo after it then goes back past the
    // successful open, from the 1 x 1 matrix to the initial 3 x 3 zeros.
    EXPECT_ANY_THROW(work.openFile(Operand::B, file("nowhere.mtx")));
    work.undo();
    EXPECT_EQ(work.matrix(Panel::B), CreateMatrix(3, 3));
}

} // namespace
} // namespace orvalen
