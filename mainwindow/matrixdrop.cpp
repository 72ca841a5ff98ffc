/*
 * Sorts what a drag carries into a file, a text or nothing, and turns drops on the panel into
 * signals. The same sorting runs while the drag moves and again at the drop, so the panel accepts
 * just what it can then deliver. The matrices are left to the receivers of the signals.
 */
#include "matrixdrop.h"

#include "matrixgrid.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace orvalen {

DroppedMatrix droppedMatrix(const QMimeData *data)
{
    if (!data)
        return {};
    // A file manager offers the file as a URL and its path as text: the
    // file is what was meant.
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        // Several files or a web address end as nothing, even when the data also has text.
        if (urls.size() == 1 && urls.constFirst().isLocalFile())
            return {DroppedMatrix::Kind::File, urls.constFirst().toLocalFile()};
        return {};
    }
    if (data->hasText())
        return {DroppedMatrix::Kind::Text, data->text()};
    return {};
}

MatrixDrop::MatrixDrop(QWidget *panel, MatrixGrid *grid) : QObject(panel), panel(panel), grid(grid)
{
    panel->setAcceptDrops(true);
    panel->installEventFilter(this);
}

bool MatrixDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != panel)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (droppedMatrix(drag->mimeData()).kind != DroppedMatrix::Kind::None
            && (drag->possibleActions() & Qt::CopyAction)) {
            // Set before accepting, so that a source preferring a move is told copy and keeps its
            // original.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const DroppedMatrix dropped = droppedMatrix(drop->mimeData());
        if (dropped.kind == DroppedMatrix::Kind::None) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (dropped.kind == DroppedMatrix::Kind::File) {
            emit fileDropped(dropped.content);
            return true;
        }
        // On a cell the text starts there; elsewhere on the panel, at the
        // grid's selection as a paste would.
        const QPoint onGrid = grid->viewport()->mapFrom(panel, drop->position().toPoint());
        // The drop position is relative to the panel, so it is mapped to the viewport first; a
        // point outside that skips the cell lookup.
        auto target = grid->viewport()->rect().contains(onGrid) ? grid->cellAt(onGrid) : std::nullopt;
        if (!target)
            target = grid->selectedCells();
        // Without a cell or a selection, as in a disabled grid, the text starts at (1, 1).
        emit textDropped(dropped.content, target ? target->top : 1, target ? target->left : 1);
        return true;
    }
    default: return false;
    }
}

} // namespace orvalen
