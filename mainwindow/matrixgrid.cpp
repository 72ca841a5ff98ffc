#include "matrixgrid.h"

#include "celldelegate.h"
#include "gridaccessible.h"
#include "numbertext.h"
#include "qttext.h"
#include "workspace.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace orvalen {
namespace {

QStringList indexLabels(int count)
{
    QStringList labels;
    for (int index = 1; index <= count; ++index)
        labels << qtText(formatInteger(index));
    return labels;
}

void fixSections(QHeaderView *header, int size)
{
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(size);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
}

} // namespace

MatrixGrid::MatrixGrid(Cells cells, QWidget *parent) : QTableWidget(parent), cells(cells)
{
    installGridAccessibility();
    fixSections(horizontalHeader(), CellWidth);
    fixSections(verticalHeader(), CellHeight);
    horizontalHeader()->setFixedHeight(HeaderSize);
    verticalHeader()->setFixedWidth(HeaderSize);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    // The delegate shortens a long value so that it keeps its exponent; the
    // view's own eliding would cut it off.
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new CellDelegate(this));
    // Tab belongs to the window: it leaves the grid like any other control.
    setTabKeyNavigation(false);
    // One rectangle at a time, by dragging, Shift with the arrows or Ctrl+A;
    // the current cell always lies inside it and so is drawn highlighted.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(cells == Cells::Editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
    setScrollBars(false);
}

void MatrixGrid::showMatrix(const TMatrix &m, std::string_view separator)
{
    closeOpenEditor();
    // Clearing the cells resets Qt's model, and with it the current cell.
    const QModelIndex current = currentIndex();
    const int rows = std::max(m.Rows, 0);
    const int cols = std::max(m.Cols, 0);
    setHeadersShown(true);
    clearContents();
    setRowCount(rows);
    setColumnCount(cols);
    setScrollBars(gridHasScrollBars(m));
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r)
            setItem(r - 1, c - 1, newCell(qtText(formatGeneral(m.Data(r, c), separator))));
    setHorizontalHeaderLabels(indexLabels(cols));
    setVerticalHeaderLabels(indexLabels(rows));
    setEnabled(true);
    // The cell with the focus is drawn highlighted from the start; after a
    // refresh it stays where it was when it still exists.
    selectCurrentCell(current.isValid() ? std::min(current.row(), rows - 1) : 0,
                      current.isValid() ? std::min(current.column(), cols - 1) : 0);
}

void MatrixGrid::showEmpty()
{
    closeOpenEditor();
    clearContents();
    setRowCount(1);
    setColumnCount(1);
    setHeadersShown(false);
    setScrollBars(false);
    setEnabled(false);
}

CellTexts MatrixGrid::typedTexts()
{
    // An open cell editor holds text the user sees as typed: it counts.
    if (state() == QAbstractItemView::EditingState)
        if (QWidget *editor = indexWidget(currentIndex()))
            commitData(editor);

    CellTexts texts(static_cast<std::size_t>(rowCount()));
    for (int r = 1; r <= rowCount(); ++r) {
        for (int c = 1; c <= columnCount(); ++c) {
            const QTableWidgetItem *cell = item(r - 1, c - 1);
            texts[static_cast<std::size_t>(r - 1)].push_back(cell ? cell->text().toStdString() : std::string());
        }
    }
    return texts;
}

void MatrixGrid::showZeroIn(const std::vector<CellPosition> &rejected)
{
    for (const CellPosition &position : rejected) {
        if (QTableWidgetItem *cell = item(position.row - 1, position.col - 1))
            cell->setText(QStringLiteral("0"));
        else
            setItem(position.row - 1, position.col - 1, newCell(QStringLiteral("0")));
    }
}

std::optional<MatrixGrid::CellRange> MatrixGrid::selectedCells() const
{
    if (!isEnabled() || rowCount() == 0 || columnCount() == 0)
        return std::nullopt;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange &range = ranges.constFirst();
        return CellRange{range.topRow() + 1, range.leftColumn() + 1, range.bottomRow() + 1, range.rightColumn() + 1};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return CellRange{1, 1, 1, 1};
    return CellRange{current.row() + 1, current.column() + 1, current.row() + 1, current.column() + 1};
}

std::optional<MatrixGrid::CellRange> MatrixGrid::cellAt(const QPoint &viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!isEnabled() || !index.isValid())
        return std::nullopt;
    return CellRange{index.row() + 1, index.column() + 1, index.row() + 1, index.column() + 1};
}

void MatrixGrid::selectCells(const CellRange &range)
{
    if (range.bottom > rowCount() || range.right > columnCount())
        return;
    setCurrentCell(range.top - 1, range.left - 1, QItemSelectionModel::NoUpdate);
    clearSelection();
    setRangeSelected({range.top - 1, range.left - 1, range.bottom - 1, range.right - 1}, true);
}

void MatrixGrid::setScrollBars(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

bool MatrixGrid::hasScrollBars() const
{
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void MatrixGrid::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            moveToNextCellDown();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (modifiers == Qt::NoModifier && cells == Cells::Editable) {
            clearSelectedCells();
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab leaves the grid too, as it leaves a text area; plain Tab
        // never gets here (the window moves the focus first).
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return;
    default: break;
    }
    QTableWidget::keyPressEvent(event);
}

void MatrixGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // Qt tells assistive technology of the grid's focus only after this
    // event; the cell that has it follows, so that it is what is read last.
    QTimer::singleShot(0, this, [this] { announceCurrentCell(this); });
}

void MatrixGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt's table view gives the focus to the new current cell in what it
    // tells assistive technology, even in a grid without the focus (as a
    // refresh moves it); only the focused grid's cell has it.
    if (hasFocus()) {
        QTableWidget::currentChanged(current, previous);
        announceCurrentPlace(this);
    } else
        QAbstractItemView::currentChanged(current, previous);
}

void MatrixGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem:
        // Tab in the editor: the cell keeps its text and the focus moves on
        // to the next control, which commits the grid.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    case QAbstractItemDelegate::SubmitModelCache:
        // Enter in the editor.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveToNextCellDown();
        return;
    default: QTableWidget::closeEditor(editor, hint);
    }
}

bool MatrixGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    // F2 edits the text as it is, the cursor at its end; typing on a cell
    // replaces it (Qt selects the old text for that).
    if (trigger == EditKeyPressed)
        if (auto *editor = qobject_cast<QLineEdit *>(indexWidget(index)))
            editor->end(false);
    return true;
}

void MatrixGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // Scrolled to its end, Qt aligns the last cell with the far edge, which
    // leaves a piece of a cell beside the header. Whole cells instead: the
    // first visible one starts at the header, the space left over is at the
    // far end.
    bool moved = false;
    for (auto [bar, header] :
         {std::pair{horizontalScrollBar(), horizontalHeader()}, std::pair{verticalScrollBar(), verticalHeader()}}) {
        const int wholeCellOffset = header->sectionPosition(bar->value());
        if (bar->maximum() > 0 && header->offset() != wholeCellOffset) {
            header->setOffset(wholeCellOffset);
            moved = true;
        }
    }
    if (moved) {
        viewport()->update();
        updateEditorGeometries();
    }
}

void MatrixGrid::moveToNextCellDown()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || rowCount() == 0 || columnCount() == 0)
        return;
    int row = current.row() + 1;
    int column = current.column();
    if (row >= rowCount()) {
        row = 0;
        column = (column + 1) % columnCount();
    }
    selectCurrentCell(row, column);
}

void MatrixGrid::clearSelectedCells()
{
    QModelIndexList chosen = selectedIndexes();
    if (chosen.isEmpty() && currentIndex().isValid())
        chosen << currentIndex();
    for (const QModelIndex &index : chosen) {
        if (QTableWidgetItem *cell = item(index.row(), index.column()))
            cell->setText(QString());
        else
            setItem(index.row(), index.column(), newCell(QString()));
    }
}

void MatrixGrid::selectCurrentCell(int row, int column)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
}

void MatrixGrid::closeOpenEditor()
{
    if (state() == QAbstractItemView::EditingState)
        if (QWidget *editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void MatrixGrid::setHeadersShown(bool shown)
{
    horizontalHeader()->setVisible(shown);
    verticalHeader()->setVisible(shown);
}

QTableWidgetItem *MatrixGrid::newCell(const QString &text) const
{
    auto *cell = new QTableWidgetItem(text);
    if (cells == Cells::ReadOnly)
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

} // namespace orvalen
