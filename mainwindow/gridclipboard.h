#pragma once
// Copy, Paste and Select all for a matrix grid: the standard shortcuts, and
// a context menu of the grid's own opened by a right-click, the Menu key or
// Shift+F10. What a copy or a paste does to the matrices is the window's.

#include "workspace.h"

#include <QObject>

#include <functional>
#include <string_view>

class QAction;
class QLineEdit;
class QMenu;
class QPoint;

namespace orvalen {

class MatrixGrid;

class GridClipboard : public QObject {
    Q_OBJECT
public:
    enum class Paste { Allowed, Refused };

    // Becomes a child of grid. A grid whose Paste is refused still asks
    // (pasteRequested), so that the window can say why; its menu entry is
    // disabled. editorPaste tells where a text pasted in a cell editor goes.
    GridClipboard(MatrixGrid *grid, Paste paste, std::function<EditorPaste(std::string_view)> editorPaste);

    QMenu *menu() const { return contextMenu; }
    // Opens the menu at a viewport point, or at the current cell.
    void openMenu(const QPoint &viewportPoint);
    void openMenuAtCurrentCell();

signals:
    // The user asked to copy the selected cells.
    void copyRequested();
    // The user asked to paste text with its first cell at (row, col),
    // counted from 1.
    void pasteRequested(const QString &text, int row, int col);
    // The clipboard holds more text than any paste can use; it was not read.
    void pasteTooLarge();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pasteIntoGrid();
    // Ctrl+V in an open cell editor: a block goes into the grid at the
    // edited cell, a single value into the editor as text.
    bool pasteIntoEditor(QLineEdit *editor);
    void openEditorMenu(QLineEdit *editor, const QPoint &globalPos);

    MatrixGrid *grid;
    std::function<EditorPaste(std::string_view)> editorPaste;
    QMenu *contextMenu;
    QAction *copyAction;
    QAction *pasteAction;
    QAction *selectAllAction;
};

} // namespace orvalen
