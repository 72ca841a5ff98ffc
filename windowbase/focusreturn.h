#pragma once
// Gives the focus back after a modal dialog: to the control that had it
// when the dialog opened, with its window made active again. Qt restores the
// focus only when the window manager activates the window, and after a
// file dialog closed from its name's completions it may not.

#include <QPointer>
#include <QWidget>

namespace orvalen {

class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();

    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QPointer<QWidget> focus;
};

} // namespace orvalen
