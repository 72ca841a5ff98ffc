#include "matrixgrid.h"

#include "numbertext.h"
#include "qttext.h"

#include <QHeaderView>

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
    fixSections(horizontalHeader(), CellWidth);
    fixSections(verticalHeader(), CellHeight);
    horizontalHeader()->setFixedHeight(HeaderSize);
    verticalHeader()->setFixedWidth(HeaderSize);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    // A long value is cut at the cell edge, not shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(cells == Cells::Editable
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    setScrollBars(false);
}

void MatrixGrid::showMatrix(const TMatrix &m, std::string_view separator)
{
    closeOpenEditor();
    const int rows = std::max(m.Rows, 0);
    const int cols = std::max(m.Cols, 0);
    setHeadersShown(true);
    clearContents();
    setRowCount(rows);
    setColumnCount(cols);
    setScrollBars(m.Cols > 5 || m.Rows > 5);
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r)
            setItem(r - 1, c - 1, newCell(qtText(formatGeneral(m.Data(r, c), separator))));
    setHorizontalHeaderLabels(indexLabels(cols));
    setVerticalHeaderLabels(indexLabels(rows));
    setEnabled(true);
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

void MatrixGrid::setScrollBars(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

bool MatrixGrid::hasScrollBars() const
{
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
        && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

int MatrixGrid::drawnColumnCount() const
{
    return columnCount() + (verticalHeader()->isHidden() ? 0 : 1);
}

int MatrixGrid::drawnRowCount() const
{
    return rowCount() + (horizontalHeader()->isHidden() ? 0 : 1);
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
