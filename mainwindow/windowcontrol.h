#pragma once
// Every named control of the main window by one identity: the enumeration
// that the layout, the accessible names and the tests refer to, with the
// object name beside it, spelt alike by construction. A misspelled control
// does not compile.

#include <cstddef>
#include <iterator>

namespace orvalen {

// clang-format off
#define ORVALEN_WINDOW_CONTROLS(X) \
    X(grpMatrixA) X(lblMatArows) X(editMatArows) X(udMatArows) \
    X(lblMatAcols) X(editMatAcols) X(udMatACols) X(btnMatAOpen) \
    X(btnMatASave) X(btnMatAZero) X(btnMatAIdentity) X(btnMatATranspose) \
    X(grdMatA) X(btnMatADeterminant) X(editMatADeterminant) X(grpMatrixB) \
    X(lblMatBrows) X(editMatBrows) X(udMatBrows) X(lblMatBcols) \
    X(editMatBcols) X(udMatBcols) X(btnMatBOpen) X(btnMatBSave) \
    X(btnMatBZero) X(btnMatBIdentity) X(btnMatBTranspose) X(grdMatB) \
    X(btnMatBDeterminant) X(editMatBDeterminant) X(grpMatrixC) X(lblMatCrows) \
    X(editMatCrows) X(lblMatCcols) X(editMatCcols) X(grdMatC) \
    X(btnMatCDeterminant) X(editMatCDeterminant) X(btnAddAB) X(btnSubAB) \
    X(btnMulAB) X(btnMatAInverse) X(btnMatBInverse) X(btnMoreCommands) \
    X(btnSwapAB) X(btnCopyAtoB) X(btnCopyBtoA) X(btnCopyResultToA) \
    X(btnCopyResultToB)
// clang-format on

enum class Control {
#define ORVALEN_CONTROL_ENUMERATOR(name) name,
    ORVALEN_WINDOW_CONTROLS(ORVALEN_CONTROL_ENUMERATOR)
#undef ORVALEN_CONTROL_ENUMERATOR
};

inline constexpr const char *controlObjectNames[] = {
#define ORVALEN_CONTROL_NAME(name) #name,
    ORVALEN_WINDOW_CONTROLS(ORVALEN_CONTROL_NAME)
#undef ORVALEN_CONTROL_NAME
};

inline constexpr std::size_t ControlCount = std::size(controlObjectNames);

constexpr const char *objectNameOf(Control control)
{
    return controlObjectNames[static_cast<std::size_t>(control)];
}

} // namespace orvalen
