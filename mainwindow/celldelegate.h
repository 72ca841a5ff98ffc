#pragma once
// How the cells of a matrix grid are drawn and edited: a text too long for
// its cell is shortened so that it still reads as its number (and drawn
// condensed when even its shortest form is too wide), every cell
// shows its full text as a tooltip, and Enter in the editor ends the edit at
// once, so the grid can move on as a spreadsheet does.

#include <QStyledItemDelegate>

namespace orvalen {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    // The width a cell's text may take.
    static int textWidth(const QStyleOptionViewItem &option);
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *editor, QEvent *event) override;
};

} // namespace orvalen
