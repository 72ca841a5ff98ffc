#pragma once
// The calculator's main window: the panels of A, B and the result, the
// command buttons, and the binding of every control to the workspace.

#include "filechooser.h"
#include "numberasker.h"
#include "workspace.h"
#include "workspaceview.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvalen {

class MatrixGrid;
class NumberField;
class TfrmAbout;
class UpDown;

class TfrmMain : public QWidget, private WorkspaceView {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate.
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    Workspace &workspace() { return work; }
    const Workspace &workspace() const { return work; }
    // Asks chooser instead of the file dialogs; nullptr brings the dialogs back.
    void setFileChooser(FileChooser *chooser);
    // Asks asker for the numbers of Multiply by... and Power... instead of
    // the dialog; nullptr brings the dialog back.
    void setNumberAsker(NumberAsker *asker);

    // Start-up: the start matrices, drawn, sized and committed once.
    void FormCreate();
    // Opens the files given on the command line into A and B, in this
    // order; the start state, with them, is where Undo stops. A file that
    // cannot be read leaves its operand as it was and is reported once the
    // event loop runs, so over the window shown.
    // The names are bytes, as the command line gave them.
    void openStartFiles(const std::vector<std::string> &files);

    // Makes the window menu's About entry show box instead of the window's
    // own, which is built, as a child of the window, when first asked for.
    void setAboutBox(TfrmAbout *box) { frmAbout = box; }
    // Shows the About box modally and returns when it is closed.
    void ShowAbout();

    // The commands, one per button.
    void btnAddABClick();
    void btnSubABClick();
    void btnMulABClick();
    void btnMatAInverseClick();
    void btnMatBInverseClick();
    void btnMatADeterminantClick();
    void btnMatBDeterminantClick();
    void btnMatCDeterminantClick();
    void btnMatATransposeClick();
    void btnMatBTransposeClick();
    void btnMatAZeroClick();
    void btnMatBZeroClick();
    void btnMatAIdentityClick();
    void btnMatBIdentityClick();
    void btnCopyAtoBClick();
    void btnCopyBtoAClick();
    void btnSwapABClick();
    void btnCopyResultToAClick();
    void btnCopyResultToBClick();
    void btnMatASaveClick();
    void btnMatBSaveClick();
    void btnMatAOpenClick();
    void btnMatBOpenClick();

    // The commands of the menus, into the result: each operand's Multiply
    // by... and Power... (which ask for the number), Trace, Rank, Echelon
    // form and Adjugate, and Solve A X = B.
    void scaleOperand(Operand which);
    void powerOfOperand(Operand which);
    void traceOfOperand(Operand which);
    void rankOfOperand(Operand which);
    void echelonFormOfOperand(Operand which);
    void adjugateOfOperand(Operand which);
    void solveAXB();

    // The panel whose controls have, or last had, the focus, and the operand
    // that the keyboard's commands act on: the last of A and B to have it.
    Panel currentPanel() const { return lastPanel; }
    Operand currentOperand() const { return lastOperand; }
    // The keyboard's commands, one line each ("Ctrl+O<tab>Open ..."), as the
    // window menu's list shows them.
    QString keyCommandList() const;
    // Shows that list.
    void showKeyCommands();

    // The panels.
    void RefreshMatA();
    void RefreshMatB();
    void RefreshMatC();
    void UpdateCommands();
    void grdMatAexit();
    void grdMatBExit();
    void matAchangeSize();
    void matBchangeSize();
    void matCchangeSize();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct OperandPanel {
        QGroupBox *group = nullptr;
        QLabel *lblRows = nullptr;
        QLineEdit *editRows = nullptr;
        UpDown *udRows = nullptr;
        QLabel *lblCols = nullptr;
        QLineEdit *editCols = nullptr;
        UpDown *udCols = nullptr;
        QToolButton *btnOpen = nullptr;
        QToolButton *btnSave = nullptr;
        QToolButton *btnZero = nullptr;
        QToolButton *btnIdentity = nullptr;
        QToolButton *btnTranspose = nullptr;
        MatrixGrid *grid = nullptr;
        QPushButton *btnDeterminant = nullptr;
        NumberField *editDeterminant = nullptr;
    };
    struct KeyCommand;
    static const KeyCommand keyCommands[];
    struct OperandCommand;
    static constexpr int OperandCommandCount = 6;
    static const OperandCommand operandCommands[OperandCommandCount];
    enum class PanelControl { Grid, EditRows, UdRows, EditCols, UdCols, EditDeterminant, BtnDeterminant };
    struct OperandPanelDescription;
    struct PictureButtonDescription;
    static const OperandPanelDescription operandPanelDescriptions[2];
    static const PictureButtonDescription pictureButtonDescriptions[10];
    static QWidget *control(const OperandPanel &panel, PanelControl which);

    // Building the window, in this order.
    void createUi();
    void createOperandPanel(const OperandPanelDescription &description);
    void createResultPanel();
    void createPictureButtons();
    void createConnections();
    void connectOperandPanel(const OperandPanelDescription &description);
    void createTabOrder();
    // Shortcuts for every command, and Enter for the push buttons.
    void createKeyCommands();
    void giveKeyCommand(const KeyCommand &command);
    void describeShortcuts();
    // Names and relations for assistive technology.
    void nameControls();
    void followFocus(QWidget *newFocus);
    void addKeyCommandsToWindowMenu();
    // Hooks the About box into the window menu.
    void installSystemMenu();
    // Copy and Paste in the grids, drops on the operand panels.
    void createExchange();
    MatrixGrid *grid(Panel which);
    void copyFrom(Panel which);
    void pasteInto(Panel which, const QString &text, int row, int col);
    // The menu commands: their actions in the grids' menus, the result
    // panel's menu button and the window menu, and their shortcuts.
    void createMenuCommands();
    void addMenuCommandsToWindowMenu();
    void updateMenuCommands();
    QMenu *gridMenu(Operand which);
    // Undo and Redo of the workspace's changes.
    void createHistoryActions();
    void undoChange();
    void redoChange();
    void commitFocusedGrid();

    OperandPanel &panel(Operand which);
    void readDecimalSeparator();
    void refreshOperand(Operand which);
    void commitOperand(Operand which);
    void changeOperandSize(Operand which);
    void commitGridsLeftBy(QWidget *oldFocus, QWidget *newFocus);
    NumberField *determinantField(Panel which) const;
    QAbstractButton *determinantButton(Panel which) const;
    // Greys a determinant field whose matrix changed since it was computed.
    void checkDeterminantIsCurrent(Panel which);

    // What the workspace asks of its panels and dialogs.
    void refreshPanel(Panel panel) override;
    void commitPanel(Operand which) override;
    void showDeterminant(Panel panel) override;
    void showMessage(const UserText &text) override;
    std::optional<std::string> chooseFileToOpen() override;
    std::optional<std::string> chooseFileToSave() override;

    Workspace work;

    OperandPanel panelA;
    OperandPanel panelB;

    QGroupBox *grpMatrixC = nullptr;
    QLabel *lblMatCrows = nullptr;
    QLineEdit *editMatCrows = nullptr;
    QLabel *lblMatCcols = nullptr;
    QLineEdit *editMatCcols = nullptr;
    MatrixGrid *grdMatC = nullptr;
    QPushButton *btnMatCDeterminant = nullptr;
    NumberField *editMatCDeterminant = nullptr;

    QPushButton *btnAddAB = nullptr;
    QPushButton *btnSubAB = nullptr;
    QPushButton *btnMulAB = nullptr;
    QPushButton *btnMatAInverse = nullptr;
    QPushButton *btnMatBInverse = nullptr;

    QPushButton *btnSwapAB = nullptr;
    QPushButton *btnCopyAtoB = nullptr;
    QPushButton *btnCopyBtoA = nullptr;
    QPushButton *btnCopyResultToA = nullptr;
    QPushButton *btnCopyResultToB = nullptr;

    // The menu commands: each operand's, by the order of operandCommands,
    // and for the current operand (with the shortcuts); Solve has one.
    QPushButton *btnMoreCommands = nullptr;
    std::array<QAction *, OperandCommandCount> actionsOfA{};
    std::array<QAction *, OperandCommandCount> actionsOfB{};
    std::array<QAction *, OperandCommandCount> actionsOfCurrent{};
    QAction *actionSolve = nullptr;

    TfrmAbout *frmAbout = nullptr;

    // The matrix each determinant field was computed from.
    std::array<std::optional<TMatrix>, 3> determinantSource;
    Panel lastPanel = Panel::A;
    Operand lastOperand = Operand::A;

    MatrixFileDialogs fileDialogs;
    FileChooser *fileChooser;
    NumberDialog numberDialog;
    NumberAsker *numberAsker;
    // Ended first on destruction: closing the window moves the focus while
    // its controls are already being torn down.
    QMetaObject::Connection focusWatch;
    QMetaObject::Connection panelWatch;
};

} // namespace orvalen
