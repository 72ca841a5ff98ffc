/*
 * Presents a MatrixGrid to assistive technology as a table whose children are its cells and shown
 * headers. Qt obtains the table through gridFactory; the table creates each child on demand,
 * registers it with QAccessible and keeps its id under its child number. Children hold only a row
 * and a column and read text, place and state from the grid when asked. Shape supplies one
 * numbering for the table's children and for the focus events sent at the end, so an event's
 * number leads back to the right cell. The factory has to be installed before Qt first looks up a
 * grid's interface, because Qt keeps the interface it finds.
 */
#include "gridaccessible.h"

#include "matrixgrid.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>

#include <map>

namespace orvalen {
namespace {

// The shape of the children: cells across and down, the header row and
// column included when shown. Children are numbered row by row from the
// top left corner, as Qt's item views number them in their events.
struct Shape {
    int rows, columns;
    bool headerRow, headerColumn;

    static Shape of(const MatrixGrid *grid)
    {
        // isHidden, not isVisible: a header in a window not yet shown is invisible but not hidden,
        // and the numbering must not depend on that.
        return {grid->rowCount(), grid->columnCount(), !grid->horizontalHeader()->isHidden(),
                !grid->verticalHeader()->isHidden()};
    }
    int across() const { return columns + (headerColumn ? 1 : 0); }
    int down() const { return rows + (headerRow ? 1 : 0); }
    // Row and column from 0; -1 stands for the header.
    int indexOf(int row, int column) const
    {
        // With 3 columns and both headers shown, a line is 4 across: the corner (-1, -1) is 0, the
        // header of column 2 is 3, cell (0, 0) is 5 and the header of row 1 is 8. Pass -1 only for
        // a header that is shown; otherwise the number is negative or belongs to another child.
        return (row + (headerRow ? 1 : 0)) * across() + column + (headerColumn ? 1 : 0);
    }
    bool operator==(const Shape &) const = default;
};

class GridTableAccessible;

// One child of the table: a cell, a header cell, or the corner.
class GridPartAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridPartAccessible(MatrixGrid *grid, int row, int column) : grid(grid), row(row), column(column) {}

    // A client may keep a part after the grid has shrunk, lost a header or been destroyed, so
    // validity is worked out anew at each call. A header's -1 passes the upper bounds and then
    // depends on that header being shown; the corner needs both.
    bool isValid() const override
    {
        if (!grid)
            return false;
        const Shape shape = Shape::of(grid);
        return row < shape.rows && column < shape.columns && (row >= 0 || shape.headerRow)
            && (column >= 0 || shape.headerColumn);
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return grid ? grid->window()->windowHandle() : nullptr; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // Qt hands back the same registered interface for the grid at each query, which lets the
    // table's indexOfChild recognise its children by comparing pointers.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        // Spoken places count from 1: the cell at (0, 2) is "row 1, column 3".
        if (grid && kind == QAccessible::Description && isCell())
            return QCoreApplication::translate("orvalen::MatrixGrid", "row %1, column %2").arg(row + 1).arg(column + 1);
        if (!grid || kind != QAccessible::Name)
            return {};
        if (isCell()) {
            const QTableWidgetItem *cell = grid->item(row, column);
            // A cell that has no item yet reads as empty.
            return cell ? cell->text() : QString();
        }
        if (row < 0 && column >= 0)
            return grid->model()->headerData(column, Qt::Horizontal).toString();
        if (column < 0 && row >= 0)
            return grid->model()->headerData(row, Qt::Vertical).toString();
        // The corner, with both numbers -1, has no name.
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect area;
        if (isCell()) {
            // Viewport coordinates, turned into screen ones. A cell scrolled out of sight keeps a
            // rectangle outside the viewport, which state() uses to tell that it is offscreen.
            area = grid->visualRect(grid->model()->index(row, column));
            return QRect(grid->viewport()->mapToGlobal(area.topLeft()), area.size());
        }
        if (row < 0 && column >= 0) {
            const QHeaderView *header = grid->horizontalHeader();
            area = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
            return QRect(header->viewport()->mapToGlobal(area.topLeft()), area.size());
        }
        if (column < 0 && row >= 0) {
            const QHeaderView *header = grid->verticalHeader();
            area = QRect(0, header->sectionViewportPosition(row), header->width(), header->sectionSize(row));
            return QRect(header->viewport()->mapToGlobal(area.topLeft()), area.size());
        }
        // The corner lies outside the viewport, so it is measured in the grid's own coordinates,
        // just inside the frame and as large as the two headers make it.
        area = QRect(grid->frameWidth(), grid->frameWidth(), grid->verticalHeader()->width(),
                     grid->horizontalHeader()->height());
        return QRect(grid->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::Role role() const override
    {
        if (row < 0 && column >= 0)
            return QAccessible::ColumnHeader;
        if (column < 0 && row >= 0)
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.disabled = !grid->isEnabled();
        const QRect area = rect();
        const QRect view(grid->viewport()->mapToGlobal(QPoint(0, 0)), grid->viewport()->size());
        // A cell that is partly in view still counts as visible.
        if (isCell() && !view.intersects(area))
            state.invisible = state.offscreen = true;
        // Headers and the corner leave here, since the model has no index for -1.
        if (!isCell()) {
            state.readOnly = true;
            return state;
        }
        const QModelIndex index = grid->model()->index(row, column);
        state.focusable = true;
        state.selectable = true;
        state.selected = grid->selectionModel()->isSelected(index);
        // The current cell of a grid without the focus is only where the
        // focus will be; only that of the focused grid has it.
        state.focused = grid->hasFocus() && grid->currentIndex() == index;
        if (index.flags() & Qt::ItemIsEditable)
            state.editable = true;
        else
            state.readOnly = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void: the two bases lie at different
        // addresses, and the caller turns the pointer straight back into the cell interface.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // Through state(), so a header or a part that is no longer valid answers false.
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return column; }
    int rowIndex() const override { return row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool isCell() const { return row >= 0 && column >= 0; }
    GridTableAccessible *tableOf() const;

    // Becomes null when the grid is destroyed, so that a part still held by a client can answer as
    // invalid.
    QPointer<MatrixGrid> grid;
    int row, column;
};

// The grid as a table; its children are made when first asked for and kept
// until the grid's shape changes.
class GridTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTableAccessible(MatrixGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The parts belong to Qt's registry once registered, so they are removed through it.
    ~GridTableAccessible() override { forgetParts(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override
    {
        const Shape shape = Shape::of(grid());
        return shape.across() * shape.down();
    }
    QAccessibleInterface *child(int index) const override
    {
        const Shape shape = Shape::of(grid());
        // This also guards the division below: with no columns and no header column a line is 0
        // across, the product is 0 and no index passes.
        if (index < 0 || index >= shape.across() * shape.down())
            return nullptr;
        // The inverse of Shape::indexOf. With 4 across and both headers shown, child 6 is row 6 /
        // 4 - 1 = 0, column 6 % 4 - 1 = 1.
        return part(index / shape.across() - (shape.headerRow ? 1 : 0),
                    index % shape.across() - (shape.headerColumn ? 1 : 0));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || child->parent() != this)
            return -1;
        // The const_cast is needed only because Qt declares tableCellInterface() non-const. Header
        // parts report -1 for their row or column, as indexOf expects.
        if (const QAccessibleTableCellInterface *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface())
            return Shape::of(grid()).indexOf(cell->rowIndex(), cell->columnIndex());
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in screen coordinates. Only body cells are found this way; headers are
        // reached by their child number.
        const QPoint point = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(point);
        return index.isValid() ? part(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = grid()->currentIndex();
        // The same rule as a part's focused state: without the grid's focus, no child has it.
        if (!grid()->hasFocus() || !current.isValid())
            return nullptr;
        return part(current.row(), current.column());
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= grid()->rowCount() || column >= grid()->columnCount())
            return nullptr;
        return part(row, column);
    }
    int selectedCellCount() const override { return int(grid()->selectionModel()->selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : grid()->selectionModel()->selectedIndexes())
            cells << part(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override { return grid()->model()->headerData(row, Qt::Vertical).toString(); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return grid()->columnCount(); }
    int rowCount() const override { return grid()->rowCount(); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // Qt lists a column here only when it is selected in all its rows; single selected cells
        // do not count.
        for (const QModelIndex &index : grid()->selectionModel()->selectedColumns())
            columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex &index : grid()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override { return grid()->selectionModel()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return grid()->selectionModel()->isRowSelected(row); }
    // Selection stays the keyboard's and the mouse's.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // Cells read their texts afresh; only a new shape renumbers them.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetParts();
    }

    // The part for a row and column, -1 standing for a shown header. The registry owns the result,
    // and the next call after a change of shape deletes it, so callers should not store the
    // pointer.
    QAccessibleInterface *part(int row, int column) const
    {
        const Shape shape = Shape::of(grid());
        // Hiding or showing a header renumbers the children without any model change, so
        // modelChange alone would leave parts under outdated numbers.
        if (!(shape == partsShape))
            forgetParts();
        partsShape = shape;
        const int index = shape.indexOf(row, column);
        // The registry may have dropped the interface since; its id then finds nothing, and a new
        // part takes its place.
        if (const auto known = parts.find(index); known != parts.end())
            if (QAccessibleInterface *made = QAccessible::accessibleInterface(known->second))
                return made;
        auto *made = new GridPartAccessible(grid(), row, column);
        parts[index] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

private:
    // The cast holds because gridFactory makes this table only for a MatrixGrid.
    MatrixGrid *grid() const { return static_cast<MatrixGrid *>(widget()); }
    void forgetParts() const
    {
        for (const auto &[index, id] : parts)
            QAccessible::deleteAccessibleInterface(id);
        parts.clear();
    }

    // By child number. Ids are kept rather than pointers, so an interface deleted elsewhere is
    // noticed instead of used. Mutable, as Qt's const queries create the children.
    mutable std::map<int, QAccessible::Id> parts;
    mutable Shape partsShape{0, 0, false, false};
};

QList<QAccessibleInterface *> GridPartAccessible::columnHeaderCells() const
{
    GridTableAccessible *table = tableOf();
    // A column header asked for its own header gets itself; the corner gets none.
    if (!table || column < 0 || grid->horizontalHeader()->isHidden())
        return {};
    return {table->part(-1, column)};
}

QList<QAccessibleInterface *> GridPartAccessible::rowHeaderCells() const
{
    GridTableAccessible *table = tableOf();
    // With the header column hidden, -1 would name a wrong child: in 3 columns under a header row,
    // (1, -1) gives 2 * 3 - 1 = 5, the number of cell (0, 2).
    if (!table || row < 0 || grid->verticalHeader()->isHidden())
        return {};
    return {table->part(row, -1)};
}

GridTableAccessible *GridPartAccessible::tableOf() const
{
    return grid ? static_cast<GridTableAccessible *>(QAccessible::queryAccessibleInterface(grid)) : nullptr;
}

QAccessibleInterface *gridFactory(const QString &className, QObject *object)
{
    // Qt tries an object's class name and then those of its base classes, so a subclass of
    // MatrixGrid gets this table too. A null result leaves the object to other factories.
    if (className == QLatin1String(MatrixGrid::staticMetaObject.className()) && object && object->isWidgetType())
        return new GridTableAccessible(static_cast<MatrixGrid *>(object));
    return nullptr;
}

} // namespace

void installGridAccessibility()
{
    // A static's initializer runs once, so repeated calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    (void)installed;
}

int gridChildIndex(const MatrixGrid *grid, int row, int column)
{
    return Shape::of(grid).indexOf(row, column);
}

void announceCurrentCell(MatrixGrid *grid)
{
    // Without the grid's focus the event would contradict the cell's own state, which then denies
    // having it.
    if (!QAccessible::isActive() || !grid->hasFocus() || !grid->currentIndex().isValid())
        return;
    QAccessibleEvent event(grid, QAccessible::Focus);
    // Only the number travels with the event; Qt finds the cell by passing it to the table's
    // child().
    event.setChild(gridChildIndex(grid, grid->currentIndex().row(), grid->currentIndex().column()));
    QAccessible::updateAccessibility(&event);
    // After the focus event, so that the place is told of a cell already known to have the focus.
    announceCurrentPlace(grid);
}

void announceCurrentPlace(MatrixGrid *grid)
{
    if (!QAccessible::isActive() || !grid->hasFocus() || !grid->currentIndex().isValid())
        return;
    // A screen reader reads a cell that gets the focus by its text (or its
    // whole row) alone; the cell's description, told as a change, adds
    // where it is.
    QAccessibleEvent event(grid, QAccessible::DescriptionChanged);
    event.setChild(gridChildIndex(grid, grid->currentIndex().row(), grid->currentIndex().column()));
    QAccessible::updateAccessibility(&event);
}

} // namespace orvalen
