#include "gridclipboard.h"

#include "clipboardtext.h"
#include "matrixgrid.h"
#include "pasteplan.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace orvalen {
namespace {

bool opensContextMenu(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

QAction *menuAction(QMenu *menu, const char *name, const QString &text, QList<QKeySequence> keys)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // The keys act while the grid, or its cell editor, has the focus; the
    // editor's own Copy and Paste of text win inside it.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

GridClipboard::GridClipboard(MatrixGrid *grid, Paste paste, std::function<EditorPaste(std::string_view)> editorPaste)
    : QObject(grid), grid(grid), editorPaste(std::move(editorPaste)), contextMenu(new QMenu(grid))
{
    contextMenu->setObjectName(grid->objectName() + QStringLiteral("Menu"));
    copyAction = menuAction(contextMenu, "actionCopy", tr("&Copy"), QKeySequence::keyBindings(QKeySequence::Copy));
    pasteAction = menuAction(contextMenu, "actionPaste", tr("&Paste"), QKeySequence::keyBindings(QKeySequence::Paste));
    contextMenu->addSeparator();
    selectAllAction = menuAction(contextMenu, "actionSelectAll", tr("Select &all"),
                                 QKeySequence::keyBindings(QKeySequence::SelectAll));
    grid->addActions({copyAction, pasteAction, selectAllAction});

    connect(copyAction, &QAction::triggered, this, &GridClipboard::copyRequested);
    connect(pasteAction, &QAction::triggered, this, &GridClipboard::pasteIntoGrid);
    connect(selectAllAction, &QAction::triggered, grid, &MatrixGrid::selectAll);
    // The shortcut works in the result grid too, where the window explains
    // the refusal; only the menu entry is greyed.
    connect(contextMenu, &QMenu::aboutToShow, this, [this, paste] {
        const bool hasCells = this->grid->selectedCells().has_value();
        copyAction->setEnabled(hasCells);
        selectAllAction->setEnabled(hasCells);
        pasteAction->setEnabled(paste == Paste::Allowed);
    });
    connect(contextMenu, &QMenu::aboutToHide, this, [this] {
        for (QAction *action : {copyAction, pasteAction, selectAllAction})
            action->setEnabled(true);
    });

    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

void GridClipboard::openMenu(const QPoint &viewportPoint)
{
    contextMenu->popup(grid->viewport()->mapToGlobal(viewportPoint));
}

void GridClipboard::openMenuAtCurrentCell()
{
    const QRect cell = grid->visualRect(grid->currentIndex());
    const QPoint corner = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
    contextMenu->popup(grid->viewport()->mapToGlobal(corner));
    contextMenu->setActiveAction(contextMenu->actions().constFirst());
}

bool GridClipboard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildPolished && watched == grid->viewport()) {
        // The cell editor, opened on the viewport (only polished is it a
        // whole line edit).
        if (auto *editor = qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(event)->child()))
            editor->installEventFilter(this);
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        if (auto *editor = qobject_cast<QLineEdit *>(watched)) {
            openEditorMenu(editor, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu && (watched == grid || watched == grid->viewport())) {
        // A right-click reaches the viewport, the Menu key the grid itself.
        const auto *request = static_cast<QContextMenuEvent *>(event);
        if (contextMenu->isVisible())
            return true;
        if (request->reason() == QContextMenuEvent::Mouse && watched == grid->viewport())
            openMenu(request->pos());
        else
            openMenuAtCurrentCell();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == grid && opensContextMenu(key)) {
        // Kept from the window, whose own menu these keys open elsewhere.
        if (!contextMenu->isVisible())
            openMenuAtCurrentCell();
        return true;
    }
    if (auto *editor = qobject_cast<QLineEdit *>(watched); editor && key->matches(QKeySequence::Paste))
        return pasteIntoEditor(editor);
    return false;
}

void GridClipboard::pasteIntoGrid()
{
    const auto target = grid->selectedCells();
    const ClipboardText clipboard = clipboardText(MaxPasteText);
    if (clipboard.tooLarge)
        emit pasteTooLarge();
    else
        emit pasteRequested(clipboard.text, target ? target->top : 1, target ? target->left : 1);
}

void GridClipboard::openEditorMenu(QLineEdit *editor, const QPoint &globalPos)
{
    // The editor's own menu, whose Paste takes a block into the grid as the
    // keys do instead of running its lines together in the editor.
    QMenu *menu = editor->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the entry only by its text, in its own translation (the
    // context is not written out, so that the text stays out of ours).
    static const char *const lineEditContext = "QLineEdit";
    const QString pasteText = QCoreApplication::translate(lineEditContext, "&Paste");
    for (QAction *paste : menu->actions()) {
        if (paste->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
            continue;
        disconnect(paste, &QAction::triggered, editor, nullptr);
        connect(paste, &QAction::triggered, editor, [this, editor] {
            if (!pasteIntoEditor(editor))
                editor->paste();
        });
    }
    menu->popup(globalPos);
}

bool GridClipboard::pasteIntoEditor(QLineEdit *editor)
{
    const ClipboardText clipboard = clipboardText(MaxPasteText);
    if (clipboard.tooLarge) {
        emit pasteTooLarge();
        return true;
    }
    const QString &text = clipboard.text;
    const QByteArray utf8 = text.toUtf8();
    const EditorPaste paste = editorPaste({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    if (paste.into == EditorPaste::Into::Nothing)
        return false; // nothing of ours: the editor pastes as it does
    if (paste.into == EditorPaste::Into::Editor) {
        editor->insert(QString::fromStdString(paste.text));
        return true;
    }
    const QModelIndex edited = grid->currentIndex();
    emit pasteRequested(text, edited.isValid() ? edited.row() + 1 : 1, edited.isValid() ? edited.column() + 1 : 1);
    return true;
}

} // namespace orvalen
