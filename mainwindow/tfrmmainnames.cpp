// What assistive technology reads of the main window: a short name for every
// control, in the user's language, saying what it is or does. The Rows and
// Cols labels are not joined to their fields: a screen reader would read the
// label ("Rows:") for the field's own name ("Rows of A").

#include "tfrmmain.h"

#include "windowcontrol.h"

#include <QAccessibleWidget>

#include <stdexcept>
#include <string>

namespace orvalen {
namespace {

struct AccessibleName {
    Control control;
    const char *name;
};

// The operands' controls say their operand ("Rows of A"), the result's say
// "the result"; commands are named for what they do ("Open into A").
constexpr AccessibleName accessibleNames[] = {
    {Control::grpMatrixA, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Matrix A")},
    {Control::editMatArows, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Rows of A")},
    {Control::udMatArows, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change rows of A")},
    {Control::editMatAcols, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Columns of A")},
    {Control::udMatACols, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change columns of A")},
    {Control::btnMatAOpen, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Open into A")},
    {Control::btnMatASave, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Save A")},
    {Control::btnMatAZero, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make A zero")},
    {Control::btnMatAIdentity, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make A identity")},
    {Control::btnMatATranspose, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Transpose A")},
    {Control::grdMatA, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Cells of A")},
    {Control::btnMatADeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Determinant of A")},
    {Control::editMatADeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Value of determinant of A")},

    {Control::grpMatrixB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Matrix B")},
    {Control::editMatBrows, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Rows of B")},
    {Control::udMatBrows, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change rows of B")},
    {Control::editMatBcols, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Columns of B")},
    {Control::udMatBcols, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Change columns of B")},
    {Control::btnMatBOpen, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Open into B")},
    {Control::btnMatBSave, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Save B")},
    {Control::btnMatBZero, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make B zero")},
    {Control::btnMatBIdentity, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Make B identity")},
    {Control::btnMatBTranspose, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Transpose B")},
    {Control::grdMatB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Cells of B")},
    {Control::btnMatBDeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Determinant of B")},
    {Control::editMatBDeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Value of determinant of B")},

    {Control::grpMatrixC, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Result matrix")},
    {Control::editMatCrows, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Rows of the result")},
    {Control::editMatCcols, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Columns of the result")},
    {Control::grdMatC, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Cells of the result")},
    {Control::btnMatCDeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Determinant of the result")},
    {Control::editMatCDeterminant, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Value of determinant of the result")},
    {Control::btnAddAB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A plus B")},
    {Control::btnSubAB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A minus B")},
    {Control::btnMulAB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "A times B")},
    {Control::btnMatAInverse, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Inverse of A")},
    {Control::btnMatBInverse, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Inverse of B")},
    {Control::btnMoreCommands, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "More commands")},

    {Control::btnSwapAB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Swap A and B")},
    {Control::btnCopyAtoB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy A to B")},
    {Control::btnCopyBtoA, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy B to A")},
    {Control::btnCopyResultToA, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy result to A")},
    {Control::btnCopyResultToB, QT_TRANSLATE_NOOP("orvalen::TfrmMain", "Copy result to B")},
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
        // A name without its control is a fault of the layout: the window
        // is not built rather than left with a control nobody named.
        QWidget *control = findChild<QWidget *>(QString::fromLatin1(objectNameOf(entry.control)));
        if (!control)
            throw std::logic_error(std::string("no control ") + objectNameOf(entry.control) + " to name");
        control->setAccessibleName(tr(entry.name));
    }
}

} // namespace orvalen
