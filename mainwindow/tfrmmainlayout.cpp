// How the main window is built: the controls with their places, texts, hints
// and pictures, the connections to the handlers, and the tab order.

#include "tfrmmain.h"

#include "errorreport.h"
#include "formlook.h"
#include "framegroup.h"
#include "matrixgrid.h"
#include "numberfield.h"
#include "pictures.h"
#include "programicon.h"
#include "updown.h"
#include "version.h"
#include "windowcontrol.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <vector>

namespace orvalen {

// What differs between the panels of A and B; everything else is shared.
struct TfrmMain::OperandPanelDescription {
    struct Tool {
        // Pointers to members, so one table row can serve whichever OperandPanel it is applied to.
        // createOperandPanel stores the new button through this one and connectOperandPanel reads
        // it back.
        QToolButton *OperandPanel::*button;
        Control name;
        // Distance from the top of the group box, not of the window. With buttons 22 high, 40 and
        // 62 touch, 86 leaves a gap of two, and 108 and 130 follow on directly.
        int top;
        const char *hint;
        const char *picture;
        void (TfrmMain::*click)();
    };

    Operand operand;
    OperandPanel TfrmMain::*panel;
    // Left edge of the group box in the window. A covers x 0 to 240 and B starts at 280, which
    // leaves the strip where the swap and copy buttons stand at x 248, 25 wide.
    int left;
    Control group;
    // Source text, only marked for translation in the table; tr() looks it up when the panel is
    // built. The context given to QT_TRANSLATE_NOOP must stay the class's own, or tr() finds no
    // translation.
    const char *caption;
    Control lblRows;
    Control editRows;
    Control udRows;
    Control lblCols;
    Control editCols;
    Control udCols;
    Control grid;
    Control btnDeterminant;
    const char *determinantCaption;
    Control editDeterminant;
    Tool tools[5];
    // Each list names all seven PanelControl values once, in the panel's own order: A starts at
    // the grid, B at the rows field. The tool buttons are absent because they take no focus.
    PanelControl tabOrder[7];
    void (TfrmMain::*gridExit)();
    // Called for a change of the rows field as well as of the columns field.
    void (TfrmMain::*changeSize)();
    void (TfrmMain::*determinantClick)();
};

// The push buttons with a picture and no caption.
struct TfrmMain::PictureButtonDescription {
    QPushButton *TfrmMain::*button;
    Control name;
    // Chooses the parent, and with it the origin of geometry: {8, 24} in the result panel, whose
    // top is at 232, is (8, 256) in the window.
    bool inResultPanel;
    QRect geometry;
    const char *hint;
    const char *picture;
    QSize pictureSize;
    void (TfrmMain::*click)();
};

// The tables keep a row of fields per control, as laid out by hand.
// clang-format off
const TfrmMain::OperandPanelDescription TfrmMain::operandPanelDescriptions[2] = {
    {Operand::A, &TfrmMain::panelA, 0, Control::grpMatrixA, QT_TRANSLATE_NOOP("orvalen::TfrmMain", " Matrix A "),
     Control::lblMatArows, Control::editMatArows, Control::udMatArows, Control::lblMatAcols, Control::editMatAcols, Control::udMatACols,
     Control::grdMatA, Control::btnMatADeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "det A="), Control::editMatADeterminant,
     {{&OperandPanel::btnOpen, Control::btnMatAOpen, 40, "", ":/pictures/open.svg", &TfrmMain::btnMatAOpenClick},
      {&OperandPanel::btnSave, Control::btnMatASave, 62, "", ":/pictures/save.svg", &TfrmMain::btnMatASaveClick},
      {&OperandPanel::btnZero, Control::btnMatAZero, 86, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Нулевая"), ":/pictures/zero.svg", &TfrmMain::btnMatAZeroClick},
      {&OperandPanel::btnIdentity, Control::btnMatAIdentity, 108, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Единичная"), ":/pictures/identity.svg",
       &TfrmMain::btnMatAIdentityClick},
      {&OperandPanel::btnTranspose, Control::btnMatATranspose, 130, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Транспонировать"), ":/pictures/transpose-a.svg",
       &TfrmMain::btnMatATransposeClick}},
     {PanelControl::Grid, PanelControl::EditRows, PanelControl::EditCols, PanelControl::UdCols, PanelControl::UdRows,
      PanelControl::EditDeterminant, PanelControl::BtnDeterminant},
     &TfrmMain::grdMatAexit, &TfrmMain::matAchangeSize, &TfrmMain::btnMatADeterminantClick},
    {Operand::B, &TfrmMain::panelB, 280, Control::grpMatrixB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", " Matrix B "),
     Control::lblMatBrows, Control::editMatBrows, Control::udMatBrows, Control::lblMatBcols, Control::editMatBcols, Control::udMatBcols,
     Control::grdMatB, Control::btnMatBDeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "det B="), Control::editMatBDeterminant,
     {{&OperandPanel::btnOpen, Control::btnMatBOpen, 40, "", ":/pictures/open.svg", &TfrmMain::btnMatBOpenClick},
      {&OperandPanel::btnSave, Control::btnMatBSave, 62, "", ":/pictures/save.svg", &TfrmMain::btnMatBSaveClick},
      {&OperandPanel::btnZero, Control::btnMatBZero, 86, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Нулевая"), ":/pictures/zero.svg", &TfrmMain::btnMatBZeroClick},
      {&OperandPanel::btnIdentity, Control::btnMatBIdentity, 108, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Единичная"), ":/pictures/identity.svg",
       &TfrmMain::btnMatBIdentityClick},
      {&OperandPanel::btnTranspose, Control::btnMatBTranspose, 130, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Транспонировать"), ":/pictures/transpose-b.svg",
       &TfrmMain::btnMatBTransposeClick}},
     {PanelControl::EditRows, PanelControl::UdRows, PanelControl::EditCols, PanelControl::UdCols, PanelControl::Grid,
      PanelControl::EditDeterminant, PanelControl::BtnDeterminant},
     &TfrmMain::grdMatBExit, &TfrmMain::matBchangeSize, &TfrmMain::btnMatBDeterminantClick},
};

// The size is fixed at ten and both loops walk the whole array. A row removed without lowering the
// size would leave a null member pointer, and createPictureButtons would write through it. The
// order of the rows doesn't set the tab order; createTabOrder lists the buttons itself.
const TfrmMain::PictureButtonDescription TfrmMain::pictureButtonDescriptions[10] = {
    {&TfrmMain::btnSwapAB, Control::btnSwapAB, false, {248, 104, 25, 25}, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Обменять A и B"), ":/pictures/swap.svg",
     {16, 16}, &TfrmMain::btnSwapABClick},
    {&TfrmMain::btnCopyAtoB, Control::btnCopyAtoB, false, {248, 40, 25, 25}, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Копировать A в B"),
     ":/pictures/arrow-right.svg", {16, 16}, &TfrmMain::btnCopyAtoBClick},
    {&TfrmMain::btnCopyBtoA, Control::btnCopyBtoA, false, {248, 72, 25, 25}, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Копировать B в A"),
     ":/pictures/arrow-left.svg", {16, 16}, &TfrmMain::btnCopyBtoAClick},
    {&TfrmMain::btnCopyResultToA, Control::btnCopyResultToA, false, {112, 208, 25, 25}, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Копировать результат в A"),
     ":/pictures/arrow-up.svg", {16, 16}, &TfrmMain::btnCopyResultToAClick},
    {&TfrmMain::btnCopyResultToB, Control::btnCopyResultToB, false, {392, 208, 25, 25}, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Копировать результат в B"),
     ":/pictures/arrow-up.svg", {16, 16}, &TfrmMain::btnCopyResultToBClick},
    {&TfrmMain::btnAddAB, Control::btnAddAB, true, {8, 24, 41, 25}, "", ":/pictures/add.svg", {32, 16},
     &TfrmMain::btnAddABClick},
    {&TfrmMain::btnSubAB, Control::btnSubAB, true, {8, 56, 41, 25}, "", ":/pictures/subtract.svg", {32, 16},
     &TfrmMain::btnSubABClick},
    {&TfrmMain::btnMulAB, Control::btnMulAB, true, {8, 88, 41, 25}, "", ":/pictures/multiply.svg", {32, 16},
     &TfrmMain::btnMulABClick},
    {&TfrmMain::btnMatAInverse, Control::btnMatAInverse, true, {8, 120, 41, 25}, "", ":/pictures/inverse-a.svg",
     {16, 16}, &TfrmMain::btnMatAInverseClick},
    {&TfrmMain::btnMatBInverse, Control::btnMatBInverse, true, {8, 152, 41, 25}, "", ":/pictures/inverse-b.svg",
     {16, 16}, &TfrmMain::btnMatBInverseClick},
};
// clang-format on

namespace {

// Gives a new widget its object name and its place, and returns it with its own type, so that
// callers can go on to use what the type adds. Geometry counts from the parent's corner, so the
// parent must be set already.
template <typename Widget>
Widget *place(Widget *widget, Control name, const QRect &geometry)
{
    // nameControls finds the controls by this same string and throws if one is absent, so a
    // control with an accessible name has to be made through here or be named alike.
    widget->setObjectName(QString::fromLatin1(objectNameOf(name)));
    widget->setGeometry(geometry);
    return widget;
}

// Right-aligned so that the text ends beside its field whatever the length of the translation: the
// Rows label starts at 48, is 41 wide, and its field starts at 88.
QLabel *dimensionLabel(QWidget *parent, Control name, const QRect &geometry, const QString &text)
{
    auto *label = place(new QLabel(text, parent), name, geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Field picks the class that is created, while the caller gets a plain QLineEdit. The operand
// panels ask for UpDownField, which UpDown::setBuddy recognises by its real type; the result panel
// keeps the default. Read-only bars typing, not setText, which is how the arrows change the
// number.
template <typename Field = QLineEdit>
QLineEdit *readOnlyField(QWidget *parent, Control name, const QRect &geometry, const QString &text = {})
{
    auto *field = place(new Field(parent), name, geometry);
    field->setText(text);
    field->setReadOnly(true);
    return field;
}

// The arrows get the field's own parent, so both geometries count from the same corner. The range
// comes before the value because the value is clamped to it.
UpDown *spinFor(QLineEdit *field, Control name, const QRect &geometry)
{
    auto *spin = place(new UpDown(field->parentWidget()), name, geometry);
    spin->setRange(1, 10);
    // Has to agree with the "3" that createOperandPanel puts in the field, since this call doesn't
    // write the field. The first step counts from here: up shows 4, down shows 2.
    spin->setValueQuietly(3);
    spin->setBuddy(field);
    return spin;
}

// Also makes the picture buttons, with an empty caption, so they follow the same focus rule.
QPushButton *captionButton(QWidget *parent, Control name, const QRect &geometry, const QString &caption)
{
    auto *button = place(new QPushButton(caption, parent), name, geometry);
    // Clicking must move the focus here, so the grid being typed into is
    // committed before the command runs.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QGroupBox *groupBox(QWidget *parent, Control name, const QRect &geometry, const QString &caption)
{
    return place(new FrameGroupBox(caption, parent), name, geometry);
}

} // namespace

// Only creates and places the controls. It must run before createConnections, createTabOrder and
// nameControls, which use the pointers and object names set here.
void TfrmMain::createUi()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orvalen ") + QLatin1String(versionText));
    setWindowIcon(programIcon());
    // CustomizeWindowHint drops the default title bar hints, so only the ones listed apply. There
    // is no maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(520, 432);
    applyFormLook(this);

    // The order matters: createPictureButtons puts some of its buttons into grpMatrixC, which
    // createResultPanel creates.
    for (const OperandPanelDescription &description : operandPanelDescriptions)
        createOperandPanel(description);
    createResultPanel();
    createPictureButtons();

    // Without a screen the window keeps its default position. size() is read here, so the fixed
    // size must be set first. On an available area of 1920 by 1040 the corner lands at (700, 304):
    // half of 1920 - 520 and half of 1040 - 432.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

// Builds panel A or B from its table row. Children are placed relative to the group box, so the
// same numbers do for both panels and only the box's left edge differs.
void TfrmMain::createOperandPanel(const OperandPanelDescription &description)
{
    // A reference to the window's own panelA or panelB, so every assignment below fills the member
    // itself.
    OperandPanel &p = this->*description.panel;
    p.group = groupBox(this, description.group, {description.left, 0, 241, 201}, tr(description.caption));
    QWidget *group = p.group;

    p.lblRows = dimensionLabel(group, description.lblRows, {48, 16, 41, 21}, tr("Rows: "));
    p.editRows = readOnlyField<UpDownField>(group, description.editRows, {88, 16, 33, 21}, QStringLiteral("3"));
    // Sits flush against the field: 88 + 33 = 121 here, and 184 + 33 = 217 for the columns.
    p.udRows = spinFor(p.editRows, description.udRows, {121, 16, 15, 21});
    p.lblCols = dimensionLabel(group, description.lblCols, {144, 16, 41, 21}, tr("Cols: "));
    p.editCols = readOnlyField<UpDownField>(group, description.editCols, {184, 16, 33, 21}, QStringLiteral("3"));
    p.udCols = spinFor(p.editCols, description.udCols, {217, 16, 15, 21});

    for (const OperandPanelDescription::Tool &tool : description.tools) {
        auto *button = place(new QToolButton(group), tool.name, {5, tool.top, 23, 22});
        // Tool buttons never take the focus: a grid being typed into stays
        // uncommitted (Transpose and Save commit it themselves).
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize({16, 16});
        showPicture(button, QString::fromLatin1(tool.picture));
        button->setToolTip(tr(tool.hint));
        // The member access binds tighter than .*, so this reads as p.*(tool.button): the member
        // of p that the table row points to.
        p.*tool.button = button;
    }

    p.grid = place(new MatrixGrid(MatrixGrid::Cells::Editable, group), description.grid, {32, 40, 201, 129});
    p.btnDeterminant
        = captionButton(group, description.btnDeterminant, {102, 172, 43, 21}, tr(description.determinantCaption));
    p.editDeterminant = place(new NumberField(group), description.editDeterminant, {144, 172, 89, 21});
}

// Written out without a table, as there is only one such panel. Its size fields are plain line
// edits with no arrows. Their first texts are set before createConnections runs, so they don't
// call matCchangeSize.
void TfrmMain::createResultPanel()
{
    grpMatrixC = groupBox(this, Control::grpMatrixC, {0, 232, 521, 201}, tr(" Result matrix "));
    lblMatCrows = dimensionLabel(grpMatrixC, Control::lblMatCrows, {96, 16, 41, 21}, tr("Rows: "));
    editMatCrows = readOnlyField(grpMatrixC, Control::editMatCrows, {136, 16, 49, 21}, QStringLiteral("5"));
    lblMatCcols = dimensionLabel(grpMatrixC, Control::lblMatCcols, {192, 16, 41, 21}, tr("Cols: "));
    editMatCcols = readOnlyField(grpMatrixC, Control::editMatCcols, {232, 16, 49, 21}, QStringLiteral("5"));
    grdMatC = place(new MatrixGrid(MatrixGrid::Cells::ReadOnly, grpMatrixC), Control::grdMatC, {80, 40, 201, 129});
    btnMatCDeterminant = captionButton(grpMatrixC, Control::btnMatCDeterminant, {150, 172, 43, 21}, tr("det C="));
    editMatCDeterminant = place(new NumberField(grpMatrixC), Control::editMatCDeterminant, {192, 172, 89, 21});
    // The commands beyond the buttons, in the room right of the result grid.
    btnMoreCommands = captionButton(grpMatrixC, Control::btnMoreCommands, {296, 40, 89, 25}, tr("&More"));
}

void TfrmMain::createPictureButtons()
{
    for (const PictureButtonDescription &description : pictureButtonDescriptions) {
        // The cast gives both branches one type; QGroupBox and TfrmMain pointers don't convert to
        // each other.
        QWidget *parent = description.inResultPanel ? static_cast<QWidget *>(grpMatrixC) : this;
        QPushButton *button = captionButton(parent, description.name, description.geometry, QString());
        button->setIconSize(description.pictureSize);
        showPicture(button, QString::fromLatin1(description.picture));
        button->setToolTip(tr(description.hint));
        this->*description.button = button;
    }
}

// Needs every control to exist already, since it reads the pointers that createUi filled in. The
// handlers of buttons and fields go through guarded; commitGridsLeftBy is connected directly.
void TfrmMain::createConnections()
{
    for (const OperandPanelDescription &description : operandPanelDescriptions)
        connectOperandPanel(description);
    for (const PictureButtonDescription &description : pictureButtonDescriptions)
        connect(this->*description.button, &QPushButton::clicked, this, guarded(this, description.click));
    connect(btnMatCDeterminant, &QPushButton::clicked, this, guarded(this, &TfrmMain::btnMatCDeterminantClick));
    // textChanged is emitted only when the text differs, so writing the same size again doesn't
    // call the handler.
    connect(editMatCrows, &QLineEdit::textChanged, this, guarded(this, &TfrmMain::matCchangeSize));
    connect(editMatCcols, &QLineEdit::textChanged, this, guarded(this, &TfrmMain::matCchangeSize));
    // The signal comes from the application, so it reports focus moves in its other windows too.
    // Keeping the connection lets this one be cut without touching the rest.
    focusWatch = connect(qApp, &QApplication::focusChanged, this, &TfrmMain::commitGridsLeftBy);
}

// Wires one panel by the same table row that built it. A click on an arrow reaches the resize
// through the field: UpDown::stepTo sets the text, textChanged follows, and changeSize runs.
void TfrmMain::connectOperandPanel(const OperandPanelDescription &description)
{
    const OperandPanel &p = this->*description.panel;
    for (const OperandPanelDescription::Tool &tool : description.tools)
        connect(p.*tool.button, &QToolButton::clicked, this, guarded(this, tool.click));
    connect(p.btnDeterminant, &QPushButton::clicked, this, guarded(this, description.determinantClick));
    // Refreshes write the fields with their signals blocked, so only the
    // user's stepping reaches the resize.
    connect(p.editRows, &QLineEdit::textChanged, this, guarded(this, description.changeSize));
    // Both fields share one handler, which takes no argument and so isn't told which of them
    // changed.
    connect(p.editCols, &QLineEdit::textChanged, this, guarded(this, description.changeSize));
}

// Turns a tab order entry into the panel's widget. A new PanelControl value needs its own case:
// without one it would yield the determinant button.
QWidget *TfrmMain::control(const OperandPanel &p, PanelControl which)
{
    switch (which) {
    case PanelControl::Grid: return p.grid;
    case PanelControl::EditRows: return p.editRows;
    case PanelControl::UdRows: return p.udRows;
    case PanelControl::EditCols: return p.editCols;
    case PanelControl::UdCols: return p.udCols;
    case PanelControl::EditDeterminant: return p.editDeterminant;
    // Leaves the switch for the return below, so that every path returns a widget.
    case PanelControl::BtnDeterminant: break;
    }
    return p.btnDeterminant;
}

void TfrmMain::createTabOrder()
{
    // Panel A, panel B, the result panel, then the buttons between the panels.
    std::vector<QWidget *> chain;
    for (const OperandPanelDescription &description : operandPanelDescriptions)
        for (PanelControl which : description.tabOrder)
            chain.push_back(control(this->*description.panel, which));
    // The list's type is spelled out because the pointers are of different classes and no common
    // type would be deduced.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{grdMatC, editMatCrows, editMatCcols, editMatCDeterminant, btnMatCDeterminant,
                                          btnAddAB, btnSubAB, btnMulAB, btnMatAInverse, btnMatBInverse, btnMoreCommands,
                                          btnSwapAB, btnCopyAtoB, btnCopyBtoA, btnCopyResultToA, btnCopyResultToB})
        chain.push_back(widget);
    // Each call puts the second widget right after the first, so the pairs must run in chain
    // order. Two panels of 7 and 16 more make 30 widgets and 29 calls; the seventh pair leads from
    // A's determinant button to B's rows field.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

} // namespace orvalen
