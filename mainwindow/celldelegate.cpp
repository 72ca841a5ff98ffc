#include "celldelegate.h"

#include "numberfit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>

namespace orvalen {

void CellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!option->features.testFlag(QStyleOptionViewItem::HasDisplay))
        return;
    const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
    // The style keeps this margin free on both sides of a cell's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    option->text = fitNumberText(option->text, option->fontMetrics, option->rect.width() - 2 * margin);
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
            emit closeEditor(editor, shiftTab ? QAbstractItemDelegate::EditPreviousItem
                                              : QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace orvalen
