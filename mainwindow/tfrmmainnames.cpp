// What assistive technology reads of the main window: a short name for every
// control, in the user's language, saying what it is or does, and the Rows and Cols labels
// joined to their fields.

#include "tfrmmain.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>
#include <string>

namespace orvalen {
namespace {

struct AccessibleName {
    const char *control;
    const char *name;
};

// The operands' controls say their operand ("Rows of A"), the result's say
// "the result"; commands are named for what they do ("Open into A").
constexpr AccessibleName accessibleNames[] = {
    {"grpMatrixA", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Matrix A")},
    {"editMatArows", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Rows of A")},
    {"udMatArows", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change rows of A")},
    {"editMatAcols", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Columns of A")},
    {"udMatACols", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change columns of A")},
    {"btnMatAOpen", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Open into A")},
    {"btnMatASave", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Save A")},
    {"btnMatAZero", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make A zero")},
    {"btnMatAIdentity", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make A identity")},
    {"btnMatATranspose", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Transpose A")},
    {"grdMatA", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Cells of A")},
    {"btnMatADeterminant", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Determinant of A")},
    {"editMatADeterminant", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Value of determinant of A")},

    {"grpMatrixB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Matrix B")},
    {"editMatBrows", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Rows of B")},
    {"udMatBrows", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change rows of B")},
    {"editMatBcols", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Columns of B")},
    {"udMatBcols", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change columns of B")},
    {"btnMatBOpen", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Open into B")},
    {"btnMatBSave", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Save B")},
    {"btnMatBZero", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make B zero")},
    {"btnMatBIdentity", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make B identity")},
    {"btnMatBTranspose", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Transpose B")},
    {"grdMatB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Cells of B")},
    {"btnMatBDeterminant", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Determinant of B")},
    {"editMatBDeterminant", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Value of determinant of B")},

    {"grpMatrixC", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Result matrix")},
    {"editMatCrows", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Rows of the result")},
    {"editMatCcols", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Columns of the result")},
    {"grdMatC", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Cells of the result")},
    {"btnMatCDeterminant", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Determinant of the result")},
    {"editMatCDeterminant", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Value of determinant of the result")},
    {"btnAddAB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A plus B")},
    {"btnSubAB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A minus B")},
    {"btnMulAB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A times B")},
    {"btnMatAInverse", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Inverse of A")},
    {"btnMatBInverse", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Inverse of B")},
    {"btnMoreCommands", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "More commands")},

    {"btnSwapAB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Swap A and B")},
    {"btnCopyAtoB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy A to B")},
    {"btnCopyBtoA", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy B to A")},
    {"btnCopyResultToA", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy result to A")},
    {"btnCopyResultToB", QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy result to B")},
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

    for (const AccessibleName &entry : accessibleNames) {
        // A name without its control is a fault of this table: the window
        // is not built rather than left with a control nobody named.
        QWidget *control = findChild<QWidget *>(QString::fromLatin1(entry.control));
        if (!control)
            throw std::logic_error(std::string("no control ") + entry.control + " to name");
        control->setAccessibleName(tr(entry.name));
    }

    for (const OperandPanel *p : {&panelA, &panelB}) {
        p->lblRows->setBuddy(p->editRows);
        p->lblCols->setBuddy(p->editCols);
    }
    lblMatCrows->setBuddy(editMatCrows);
    lblMatCcols->setBuddy(editMatCcols);
}

} // namespace orvalen
