#include "focusreturn.h"

#include <QApplication>
#include <QTimer>

namespace orvalen {
namespace {

void giveFocusBack(QWidget *focus)
{
    if (!focus || !focus->isVisible())
        return;
    QWidget *window = focus->window();
    // A window of the program that is still shown and active or modal (a
    // message over a dialog, the next dialog) keeps the focus; a popup that
    // closed with the dialog (a file name's completions) may stay the active
    // window although hidden, with every key going to it.
    if (QWidget *active = QApplication::activeWindow(); active && active != window && active->isVisible())
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
        return;
    if (!window->isActiveWindow()) {
        window->activateWindow();
        // The window system may think the window active already and say
        // nothing more, while Qt still takes the hidden popup for the active
        // window: Qt is told directly.
        if (QWidget *active = QApplication::activeWindow(); !active || !active->isVisible())
            QApplication::setActiveWindow(window);
    }
    if (focus->isEnabled() && !focus->hasFocus())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

FocusReturn::FocusReturn() : focus(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn()
{
    giveFocusBack(focus);
    // A closing popup may take the activation away once more, after the
    // dialog's loop has ended: looked at again when that has come through.
    if (focus)
        QTimer::singleShot(0, focus, [focus = focus] { giveFocusBack(focus); });
}

} // namespace orvalen
