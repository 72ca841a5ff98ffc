// What assistive technology reads of the main window: a short English name
// for every control, saying what it is or does, and the Rows and Cols labels
// joined to their fields.

#include "tfrmmain.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace orvalen {
namespace {

struct AccessibleName {
    const char *control;
    const char *name;
};

// The operands' controls say their operand ("Rows of A"), the result's say
// "the result"; commands are named for what they do ("Open into A").
constexpr AccessibleName accessibleNames[] = {
    {"grpMatrixA", "Matrix A"},
    {"editMatArows", "Rows of A"},
    {"udMatArows", "Change rows of A"},
    {"editMatAcols", "Columns of A"},
    {"udMatACols", "Change columns of A"},
    {"btnMatAOpen", "Open into A"},
    {"btnMatASave", "Save A"},
    {"btnMatAZero", "Make A zero"},
    {"btnMatAIdentity", "Make A identity"},
    {"btnMatATranspose", "Transpose A"},
    {"grdMatA", "Cells of A"},
    {"btnMatADeterminant", "Determinant of A"},
    {"editMatADeterminant", "Value of determinant of A"},

    {"grpMatrixB", "Matrix B"},
    {"editMatBrows", "Rows of B"},
    {"udMatBrows", "Change rows of B"},
    {"editMatBcols", "Columns of B"},
    {"udMatBcols", "Change columns of B"},
    {"btnMatBOpen", "Open into B"},
    {"btnMatBSave", "Save B"},
    {"btnMatBZero", "Make B zero"},
    {"btnMatBIdentity", "Make B identity"},
    {"btnMatBTranspose", "Transpose B"},
    {"grdMatB", "Cells of B"},
    {"btnMatBDeterminant", "Determinant of B"},
    {"editMatBDeterminant", "Value of determinant of B"},

    {"grpMatrixC", "Result matrix"},
    {"editMatCrows", "Rows of the result"},
    {"editMatCcols", "Columns of the result"},
    {"grdMatC", "Cells of the result"},
    {"btnMatCDeterminant", "Determinant of the result"},
    {"editMatCDeterminant", "Value of determinant of the result"},
    {"btnAddAB", "A plus B"},
    {"btnSubAB", "A minus B"},
    {"btnMulAB", "A times B"},
    {"btnMatAInverse", "Inverse of A"},
    {"btnMatBInverse", "Inverse of B"},

    {"btnSwapAB", "Swap A and B"},
    {"btnCopyAtoB", "Copy A to B"},
    {"btnCopyBtoA", "Copy B to A"},
    {"btnCopyResultToA", "Copy result to A"},
    {"btnCopyResultToB", "Copy result to B"},
};

// A plain widget made a window reads as a mere pane; the calculator is a
// window, named by its title.
QAccessibleInterface *windowFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TfrmMain::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void TfrmMain::nameControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    (void)installed;

    for (const AccessibleName &entry : accessibleNames)
        if (QWidget *control = findChild<QWidget *>(QString::fromLatin1(entry.control)))
            control->setAccessibleName(QString::fromUtf8(entry.name));

    for (const OperandPanel *p : {&panelA, &panelB}) {
        p->lblRows->setBuddy(p->editRows);
        p->lblCols->setBuddy(p->editCols);
    }
    lblMatCrows->setBuddy(editMatCrows);
    lblMatCcols->setBuddy(editMatCcols);
}

} // namespace orvalen
