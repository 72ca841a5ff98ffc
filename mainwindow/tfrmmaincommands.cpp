// The commands beyond the buttons: each operand's Multiply by..., Power...,
// Trace, Rank, Echelon form and Adjugate, and Solve A·X = B. They are in
// each operand's grid menu, in the menu of the result panel's More button
// and, for the current operand, in the window menu with their shortcuts.

#include "tfrmmain.h"

#include "errorreport.h"
#include "matrixgrid.h"
#include "qttext.h"
#include "windowmenu.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

namespace orvalen {

// One table of six commands yields three sets of actions: one for A, one for B and one for the
// current operand. An action of A or B runs its member function under a guard; an action of the
// current operand carries the shortcut and forwards to the action of A or B in the same slot.
// Multiply and Power ask for a number first, while the others go straight to the workspace. The
// More button and the grids' menus have to exist before the actions are built, and followFocus has
// the enabled states worked out again when the focus moves.
struct TfrmMain::OperandCommand {
    const char *name; // actionMatAScale, actionMatBScale, actionScale
    // %1 takes the operand's letter. The table only marks its texts for translation; tr looks them
    // up when the actions are built.
    const char *operandText;
    const char *currentText;
    QKeyCombination key;
    // True greys the command while the operand is not square; updateMenuCommands applies it.
    bool needsSquare;
    void (TfrmMain::*run)(Operand);
};

// Ctrl+Shift and a letter of the command: keys that no cell editor or text
// field keeps for itself.
const TfrmMain::OperandCommand TfrmMain::operandCommands[OperandCommandCount] = {
    {"Scale", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "&Multiply %1 by..."),
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Multiply the current operand by a number..."),
     Qt::CTRL | Qt::SHIFT | Qt::Key_K, false, &TfrmMain::scaleOperand},
    {"Power", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Po&wer of %1..."),
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Power of the current operand..."), Qt::CTRL | Qt::SHIFT | Qt::Key_P, true,
     &TfrmMain::powerOfOperand},
    {"Trace", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "&Trace of %1"),
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Trace of the current operand"), Qt::CTRL | Qt::SHIFT | Qt::Key_T, true,
     &TfrmMain::traceOfOperand},
    {"Rank", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "&Rank of %1"),
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Rank of the current operand"), Qt::CTRL | Qt::SHIFT | Qt::Key_R, false,
     &TfrmMain::rankOfOperand},
    {"EchelonForm", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "&Echelon form of %1"),
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Reduced row echelon form of the current operand"),
     Qt::CTRL | Qt::SHIFT | Qt::Key_E, false, &TfrmMain::echelonFormOfOperand},
    {"Adjugate", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Ad&jugate of %1"),
     QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Adjugate of the current operand"), Qt::CTRL | Qt::SHIFT | Qt::Key_J, true,
     &TfrmMain::adjugateOfOperand},
};

namespace {

// Left untranslated, because it also goes into the object names of the actions.
QString operandLetter(Operand which)
{
    return which == Operand::A ? QStringLiteral("A") : QStringLiteral("B");
}

// The answer read by parse, asking again after a refusal (with the text the
// user typed) until it reads or the user cancels.
template <typename Parse>
auto askUntilRead(NumberAsker &asker, const QString &prompt, const QString &refusal, Parse parse)
    -> decltype(parse(std::string()))
{
    QString text;
    for (;;) {
        const std::optional<QString> answer = asker.askNumber(prompt, text);
        if (!answer)
            return std::nullopt;
        // The test is whether parse gave a value, not what the value is, so a parsed 0 ends the
        // loop like any other number.
        if (auto number = parse(answer->toStdString()))
            return number;
        showPlainMessage(refusal.arg(*answer));
        text = *answer;
    }
}

} // namespace

// Only the pointer is kept, so the asker must outlive its use here. Falling back to the window's
// own dialog keeps the pointer non-null, which the two callers of askUntilRead rely on.
void TfrmMain::setNumberAsker(NumberAsker *asker)
{
    numberAsker = asker ? asker : &numberDialog;
}

// clang-format off
void TfrmMain::traceOfOperand(Operand which) { work.trace(which); }
void TfrmMain::rankOfOperand(Operand which) { work.rank(which); }
void TfrmMain::echelonFormOfOperand(Operand which) { work.echelonForm(which); }
void TfrmMain::adjugateOfOperand(Operand which) { work.adjugate(which); }
void TfrmMain::solveAXB() { work.solve(); }
// clang-format on

void TfrmMain::scaleOperand(Operand which)
{
    const std::string separator = work.decimalSeparator();
    // With a comma as separator the example reads -2,5. The two-argument arg below fills both
    // places in one pass; two chained calls would put the example into the restored %1.
    const QString example = QStringLiteral("-2") + qtText(separator) + QStringLiteral("5");
    // %1 stays for the refused text.
    const QString refusal
        = tr("\"%1\" is not a number that fits a single. Type it as in a grid cell, for example %2 or 1E-3.")
              .arg(QStringLiteral("%1"), example);
    const auto k = askUntilRead(*numberAsker, tr("Multiply %1 by the number:").arg(operandLetter(which)), refusal,
                                [&](const std::string &text) { return scalarOfText(text, separator); });
    if (k)
        work.scale(which, *k);
}

void TfrmMain::powerOfOperand(Operand which)
{
    const std::string separator = work.decimalSeparator();
    // The range is written out in both texts, but powerOfText decides what is accepted, so they
    // have to change together.
    const auto n = askUntilRead(
        *numberAsker, tr("Raise %1 to the power (a whole number from -1000 to 1000):").arg(operandLetter(which)),
        tr("\"%1\" is not a whole number from -1000 to 1000."),
        [&](const std::string &text) { return powerOfText(text, separator); });
    if (n)
        work.power(which, *n);
}

// Finds the menu by name, the grid's object name followed by "Menu". createMenuCommands uses the
// result unchecked, so renaming either object breaks the building of the window.
QMenu *TfrmMain::gridMenu(Operand which)
{
    return panel(which).grid->findChild<QMenu *>(panel(which).grid->objectName() + QStringLiteral("Menu"));
}

void TfrmMain::createMenuCommands()
{
    // setMenu does not take ownership; the parent given here deletes the menu with the button.
    auto *moreMenu = new QMenu(btnMoreCommands);
    moreMenu->setObjectName(QStringLiteral("btnMoreCommandsMenu"));
    btnMoreCommands->setMenu(moreMenu);
    // Read by a screen reader, which names the button a push button only.
    btnMoreCommands->setAccessibleDescription(tr("Opens a menu: multiply by a number, power, trace, rank, echelon "
                                                 "form and adjugate of A or B, and solve A·X = B"));

    // A single action serves every menu that lists Solve, so enabling or greying it once is
    // enough.
    actionSolve = new QAction(tr("Sol&ve A·X = B"), this);
    actionSolve->setObjectName(QStringLiteral("actionSolve"));
    actionSolve->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    actionSolve->setShortcutContext(Qt::WindowShortcut);
    connect(actionSolve, &QAction::triggered, this, guarded(this, &TfrmMain::solveAXB));
    addAction(actionSolve);

    for (auto [which, actions] : {std::pair{Operand::A, &actionsOfA}, std::pair{Operand::B, &actionsOfB}}) {
        QMenu *menu = gridMenu(which);
        menu->addSeparator();
        for (int i = 0; i < OperandCommandCount; ++i) {
            const OperandCommand &command = operandCommands[i];
            // No shortcut here: the keys act on the current operand, through
            // the window's actions below.
            auto *action = new QAction(tr(command.operandText).arg(operandLetter(which)), this);
            action->setObjectName(QStringLiteral("actionMat") + operandLetter(which) + QLatin1String(command.name));
            // which and run are captured by value because the loop's variables are gone when the
            // action fires; the inner lambda may use references, as it runs at once.
            connect(action, &QAction::triggered, this,
                    [this, which, run = command.run] { runGuarded([&] { (this->*run)(which); }); });
            (*actions)[static_cast<std::size_t>(i)] = action;
            menu->addAction(action);
            moreMenu->addAction(action);
        }
        menu->addAction(actionSolve);
        moreMenu->addSeparator();
    }
    moreMenu->addAction(actionSolve);

    for (int i = 0; i < OperandCommandCount; ++i) {
        const OperandCommand &command = operandCommands[i];
        auto *action = new QAction(tr(command.currentText), this);
        action->setObjectName(QStringLiteral("action") + QLatin1String(command.name));
        action->setShortcut(QKeySequence(command.key));
        action->setShortcutContext(Qt::WindowShortcut);
        // The operand is looked up when the key is pressed, not when the action is built: with B
        // last focused, slot 2 triggers Trace of B.
        connect(action, &QAction::triggered, this, [this, i] {
            QAction *target = (lastOperand == Operand::A ? actionsOfA : actionsOfB)[static_cast<std::size_t>(i)];
            if (target->isEnabled())
                target->trigger();
        });
        // keyCommandList reads these slots in pairs (0 and 1, 2 and 3, 4 and 5) beside fixed
        // texts, so reordering the table would put keys next to the wrong description.
        actionsOfCurrent[static_cast<std::size_t>(i)] = action;
        addAction(action);
    }
}

void TfrmMain::addMenuCommandsToWindowMenu()
{
    QMenu *menu = windowMenuOf(this);
    // A second call finds Solve already there and adds nothing.
    if (!menu || menu->actions().contains(actionSolve))
        return;
    // Before the list of shortcuts and the About entry.
    QAction *before = findChild<QAction *>(QStringLiteral("actionKeyboardShortcuts"));
    // A null position makes the insertions below append at the end of the menu.
    if (!menu->actions().contains(before))
        before = nullptr;
    menu->insertSeparator(before);
    for (QAction *action : actionsOfCurrent)
        menu->insertAction(before, action);
    menu->insertAction(before, actionSolve);
    menu->insertSeparator(before);
}

void TfrmMain::updateMenuCommands()
{
    if (!actionSolve)
        return; // still being built
    const CommandAvailability available = work.availability();
    for (int i = 0; i < OperandCommandCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const bool needsSquare = operandCommands[i].needsSquare;
        // With a 2 x 3 matrix in A, Power, Trace and Adjugate are greyed, while Multiply, Rank and
        // Echelon form stay enabled.
        actionsOfA[slot]->setEnabled(!needsSquare || available.squareA);
        actionsOfB[slot]->setEnabled(!needsSquare || available.squareB);
        // Copies the state just set for A or B, so it has to come after both. Focus in the result
        // panel leaves lastOperand as it was.
        actionsOfCurrent[slot]->setEnabled((lastOperand == Operand::A ? actionsOfA : actionsOfB)[slot]->isEnabled());
    }
    actionSolve->setEnabled(available.solve);
}

} // namespace orvalen
