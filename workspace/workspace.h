#pragma once
// The calculator without its presentation: the matrices A, B and the result
// C, the determinant texts, and every command with its effect on them.

#include "cellblock.h"
#include "cellcommit.h"
#include "commandavailability.h"
#include "history.h"
#include "panel.h"
#include "tmatrix.h"
#include "usertext.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalen {

class WorkspaceView;

// Cells of a matrix from (top, left) to (bottom, right), counted from 1.
struct CellRectangle {
    int top, left, bottom, right;
    bool operator==(const CellRectangle &) const = default;
};

struct CopiedCells {
    std::string text;
    std::string html;
};

struct EditorPaste {
    enum class Into { Editor, Grid, Nothing } into;
    // For the editor: the text to insert.
    std::string text;
};

class Workspace {
public:
    explicit Workspace(WorkspaceView &view);

    // The start: A and B the 3 x 3 zero matrix, C empty, each panel drawn,
    // and nothing to undo.
    void start();
    // Opens the files named at start as openFiles does; Undo then goes back
    // no further than this. Returns what openFiles reports, to be shown once
    // the window shows.
    std::vector<UserText> openStartFiles(const std::vector<std::string> &fileNames);
    // Opens the first file into A and the second into B, each as Open reads
    // it, as one step. Returns the texts to report, in order: each file that
    // could not be read (its operand kept), then which files were left out
    // when there are more than two.
    std::vector<UserText> openFiles(const std::vector<std::string> &fileNames);

    const TMatrix &matrix(Panel panel) const;
    // Takes the texts typed into an operand's grid into its in-use elements:
    // each text gives its value rounded to single, and one that gives no
    // single (not a number, or too large) gives 0. Texts outside the in-use
    // area are ignored, elements without a text keep their value, and no
    // panel is redrawn. Returns the cells that became 0 that way.
    std::vector<CellPosition> commit(Operand which, const CellTexts &texts);
    // Replaces a matrix and redraws its panel.
    void assign(Panel panel, const TMatrix &value);

    const std::string &determinantText(Panel panel) const;
    CommandAvailability availability() const;

    // The user's decimal separator, for shown and typed numbers.
    const std::string &decimalSeparator() const { return separator; }
    void setDecimalSeparator(std::string newSeparator) { separator = std::move(newSeparator); }
    // The user's group separator, which only pasted numbers may hold.
    const std::string &groupSeparator() const { return grouping; }
    void setGroupSeparator(std::string newSeparator) { grouping = std::move(newSeparator); }
    // How a pasted text splits into cells in the user's locale.
    CellBlock cellBlockOf(std::string_view text) const { return splitCellBlock(text, separator, grouping); }
    // What Paste in an open cell editor does with text: a single cell goes
    // into the editor as typed text (its number, grouping removed), a block
    // into the grid from the edited cell, and a text without a cell is the
    // editor's own.
    EditorPaste editorPaste(std::string_view text) const;

    void add();
    void subtract();
    void multiply();
    void inverse(Operand which);
    void determinant(Panel panel);
    void transpose(Operand which);
    void zero(Operand which);
    void identity(Operand which);
    void copyAtoB();
    void copyBtoA();
    void swap();
    void copyResultTo(Operand which);
    void save(Operand which);
    void open(Operand which);
    // Commands into the result: the operand's typed cells are taken in
    // first. scale and power take k and n as scalarOfText and powerOfText
    // read them; a negative power of a matrix the Inverse command refuses
    // shows that command's message. Trace and rank give a 1 x 1 result.
    // rank, echelonForm and solve are exact; solve shows a message with
    // A's rank when A is exactly singular. None of them changes anything
    // when it fails.
    void scale(Operand which, float k);
    void power(Operand which, std::int32_t n);
    void trace(Operand which);
    void rank(Operand which);
    void echelonForm(Operand which);
    void adjugate(Operand which);
    void solve();
    // Reads a file into the operand as Open does, in the form its name tells
    // (a .tsv, .csv or .txt is a table), the panel redrawn in every case; a
    // file that cannot be read keeps the matrix and raises an error with
    // openFailureText.
    void openFile(Operand which, const std::string &fileName);
    // Pastes a block of cell texts (as cellBlockOf splits it) with its first
    // cell at (row, col): the typed cells are committed, the values written
    // (an empty cell as 0), and the matrix grows to hold the block. Returns
    // the cells the block covers, for the grid to select. A paste into C, a
    // block that passes row or column 10, or a text that gives no single,
    // raises PasteRefused and changes nothing.
    CellRectangle paste(Panel which, int row, int col, std::string_view text);
    // Copy of the cells of a panel's matrix, typed cells taken in first, as
    // plain text and as an HTML table (copytext.h).
    CopiedCells copy(Panel which, const CellRectangle &cells);
    // The user stepped a dimension: only Rows and Cols change, so values
    // outside the new size come back when the matrix grows again.
    void resize(Operand which, int rows, int cols);

    // Every call above that changed a matrix or a determinant text is one
    // step, a Transpose or a paste with the commit it starts with included.
    // Zero, Identity and an Open that read its file take the typed cells in
    // first as a step of their own, so that Undo gives them back.
    // Undo and Redo bring back the whole state before or after a step and
    // redraw what they changed; with nothing to undo or redo they do nothing.
    void undo();
    void redo();
    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }
    // Forgets every step: the start is not undone.
    void clearHistory() { history.clear(); }

private:
    TMatrix &operand(Operand which);
    // Takes the typed cells of the operands a command reads or replaces.
    void takeTypedCells(std::initializer_list<Operand> operands);
    // The same as a step of its own, before a command replaces the matrix.
    void keepTypedCellsForUndo(Operand which);
    // Commits the operands, then puts compute's result, if any, into C.
    template <typename Compute>
    void resultOf(std::initializer_list<Operand> operands, Compute compute);
    // Runs a change as one step, however many changes it makes inside.
    template <typename Action>
    auto recorded(Action action);
    void endChange();
    WorkspaceState state() const;
    void restore(const WorkspaceState &state);
    static std::size_t slot(Panel panel) { return static_cast<std::size_t>(panel); }

    WorkspaceView &view;
    TMatrix MatA;
    TMatrix MatB;
    TMatrix MatC;
    std::array<std::string, 3> determinantTexts;
    std::string separator = ".";
    std::string grouping = ",";
    History history;
    int changeDepth = 0;
    WorkspaceState changeStart;
};

// The singular-matrix message of an operand's inverse command.
UserText singularMessage(Operand which);
// Solve's message for an exactly singular A of that rank.
UserText singularSystemMessage(std::int32_t rank);

// k of Multiply by...: a number as a grid cell reads it, that fits a single.
std::optional<float> scalarOfText(std::string_view text, std::string_view separator);
// n of Power...: a number as a grid cell reads it, whole, from -MaxPower to MaxPower.
std::optional<std::int32_t> powerOfText(std::string_view text, std::string_view separator);

// Whether a grid showing m has its scroll bars: both when m has more than 5
// rows or columns, none otherwise (the empty result included).
bool gridHasScrollBars(const TMatrix &m);

// The file's own name as messages show it: escaped, the empty name named.
std::string shownFileName(const std::string &fileName);

// Says which files beyond the first two were not opened.
UserText leftOutFilesText(const std::vector<std::string> &fileNames);

class MatrixFileError;
// What the error report says of a file that Open could not read: that it is
// not a matrix in the form its name tells ("is not a matrix file", "is not a
// comma-separated table"), or why it could not be read, naming the file.
UserText openFailureText(const std::string &fileName, const MatrixFileError &error);

} // namespace orvalen
