#include "celldelegate.h"

#include "numberfit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace orvalen {

int CellDelegate::textWidth(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The style keeps this margin free on both sides of a cell's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.width() - 2 * margin;
}

void CellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->features.testFlag(QStyleOptionViewItem::HasDisplay))
        option->text = fitNumberText(option->text, option->fontMetrics, textWidth(*option));
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const int available = textWidth(cell);
    const int needed = cell.fontMetrics.horizontalAdvance(cell.text);
    const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    if (needed <= available || available <= 0) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        return;
    }
    // The cell as usual without its text, then the text squeezed into the
    // width: narrower letters, but every one of them there.
    const QString text = cell.text;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget)
                           .marginsRemoved(QMargins((option.rect.width() - available) / 2, 0, 0, 0));
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (cell.state & QStyle::State_Active)                                ? QPalette::Active
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->translate(area.left(), 0);
    painter->scale(qreal(available) / needed, 1.0);
    painter->drawText(QRect(0, area.top(), needed, area.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

bool CellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view, option.rect);
    return true;
}

bool CellDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Qt ends an edit on Enter only after a round through the event loop;
    // ending it here lets the grid move to the next cell at once.
    // Shift+Tab may come as Tab with Shift, which Qt would take for Tab.
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool shiftTab = key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || shiftTab) {
            emit commitData(editor);
            emit closeEditor(
                editor, shiftTab ? QAbstractItemDelegate::EditPreviousItem : QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace orvalen
