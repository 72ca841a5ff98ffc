#pragma once
// How the cells of a matrix grid are drawn and edited: a text too long for
// its cell is shortened so that it still reads as its number, every cell
// shows its full text as a tooltip, and Enter in the editor ends the edit at
// once, so the grid can move on as a spreadsheet does.

#include <QStyledItemDelegate>

namespace orvalen {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *editor, QEvent *event) override;
};

} // namespace orvalen
