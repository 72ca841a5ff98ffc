// The main window from the keyboard: a shortcut for every command, acting on
// the operand whose panel has or last had the focus, Enter on the push
// buttons, and the list of shortcuts in the window menu.

#include "tfrmmain.h"

#include "buttonkeys.h"
#include "errorreport.h"
#include "windowmenu.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace orvalen {

struct TfrmMain::KeyCommand {
    QKeyCombination keys[2];
    const char *what;
    // The button whose command the keys give, for the current panel and operand.
    QAbstractButton *(*button)(TfrmMain &window, Panel panel, Operand operand);
};

// Ctrl+O and Ctrl+S as everywhere; the rest after the pictures and what the
// commands do. None of them is a key that a cell editor or a text field keeps
// for itself (Ctrl+E and Ctrl+D move and delete in Qt's line editors on X11).
const TfrmMain::KeyCommand TfrmMain::keyCommands[] = {
    {{Qt::CTRL | Qt::Key_O},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Open a matrix file into the current operand"),
     [](TfrmMain &w, Panel, Operand operand) -> QAbstractButton * { return w.panel(operand).btnOpen; }},
    {{Qt::CTRL | Qt::Key_S},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Save the current operand as its grid shows it"),
     [](TfrmMain &w, Panel, Operand operand) -> QAbstractButton * { return w.panel(operand).btnSave; }},
    {{Qt::CTRL | Qt::Key_0},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Zero matrix"),
     [](TfrmMain &w, Panel, Operand operand) -> QAbstractButton * { return w.panel(operand).btnZero; }},
    {{Qt::CTRL | Qt::Key_1},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Identity matrix"),
     [](TfrmMain &w, Panel, Operand operand) -> QAbstractButton * { return w.panel(operand).btnIdentity; }},
    {{Qt::CTRL | Qt::Key_T},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Transpose"),
     [](TfrmMain &w, Panel, Operand operand) -> QAbstractButton * { return w.panel(operand).btnTranspose; }},
    {{Qt::CTRL | Qt::Key_I},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Inverse of the current operand into the result"),
     [](TfrmMain &w, Panel, Operand operand) -> QAbstractButton * {
         return operand == Operand::A ? w.btnMatAInverse : w.btnMatBInverse;
     }},
    {{Qt::CTRL | Qt::SHIFT | Qt::Key_D},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Determinant of the current matrix (A, B or the result)"),
     [](TfrmMain &w, Panel panel, Operand) -> QAbstractButton * {
         if (panel == Panel::C)
             return w.btnMatCDeterminant;
         return w.panel(panel == Panel::A ? Operand::A : Operand::B).btnDeterminant;
     }},
    {{Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A + B"),
     [](TfrmMain &w, Panel, Operand) -> QAbstractButton * { return w.btnAddAB; }},
    {{Qt::CTRL | Qt::Key_Minus},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A − B"),
     [](TfrmMain &w, Panel, Operand) -> QAbstractButton * { return w.btnSubAB; }},
    {{Qt::CTRL | Qt::Key_Asterisk, Qt::CTRL | Qt::Key_M},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A × B"),
     [](TfrmMain &w, Panel, Operand) -> QAbstractButton * { return w.btnMulAB; }},
    {{Qt::CTRL | Qt::SHIFT | Qt::Key_B},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy A to B"),
     [](TfrmMain &w, Panel, Operand) -> QAbstractButton * { return w.btnCopyAtoB; }},
    {{Qt::CTRL | Qt::SHIFT | Qt::Key_A},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy B to A"),
     [](TfrmMain &w, Panel, Operand) -> QAbstractButton * { return w.btnCopyBtoA; }},
    {{Qt::CTRL | Qt::SHIFT | Qt::Key_X},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Swap A and B"),
     [](TfrmMain &w, Panel, Operand) -> QAbstractButton * { return w.btnSwapAB; }},
    {{Qt::CTRL | Qt::Key_R},
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy the result into the current operand"),
     [](TfrmMain &w, Panel, Operand operand) -> QAbstractButton * {
         return operand == Operand::A ? w.btnCopyResultToA : w.btnCopyResultToB;
     }},
};

namespace {

bool within(const QWidget *container, const QWidget *widget)
{
    return widget && container->isAncestorOf(widget);
}

QList<QKeySequence> sequences(const QKeyCombination (&keys)[2])
{
    QList<QKeySequence> list;
    for (QKeyCombination key : keys)
        if (key.key() != Qt::Key_unknown && key.toCombined() != 0)
            list << QKeySequence(key);
    return list;
}

} // namespace

void TfrmMain::createKeyCommands()
{
    for (const KeyCommand &command : keyCommands) {
        auto *action = new QAction(tr(command.what), this);
        action->setShortcuts(sequences(command.keys));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, &command] { giveKeyCommand(command); });
        addAction(action);
    }
    auto *list = new QAction(tr("Keyboard shortcuts..."), this);
    list->setObjectName(QStringLiteral("actionKeyboardShortcuts"));
    list->setShortcut(QKeySequence(Qt::Key_F1));
    list->setShortcutContext(Qt::WindowShortcut);
    connect(list, &QAction::triggered, this, &TfrmMain::showKeyCommands);
    addAction(list);

    for (QPushButton *button : findChildren<QPushButton *>())
        pressOnEnter(button);
    describeShortcuts();
    panelWatch = connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget *, QWidget *newFocus) { followFocus(newFocus); });
}

void TfrmMain::describeShortcuts()
{
    // Assistive technology reads a button's shortcut in its description; the
    // hints stay as they are.
    for (const KeyCommand &command : keyCommands) {
        QStringList keys;
        for (const QKeySequence &sequence : sequences(command.keys))
            keys << sequence.toString(QKeySequence::NativeText);
        const QString description = tr("Shortcut: %1").arg(keys.join(tr(" or ")));
        for (auto [panel, operand] :
             {std::pair{Panel::A, Operand::A}, std::pair{Panel::B, Operand::B}, std::pair{Panel::C, Operand::A}}) {
            QAbstractButton *button = command.button(*this, panel, operand);
            button->setAccessibleDescription(description);
            // What a description that says more ends with.
            button->setProperty("shortcutDescription", description);
        }
    }
}

void TfrmMain::giveKeyCommand(const KeyCommand &command)
{
    QAbstractButton *button = command.button(*this, lastPanel, lastOperand);
    if (!button->isEnabled())
        return;
    // A push button takes the focus as a click gives it, so the grid that was
    // being typed into is committed first; a tool button leaves the focus
    // where it is, as its click does.
    if (button->focusPolicy() != Qt::NoFocus)
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
}

void TfrmMain::followFocus(QWidget *newFocus)
{
    if (!newFocus || newFocus->window() != this)
        return;
    if (within(panelA.group, newFocus))
        lastPanel = Panel::A, lastOperand = Operand::A;
    else if (within(panelB.group, newFocus))
        lastPanel = Panel::B, lastOperand = Operand::B;
    else if (within(grpMatrixC, newFocus))
        lastPanel = Panel::C;
    // The window menu's commands of the current operand follow its shape.
    updateMenuCommands();
}

QString TfrmMain::keyCommandList() const
{
    QStringList lines;
    for (const KeyCommand &command : keyCommands) {
        QStringList keys;
        for (const QKeySequence &sequence : sequences(command.keys))
            keys << sequence.toString(QKeySequence::NativeText);
        lines << keys.join(tr(" or ")) + QLatin1Char('\t') + tr(command.what);
    }
    // The menu commands two to a line, so the list still fits a small screen.
    const auto keysOf = [](const QAction *action) { return action->shortcut().toString(QKeySequence::NativeText); };
    const QString pairs[] = {tr("Multiply the current operand by a number, raise it to a power"),
                             tr("Trace, rank of the current operand into the result"),
                             tr("Reduced row echelon form, adjugate of the current operand")};
    for (std::size_t i = 0; i < std::size(pairs); ++i)
        lines << keysOf(actionsOfCurrent[2 * i]) + QStringLiteral(", ") + keysOf(actionsOfCurrent[2 * i + 1])
                + QLatin1Char('\t') + pairs[i];
    lines << keysOf(actionSolve) + QLatin1Char('\t') + tr("Solve A·X = B exactly into the result");
    lines << tr("Tab, Shift+Tab\tNext and previous control");
    lines << tr("Enter, Space\tPress the focused button");
    lines << tr("Arrows, Home, End, Page Up, Page Down\tMove between cells (Ctrl+Home, Ctrl+End: "
                "first and last cell)");
    lines << tr("Typing, F2\tReplace the cell, edit the cell; Escape cancels the edit");
    lines << tr("Enter in a grid\tNext cell down, then the top of the next column");
    lines << tr("Delete\tClear the cell");
    lines << tr("Up, Down in Rows or Cols\tOne row or column more or fewer");
    lines << tr("Shift+arrows, Ctrl+A in a grid\tSelect cells, select the whole matrix");
    lines << tr("Ctrl+C in a grid\tCopy the selected cells");
    lines << tr("Ctrl+V or Shift+Insert in a grid\tPaste cells at the selection (into A or B)");
    lines << tr("Ctrl+Z\tUndo the last change of A, B or the result");
    lines << tr("Ctrl+Shift+Z or Ctrl+Y\tRedo");
    lines << tr("Menu, Shift+F10\tThe grid's menu in a grid, the window menu elsewhere");
    lines << tr("F1\tThis list");
    return lines.join(QLatin1Char('\n'));
}

void TfrmMain::showKeyCommands()
{
    // A table, so the keys and what they do line up.
    QString rows;
    for (const QString &line : keyCommandList().split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        rows += QStringLiteral("<tr><td style=\"white-space:pre\">%1</td><td style=\"white-space:nowrap\">%2</td></tr>")
                    .arg(cells.value(0).toHtmlEscaped(), cells.value(1).toHtmlEscaped());
    }
    const QString heading = tr("Keyboard shortcuts. The current operand is the matrix A or B whose panel has or "
                               "last had the focus.");
    showPlainMessage(QStringLiteral("<p>%1</p><table cellspacing=\"1\" cellpadding=\"2\">%2</table>")
                         .arg(heading.toHtmlEscaped(), rows));
}

void TfrmMain::addKeyCommandsToWindowMenu()
{
    QMenu *menu = windowMenuOf(this);
    QAction *list = findChild<QAction *>(QStringLiteral("actionKeyboardShortcuts"));
    if (!menu || !list || menu->actions().contains(list))
        return;
    // Before the About entry, after the window commands.
    menu->insertAction(menu->actions().isEmpty() ? nullptr : menu->actions().constLast(), list);
}

} // namespace orvalen
