#pragma once
// The grid of one matrix panel: a header row and column with the indices,
// one 35 x 21 cell per element, and the commit of what the user typed. Its
// keys are a spreadsheet's: arrows, Home/End and Page Up/Down walk the cells,
// typing replaces a cell, F2 edits it, Enter moves down, Delete clears, and
// Tab leaves the grid for the next control.

#include "cellcommit.h"
#include "tmatrix.h"

#include <QTableWidget>

#include <optional>
#include <string_view>

namespace orvalen {

class MatrixGrid : public QTableWidget {
    Q_OBJECT
public:
    enum class Cells { Editable, ReadOnly };

    MatrixGrid(Cells cells, QWidget *parent = nullptr);
    using QTableWidget::edit;

    // Draws every in-use element in the general form and sets the scroll
    // bars; text typed but not committed is discarded.
    void showMatrix(const TMatrix &m, std::string_view separator);
    // The empty result: a single blank, disabled cell without headers.
    void showEmpty();
    // The texts of all cells as the user sees them, including the text of a
    // cell that is still being edited (which is taken into the cell).
    CellTexts typedTexts();
    // The cells whose text gave no single now show "0"; valid texts stay
    // exactly as typed.
    void showZeroIn(const std::vector<CellPosition> &rejected);

    // A rectangle of cells, counted from 1 as the matrix counts them.
    struct CellRange {
        int top, left, bottom, right;
    };
    // The selected rectangle, or the current cell alone; nothing when the
    // grid shows no matrix.
    std::optional<CellRange> selectedCells() const;
    // The cell under a point of the viewport, if any.
    std::optional<CellRange> cellAt(const QPoint &viewportPoint) const;
    // Selects range with its top left cell as the current one.
    void selectCells(const CellRange &range);

    // Both scroll bars, or none.
    void setScrollBars(bool shown);
    bool hasScrollBars() const;

    static constexpr int CellWidth = 35;
    static constexpr int CellHeight = 21;
    static constexpr int HeaderSize = 15;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollContentsBy(int dx, int dy) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    // Enter: the next cell down, at the last row the top of the next column.
    void moveToNextCellDown();
    void clearSelectedCells();
    void selectCurrentCell(int row, int column);
    void closeOpenEditor();
    void setHeadersShown(bool shown);
    QTableWidgetItem *newCell(const QString &text) const;

    Cells cells;
};

} // namespace orvalen
