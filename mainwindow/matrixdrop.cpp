#include "matrixdrop.h"

#include "matrixgrid.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace orvalen {
namespace {

// The bytes of a local file URL's path. A name need not be UTF-8, and its
// percent escapes are its own bytes, where toLocalFile would put U+FFFD in
// place of those it cannot decode, naming no file.
QByteArray localFileName(const QUrl &url)
{
    if (!url.host().isEmpty())
        return QFile::encodeName(url.toLocalFile()); // //host/path, as Qt spells it
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

} // namespace

DroppedMatrix droppedMatrix(const QMimeData *data)
{
    if (!data)
        return {};
    // A file manager offers the file as a URL and its path as text: the
    // file is what was meant.
    if (data->hasUrls()) {
        DroppedMatrix files{DroppedMatrix::Kind::Files, {}, {}};
        for (const QUrl &url : data->urls()) {
            if (!url.isLocalFile())
                return {};
            files.fileNames.push_back(localFileName(url).toStdString());
        }
        return files.fileNames.empty() ? DroppedMatrix{} : files;
    }
    if (data->hasText())
        return {DroppedMatrix::Kind::Text, data->text(), {}};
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
        if (dropped.kind == DroppedMatrix::Kind::Files) {
            emit filesDropped(dropped.fileNames);
            return true;
        }
        // On a cell the text starts there; elsewhere on the panel, at the
        // grid's selection as a paste would.
        const QPoint onGrid = grid->viewport()->mapFrom(panel, drop->position().toPoint());
        auto target = grid->viewport()->rect().contains(onGrid) ? grid->cellAt(onGrid) : std::nullopt;
        if (!target)
            target = grid->selectedCells();
        emit textDropped(dropped.content, target ? target->top : 1, target ? target->left : 1);
        return true;
    }
    default: return false;
    }
}

} // namespace orvalen
