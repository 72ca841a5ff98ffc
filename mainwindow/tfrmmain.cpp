/*
 * Connects the calculator window's widgets to work, which holds the matrices and carries out the
 * commands. Button handlers forward to work with the operand or panel they stand for, and its
 * matrices reach the screen through the refresh methods, which also update the available commands.
 * Typed cells go the other way when focus moves from a grid to another control, or through
 * commitPanel. A copy of the matrix behind each shown determinant lets the window mark the value
 * once the two differ.
 */
#include "tfrmmain.h"

#include "appmessage.h"
#include "errorreport.h"
#include "focusreturn.h"
#include "matrixgrid.h"
#include "numberfield.h"
#include "numbertext.h"
#include "qttext.h"
#include "tfrmabout.h"
#include "translatedtext.h"
#include "updown.h"
#include "windowmenu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace orvalen {
namespace {

// A null widget is never inside, and the container counts as inside itself, so focus on a grid and
// focus on an editor within it are treated alike.
bool contains(const QWidget *container, const QWidget *widget)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent), work(*this), fileDialogs(this), fileChooser(&fileDialogs), numberDialog(this),
      numberAsker(&numberDialog)
{
    // Errors from below the windows are reported in the user's language.
    setErrorWording(translatedError);
    // Needs no widgets, since it only hands the separators to work. FormCreate comes last because
    // its handlers read the size fields and grids, which must exist by then.
    readDecimalSeparator();
    createUi();
    createConnections();
    createExchange();
    createMenuCommands();
    createHistoryActions();
    createTabOrder();
    createKeyCommands();
    nameControls();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Members are destroyed right after this body, but child widgets only later, in QWidget's
    // destructor. Cutting these two connections first keeps them from calling into a
    // half-destroyed window.
    disconnect(focusWatch);
    disconnect(panelWatch);
}

void TfrmMain::setFileChooser(FileChooser *chooser)
{
    // Null brings back the window's own dialogs. The pointer is not owned, so a chooser passed in
    // has to outlive its use here.
    fileChooser = chooser ? chooser : &fileDialogs;
}

void TfrmMain::FormCreate()
{
    // The size handlers pass the numbers in the fields to work before the two exit handlers commit
    // the cell texts, so the sizes are settled when the texts arrive.
    work.start();
    matAchangeSize();
    matBchangeSize();
    matCchangeSize();
    grdMatAexit();
    grdMatBExit();
    installSystemMenu();
}

void TfrmMain::installSystemMenu()
{
    // The hook sees the About command on its way through the application's
    // queue; the window's own menu is what posts it.
    qApp->installEventFilter(new AppMessage([this] { ShowAbout(); }, this));
    installWindowMenu(this);
    addKeyCommandsToWindowMenu();
    addMenuCommandsToWindowMenu();
}

void TfrmMain::ShowAbout()
{
    // A child of the window: no minimise button of its own, and it stays
    // with the window it blocks. Built here, it costs the start nothing.
    if (!frmAbout)
        frmAbout = new TfrmAbout(this);
    // Declared before exec so that it spans the whole modal run and is destroyed only after the
    // dialog has closed.
    const FocusReturn focusReturn;
    frmAbout->exec();
}

// clang-format off
void TfrmMain::btnAddABClick() { work.add(); }
void TfrmMain::btnSubABClick() { work.subtract(); }
void TfrmMain::btnMulABClick() { work.multiply(); }
void TfrmMain::btnMatAInverseClick() { work.inverse(Operand::A); }
void TfrmMain::btnMatBInverseClick() { work.inverse(Operand::B); }
void TfrmMain::btnMatADeterminantClick() { work.determinant(Panel::A); }
void TfrmMain::btnMatBDeterminantClick() { work.determinant(Panel::B); }
void TfrmMain::btnMatCDeterminantClick() { work.determinant(Panel::C); }
void TfrmMain::btnMatATransposeClick() { work.transpose(Operand::A); }
void TfrmMain::btnMatBTransposeClick() { work.transpose(Operand::B); }
void TfrmMain::btnMatAZeroClick() { work.zero(Operand::A); }
void TfrmMain::btnMatBZeroClick() { work.zero(Operand::B); }
void TfrmMain::btnMatAIdentityClick() { work.identity(Operand::A); }
void TfrmMain::btnMatBIdentityClick() { work.identity(Operand::B); }
void TfrmMain::btnCopyAtoBClick() { work.copyAtoB(); }
void TfrmMain::btnCopyBtoAClick() { work.copyBtoA(); }
void TfrmMain::btnSwapABClick() { work.swap(); }
void TfrmMain::btnCopyResultToAClick() { work.copyResultTo(Operand::A); }
void TfrmMain::btnCopyResultToBClick() { work.copyResultTo(Operand::B); }
void TfrmMain::btnMatASaveClick() { work.save(Operand::A); }
void TfrmMain::btnMatBSaveClick() { work.save(Operand::B); }
void TfrmMain::btnMatAOpenClick() { work.open(Operand::A); }
void TfrmMain::btnMatBOpenClick() { work.open(Operand::B); }

void TfrmMain::RefreshMatA() { refreshOperand(Operand::A); }
void TfrmMain::RefreshMatB() { refreshOperand(Operand::B); }
// clang-format on

void TfrmMain::RefreshMatC()
{
    const TMatrix &m = work.matrix(Panel::C);
    // The fields' changes run matCchangeSize, which sets the scroll bars by
    // the same rule as the grid's own refresh.
    if (m.Rows == 0 && m.Cols == 0) {
        // A result of 0 by 0 empties the grid and disables both size fields; the other branch
        // enables them again once there is a matrix to show.
        grdMatC->showEmpty();
        editMatCrows->setText(QStringLiteral("0"));
        editMatCcols->setText(QStringLiteral("0"));
        editMatCrows->setEnabled(false);
        editMatCcols->setEnabled(false);
    } else {
        editMatCrows->setText(qtText(formatInteger(m.Rows)));
        editMatCcols->setText(qtText(formatInteger(m.Cols)));
        editMatCrows->setEnabled(true);
        editMatCcols->setEnabled(true);
        grdMatC->showMatrix(m, work.decimalSeparator());
    }
    UpdateCommands();
}

void TfrmMain::UpdateCommands()
{
    const CommandAvailability available = work.availability();
    btnAddAB->setEnabled(available.addSubtract);
    btnSubAB->setEnabled(available.addSubtract);
    btnMulAB->setEnabled(available.multiply);
    for (auto [square, p, inverse] : {std::tuple{available.squareA, &panelA, btnMatAInverse},
                                      std::tuple{available.squareB, &panelB, btnMatBInverse}}) {
        // One flag drives four buttons of an operand: when A is 2 by 3, its transpose, identity,
        // determinant and inverse are all disabled, whatever the size of B.
        p->btnTranspose->setEnabled(square);
        p->btnIdentity->setEnabled(square);
        p->btnDeterminant->setEnabled(square);
        inverse->setEnabled(square);
    }
    btnCopyResultToA->setEnabled(available.copyResult);
    btnCopyResultToB->setEnabled(available.copyResult);
    updateMenuCommands();
}

// clang-format off
void TfrmMain::grdMatAexit() { commitOperand(Operand::A); }
void TfrmMain::grdMatBExit() { commitOperand(Operand::B); }
void TfrmMain::matAchangeSize() { changeOperandSize(Operand::A); }
void TfrmMain::matBchangeSize() { changeOperandSize(Operand::B); }
// clang-format on

void TfrmMain::matCchangeSize()
{
    // The result's size comes from work and not from its fields, so this handler does not resize
    // the matrix as those for A and B do.
    grdMatC->setScrollBars(gridHasScrollBars(work.matrix(Panel::C)));
    UpdateCommands();
}

void TfrmMain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QWidget::changeEvent(event);
}

TfrmMain::OperandPanel &TfrmMain::panel(Operand which)
{
    return which == Operand::A ? panelA : panelB;
}

void TfrmMain::readDecimalSeparator()
{
    const QLocale locale = QLocale::system();
    const QString point = locale.decimalPoint();
    // Passed as UTF-8 strings because a separator may take several bytes: a no-break space used
    // for grouping takes two. An empty decimal point becomes a full stop, while an empty group
    // separator is passed on unchanged.
    work.setDecimalSeparator(point.isEmpty() ? std::string(".") : point.toStdString());
    work.setGroupSeparator(locale.groupSeparator().toStdString());
}

void TfrmMain::refreshOperand(Operand which)
{
    OperandPanel &p = panel(which);
    const TMatrix &m = work.matrix(panelOf(which));
    {
        // Writing the fields is not the user's change: no resize follows.
        const QSignalBlocker rowsBlocker(p.editRows);
        const QSignalBlocker colsBlocker(p.editCols);
        p.editRows->setText(qtText(formatInteger(m.Rows)));
        p.editCols->setText(qtText(formatInteger(m.Cols)));
        // The blockers silence only the two edits, so the up-downs are set through a quiet call of
        // their own.
        p.udRows->setValueQuietly(m.Rows);
        p.udCols->setValueQuietly(m.Cols);
    }
    p.grid->showMatrix(m, work.decimalSeparator());
    UpdateCommands();
}

void TfrmMain::commitOperand(Operand which)
{
    MatrixGrid *grid = panel(which).grid;
    grid->showZeroIn(work.commit(which, grid->typedTexts()));
}

void TfrmMain::changeOperandSize(Operand which)
{
    const OperandPanel &p = panel(which);
    // toInt gives 0 for empty or unreadable text, so a cleared field asks work for 0 columns or
    // rows; no range is checked here.
    const int cols = p.editCols->text().toInt();
    const int rows = p.editRows->text().toInt();
    work.resize(which, rows, cols);
}

void TfrmMain::commitGridsLeftBy(QWidget *oldFocus, QWidget *newFocus)
{
    // Only a move to another control of this window commits: switching to
    // another application leaves the typed cells as they are.
    if (!newFocus || newFocus->window() != this)
        return;
    for (Operand which : {Operand::A, Operand::B}) {
        const MatrixGrid *grid = panel(which).grid;
        // Moving between two cells of A commits nothing, and moving from A to B commits A alone.
        if (contains(grid, oldFocus) && !contains(grid, newFocus))
            runGuarded([this, which] { commitOperand(which); });
    }
}

void TfrmMain::refreshPanel(Panel which)
{
    switch (which) {
    case Panel::A: RefreshMatA(); break;
    case Panel::B: RefreshMatB(); break;
    case Panel::C: RefreshMatC(); break;
    }
    checkDeterminantIsCurrent(which);
}

void TfrmMain::commitPanel(Operand which)
{
    if (which == Operand::A)
        grdMatAexit();
    else
        grdMatBExit();
    // The commit may have changed the matrix, so the determinant is compared only afterwards.
    checkDeterminantIsCurrent(panelOf(which));
}

NumberField *TfrmMain::determinantField(Panel which) const
{
    return which == Panel::A ? panelA.editDeterminant
        : which == Panel::B  ? panelB.editDeterminant
                             : editMatCDeterminant;
}

QAbstractButton *TfrmMain::determinantButton(Panel which) const
{
    return which == Panel::A ? panelA.btnDeterminant : which == Panel::B ? panelB.btnDeterminant : btnMatCDeterminant;
}

void TfrmMain::showDeterminant(Panel which)
{
    const QString text = qtText(work.determinantText(which));
    determinantField(which)->showNumber(text);
    // Keeps a copy, since the matrix in work can change later; checkDeterminantIsCurrent compares
    // the two.
    determinantSource[static_cast<std::size_t>(which)] = work.matrix(which);
    // The button keeps the focus that its command gave it; its description
    // carries the value, so that a screen reader says what was computed.
    QAbstractButton *button = determinantButton(which);
    const QString shortcut = button->property("shortcutDescription").toString();
    // With the value 12 and the shortcut text Alt+D the description reads "12. Alt+D"; without a
    // value only the shortcut is left.
    button->setAccessibleDescription(text.isEmpty() ? shortcut : text + QStringLiteral(". ") + shortcut);
    if (QAccessible::isActive()) {
        // Told again when the same value is computed again.
        QAccessibleEvent told(button, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&told);
    }
}

void TfrmMain::checkDeterminantIsCurrent(Panel which)
{
    const std::optional<TMatrix> &source = determinantSource[static_cast<std::size_t>(which)];
    NumberField *field = determinantField(which);
    // A panel with no determinant computed yet counts as current. The comparison is by content, so
    // changing a cell from 3 to 4 makes the value out of date, and going back to 3 makes it
    // current again.
    const bool current = !source || *source == work.matrix(which);
    if (field->isOutOfDate() == !current)
        return;
    field->setOutOfDate(!current);
    QAbstractButton *button = determinantButton(which);
    const QString shortcut = button->property("shortcutDescription").toString();
    button->setAccessibleDescription(current || field->text().isEmpty() ? button->accessibleDescription()
                                                                        : field->text() + QStringLiteral(", ")
                                             + tr("out of date") + QStringLiteral(". ") + shortcut);
}

void TfrmMain::showMessage(const UserText &text)
{
    showPlainMessage(translated(text));
}

std::optional<std::string> TfrmMain::chooseFileToOpen()
{
    // encodeName gives the 8-bit form that native file calls expect. When the chooser returns no
    // name, the caller gets nullopt instead of an empty string.
    if (const auto name = fileChooser->chooseFileToOpen())
        return QFile::encodeName(*name).toStdString();
    return std::nullopt;
}

std::optional<std::string> TfrmMain::chooseFileToSave()
{
    if (const auto name = fileChooser->chooseFileToSave())
        return QFile::encodeName(*name).toStdString();
    return std::nullopt;
}

} // namespace orvalen
