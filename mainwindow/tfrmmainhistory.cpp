// Undo and Redo in the window: the keys, and the typed cells they take in
// before they step through the workspace's history.

#include "tfrmmain.h"

#include "errorreport.h"
#include "matrixgrid.h"

#include <QAction>
#include <QApplication>

namespace orvalen {
namespace {

QAction *historyAction(QWidget *window, const char *name, const char *text, QList<QKeySequence> keys)
{
    auto *action = new QAction(TfrmMain::tr(text), window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // Anywhere in the window; an open cell editor keeps the keys for the
    // undo of its own text.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

} // namespace

void TfrmMain::createHistoryActions()
{
    QAction *undo = historyAction(this, "actionUndo", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Undo"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction *redo = historyAction(this, "actionRedo", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Redo"),
                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo, &QAction::triggered, this, guarded(this, &TfrmMain::undoChange));
    connect(redo, &QAction::triggered, this, guarded(this, &TfrmMain::redoChange));
}

void TfrmMain::undoChange()
{
    // Typing not yet committed is the latest change: it is what goes first.
    commitFocusedGrid();
    work.undo();
}

void TfrmMain::redoChange()
{
    commitFocusedGrid();
    work.redo();
}

void TfrmMain::commitFocusedGrid()
{
    const QWidget *focus = QApplication::focusWidget();
    for (Operand which : {Operand::A, Operand::B}) {
        const MatrixGrid *grid = panel(which).grid;
        if (focus && (focus == grid || grid->isAncestorOf(focus)))
            commitOperand(which);
    }
}

} // namespace orvalen
