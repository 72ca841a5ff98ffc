#include "workspace.h"

#include "arithmetic.h"
#include "copytext.h"
#include "determinant.h"
#include "displaytext.h"
#include "exact.h"
#include "fileform.h"
#include "furtheroperations.h"
#include "matrixfile.h"
#include "numbertext.h"
#include "pasteplan.h"
#include "workspaceview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

namespace orvalen {

namespace {

// That a file's name tells its form and its text is not a matrix of it: %1
// for the name, %2 for the fault.
const char *notInItsFormPattern(FileForm form)
{
    switch (form) {
    case FileForm::MatrixFile: break;
    case FileForm::TabSeparated: return ORVALEN_TEXT("orvalen", "%1 is not a tab-separated table: %2");
    case FileForm::CommaSeparated: return ORVALEN_TEXT("orvalen", "%1 is not a comma-separated table: %2");
    case FileForm::TabsOrSpaces:
        return ORVALEN_TEXT("orvalen", "%1 is not a table of values separated by tabs or spaces: %2");
    }
    return ORVALEN_TEXT("orvalen", "%1 is not a matrix file: %2");
}

} // namespace

std::string shownFileName(const std::string &fileName)
{
    // As orvalen-calc shows names: escaped, and the empty name named; a name
    // ending in a slash is shown whole.
    const std::size_t slash = fileName.find_last_of('/');
    const bool plainName = slash == std::string::npos || slash + 1 == fileName.size();
    return displayFileName(plainName ? fileName : fileName.substr(slash + 1));
}

UserText leftOutFilesText(const std::vector<std::string> &fileNames)
{
    std::string leftOut;
    for (std::size_t i = 2; i < fileNames.size(); ++i)
        leftOut += (i > 2 ? ", " : "") + shownFileName(fileNames[i]);
    return {ORVALEN_TEXT("orvalen", "Only two files open, into A and B: %1 and %2. Not opened: %3"),
            {verbatim(shownFileName(fileNames.at(0))), verbatim(shownFileName(fileNames.at(1))), verbatim(leftOut)}};
}

UserText openFailureText(const std::string &fileName, const MatrixFileError &error)
{
    UserText name = verbatim(shownFileName(fileName));
    const UserText &cause = error.text();
    if (dynamic_cast<const NotAMatrixFileError *>(&error))
        return {notInItsFormPattern(fileFormOf(fileName)), {std::move(name), cause}};
    if (cause.source == "is a folder")
        return {ORVALEN_TEXT("orvalen", "%1 is a folder"), {std::move(name)}};
    return {ORVALEN_TEXT("orvalen", "Cannot open %1: %2"), {std::move(name), cause}};
}

UserText singularMessage(Operand which)
{
    return {which == Operand::A ? ORVALEN_TEXT("orvalen", "Матрица A вырожденная, обратную вычислить невозможно")
                                : ORVALEN_TEXT("orvalen", "Матрица B вырожденная, обратную вычислить невозможно")};
}

UserText singularSystemMessage(std::int32_t rank)
{
    return {ORVALEN_TEXT("orvalen", "Матрица A вырожденная (ранг %1), систему A·X = B решить невозможно"),
            {verbatim(formatInteger(rank))}};
}

std::optional<float> scalarOfText(std::string_view text, std::string_view separator)
{
    return committedCellValue(text, separator);
}

std::optional<std::int32_t> powerOfText(std::string_view text, std::string_view separator)
{
    const std::optional<long double> value = parseCell(text, separator);
    if (!value || *value != std::trunc(*value) || *value < -MaxPower || *value > MaxPower)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool gridHasScrollBars(const TMatrix &m)
{
    return m.Rows > 5 || m.Cols > 5;
}

Workspace::Workspace(WorkspaceView &view) : view(view) {}

void Workspace::start()
{
    assign(Panel::A, CreateMatrix(3, 3));
    assign(Panel::B, CreateMatrix(3, 3));
    assign(Panel::C, CreateMatrix(0, 0));
    history.clear();
}

// The outermost change remembers the state it started from; when it ends,
// even by an error after a commit, a state that differs is one step.
template <typename Action>
auto Workspace::recorded(Action action)
{
    if (changeDepth++ == 0)
        changeStart = state();
    struct End {
        Workspace &work;
        ~End() { work.endChange(); }
    } end{*this};
    return action();
}

void Workspace::endChange()
{
    if (--changeDepth == 0 && !(state() == changeStart))
        history.changed(std::move(changeStart));
}

WorkspaceState Workspace::state() const
{
    return {MatA, MatB, MatC, determinantTexts};
}

void Workspace::undo()
{
    if (history.canUndo())
        restore(history.undo(state()));
}

void Workspace::redo()
{
    if (history.canRedo())
        restore(history.redo(state()));
}

namespace {

bool sameBits(const TMatrix &a, const TMatrix &b)
{
    return std::memcmp(&a, &b, sizeof(TMatrix)) == 0;
}

} // namespace

void Workspace::restore(const WorkspaceState &restored)
{
    // Only what differs is redrawn: an untouched grid keeps its selection.
    const std::array<std::pair<Panel, TMatrix *>, 3> matrices{
        {{Panel::A, &MatA}, {Panel::B, &MatB}, {Panel::C, &MatC}}};
    const std::array<const TMatrix *, 3> values{&restored.A, &restored.B, &restored.C};
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        if (sameBits(*matrices[i].second, *values[i]))
            continue;
        *matrices[i].second = *values[i];
        view.refreshPanel(matrices[i].first);
    }
    for (Panel panel : {Panel::A, Panel::B, Panel::C}) {
        if (determinantTexts[slot(panel)] == restored.determinantTexts[slot(panel)])
            continue;
        determinantTexts[slot(panel)] = restored.determinantTexts[slot(panel)];
        view.showDeterminant(panel);
    }
}

const TMatrix &Workspace::matrix(Panel panel) const
{
    switch (panel) {
    case Panel::A: return MatA;
    case Panel::B: return MatB;
    case Panel::C: break;
    }
    return MatC;
}

TMatrix &Workspace::operand(Operand which)
{
    return which == Operand::A ? MatA : MatB;
}

std::vector<CellPosition> Workspace::commit(Operand which, const CellTexts &texts)
{
    return recorded([&] {
        TMatrix &m = operand(which);
        std::vector<CellPosition> rejected;
        const int rows = std::min(m.Rows, static_cast<int>(texts.size()));
        for (int r = 1; r <= rows; ++r) {
            const std::vector<std::string> &row = texts[static_cast<std::size_t>(r - 1)];
            const int cols = std::min(m.Cols, static_cast<int>(row.size()));
            for (int c = 1; c <= cols; ++c) {
                const std::optional<float> value = committedCellValue(row[static_cast<std::size_t>(c - 1)], separator);
                m.Data(r, c) = value.value_or(0.0f);
                if (!value)
                    rejected.push_back({r, c});
            }
        }
        return rejected;
    });
}

void Workspace::assign(Panel panel, const TMatrix &value)
{
    recorded([&] {
        switch (panel) {
        case Panel::A: MatA = value; break;
        case Panel::B: MatB = value; break;
        case Panel::C: MatC = value; break;
        }
        view.refreshPanel(panel);
    });
}

const std::string &Workspace::determinantText(Panel panel) const
{
    return determinantTexts[slot(panel)];
}

CommandAvailability Workspace::availability() const
{
    return commandAvailability(MatA, MatB, MatC);
}

// Each command computes its result completely before assigning it, so a
// command that raises leaves every matrix as it was.

void Workspace::add()
{
    assign(Panel::C, AddMatrices(MatA, MatB));
}

void Workspace::subtract()
{
    assign(Panel::C, SubMatrices(MatA, MatB));
}

void Workspace::multiply()
{
    assign(Panel::C, MulMatrices(MatA, MatB));
}

void Workspace::inverse(Operand which)
{
    const TMatrix &m = operand(which);
    // One expansion gives both the determinant for the test and the inverse.
    const Inversion inversion = InvertMatrix(m);
    if (inversion.Determinant == 0.0f) {
        view.showMessage(singularMessage(which));
        return;
    }
    assign(Panel::C, inversion.Inverse);
}

void Workspace::determinant(Panel panel)
{
    recorded([&] {
        determinantTexts[slot(panel)] = formatGeneral(Determinant(matrix(panel)), separator);
        view.showDeterminant(panel);
    });
}

// What the user typed and sees in an operand's grid counts for every
// command that reads or replaces that operand (Transpose, Zero, Identity,
// Open, Save, Copy, Paste and the commands into the result): its cells are
// taken in first. Push buttons get the same by taking the focus, which
// commits the grid it leaves.
void Workspace::takeTypedCells(std::initializer_list<Operand> operands)
{
    for (Operand which : operands)
        view.commitPanel(which);
}

void Workspace::transpose(Operand which)
{
    recorded([&] {
        takeTypedCells({which});
        assign(panelOf(which), TransposeMatrix(operand(which)));
    });
}

// A command chosen from a menu leaves the focus in the grid, so the commands
// into the result take the typed cells themselves.
template <typename Compute>
void Workspace::resultOf(std::initializer_list<Operand> operands, Compute compute)
{
    recorded([&] {
        takeTypedCells(operands);
        if (const std::optional<TMatrix> result = compute())
            assign(Panel::C, *result);
    });
}

namespace {

TMatrix scalarMatrix(float value)
{
    TMatrix m = CreateMatrix(1, 1);
    m.Data(1, 1) = value;
    return m;
}

} // namespace

void Workspace::scale(Operand which, float k)
{
    resultOf({which}, [&] { return std::optional(ScaleMatrix(k, operand(which))); });
}

void Workspace::power(Operand which, std::int32_t n)
{
    resultOf({which}, [&]() -> std::optional<TMatrix> {
        try {
            return MatrixPower(operand(which), n);
        } catch (const SingularMatrixError &) {
            view.showMessage(singularMessage(which));
            return std::nullopt;
        }
    });
}

void Workspace::trace(Operand which)
{
    resultOf({which}, [&] { return std::optional(scalarMatrix(Trace(operand(which)))); });
}

void Workspace::rank(Operand which)
{
    resultOf({which}, [&] { return std::optional(scalarMatrix(static_cast<float>(Rank(operand(which))))); });
}

void Workspace::echelonForm(Operand which)
{
    resultOf({which}, [&] { return std::optional(ReducedRowEchelon(operand(which))); });
}

void Workspace::adjugate(Operand which)
{
    resultOf({which}, [&] { return std::optional(Adjugate(operand(which))); });
}

void Workspace::solve()
{
    resultOf({Operand::A, Operand::B}, [&]() -> std::optional<TMatrix> {
        try {
            return Solve(MatA, MatB);
        } catch (const SingularSystemError &error) {
            view.showMessage(singularSystemMessage(error.rank()));
            return std::nullopt;
        }
    });
}

void Workspace::keepTypedCellsForUndo(Operand which)
{
    // A step of its own, before the change: Undo of the command then gives
    // back the cells as the user saw them, typed ones included.
    takeTypedCells({which});
}

void Workspace::zero(Operand which)
{
    keepTypedCellsForUndo(which);
    const TMatrix &m = operand(which);
    assign(panelOf(which), CreateMatrix(m.Rows, m.Cols));
}

void Workspace::identity(Operand which)
{
    keepTypedCellsForUndo(which);
    assign(panelOf(which), IdentityMatrix(operand(which).Rows));
}

void Workspace::copyAtoB()
{
    assign(Panel::B, MatA);
}

void Workspace::copyBtoA()
{
    assign(Panel::A, MatB);
}

void Workspace::swap()
{
    recorded([&] {
        std::swap(MatA, MatB);
        view.refreshPanel(Panel::A);
        view.refreshPanel(Panel::B);
    });
}

void Workspace::copyResultTo(Operand which)
{
    assign(panelOf(which), MatC);
}

void Workspace::save(Operand which)
{
    recorded([&] {
        // A value the user typed and sees in the grid must not be missing
        // from the file.
        takeTypedCells({which});
        if (const auto fileName = view.chooseFileToSave())
            SaveMatrix(operand(which), *fileName);
    });
}

void Workspace::open(Operand which)
{
    if (const auto fileName = view.chooseFileToOpen())
        openFile(which, *fileName);
    else
        view.refreshPanel(panelOf(which)); // redrawn after a cancelled choice too
}

std::vector<UserText> Workspace::openStartFiles(const std::vector<std::string> &fileNames)
{
    std::vector<UserText> reports = openFiles(fileNames);
    history.clear();
    return reports;
}

std::vector<UserText> Workspace::openFiles(const std::vector<std::string> &fileNames)
{
    std::vector<UserText> reports;
    recorded([&] {
        for (std::size_t i = 0; i < fileNames.size() && i < 2; ++i) {
            try {
                openFile(i == 0 ? Operand::A : Operand::B, fileNames[i]);
            } catch (const UserError &failure) {
                reports.push_back(failure.text());
            }
        }
    });
    if (fileNames.size() > 2)
        reports.push_back(leftOutFilesText(fileNames));
    return reports;
}

void Workspace::openFile(Operand which, const std::string &fileName)
{
    // The panel is redrawn in every case, also after a failed read, which
    // keeps the matrix; the failure is then reported.
    TMatrix read;
    try {
        read = readMatrixInItsForm(fileName);
    } catch (const MatrixFileError &error) {
        view.refreshPanel(panelOf(which));
        throw UserError(openFailureText(fileName, error));
    }
    keepTypedCellsForUndo(which);
    assign(panelOf(which), read);
}

CopiedCells Workspace::copy(Panel which, const CellRectangle &cells)
{
    // The cells go out as the matrix holds them, in full, typed ones
    // included.
    if (which != Panel::C)
        takeTypedCells({which == Panel::A ? Operand::A : Operand::B});
    const TMatrix &m = matrix(which);
    return {formatCellBlock(m, cells.top, cells.left, cells.bottom, cells.right, separator),
            formatCellBlockHtml(m, cells.top, cells.left, cells.bottom, cells.right, separator)};
}

EditorPaste Workspace::editorPaste(std::string_view text) const
{
    const CellBlock block = cellBlockOf(text);
    if (block.empty())
        return {EditorPaste::Into::Nothing, {}};
    if (block.rows.size() == 1 && block.rows.front().size() == 1)
        return {EditorPaste::Into::Editor, block.numberText(0, 0)};
    return {EditorPaste::Into::Grid, {}};
}

CellRectangle Workspace::paste(Panel which, int row, int col, std::string_view text)
{
    if (which == Panel::C)
        throw PasteRefused(pasteIntoResultMessage());
    const Operand into = which == Panel::A ? Operand::A : Operand::B;
    return recorded([&] {
        // Dropped text comes here unchecked.
        if (text.size() > MaxPasteText)
            throw PasteRefused(pasteTooLargeMessage());
        const CellBlock block = cellBlockOf(text);
        const TMatrix &target = operand(into);
        // Checked whole before the typed cells are taken in: a refused paste
        // changes nothing at all.
        const PastePlan plan = planPaste(block, row, col, target.Rows, target.Cols, separator);
        takeTypedCells({into});
        TMatrix pasted = operand(into);
        pasted.Rows = plan.rows;
        pasted.Cols = plan.cols;
        for (const PastedCell &cell : plan.cells)
            pasted.Data(cell.row, cell.col) = cell.value;
        assign(which, pasted);
        return CellRectangle{row, col, row + static_cast<int>(block.rows.size()) - 1,
                             col + static_cast<int>(block.width()) - 1};
    });
}

void Workspace::resize(Operand which, int rows, int cols)
{
    recorded([&] {
        TMatrix &m = operand(which);
        m.Rows = std::clamp(rows, 0, MaxDim);
        m.Cols = std::clamp(cols, 0, MaxDim);
        view.refreshPanel(panelOf(which));
    });
}

} // namespace orvalen
