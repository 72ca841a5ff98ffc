#pragma once
// The window menu the program gives its main window. Qt cannot add items to
// the title-bar menu that a Linux window manager draws, so the window gets a
// menu of its own, opened by a right-click on the window's free area, the
// Menu key or Shift+F10. Choosing an item posts a SystemCommandEvent to the
// window; a native system menu could post the same event instead.

class QMenu;
class QWidget;

namespace orvalen {

// The identifiers of the usual window commands, the values Windows uses.
inline constexpr int cmMinimize = 0xF020;
inline constexpr int cmClose = 0xF060;

// Gives window its menu and the default processing of the commands: Minimize
// and Close are carried out, other identifiers are left alone. Installing
// twice does nothing more.
void installWindowMenu(QWidget *window);

// The menu installed on window, or null.
QMenu *windowMenuOf(const QWidget *window);

// Puts a system command into the application's event queue for window.
void postSystemCommand(QWidget *window, int command);

} // namespace orvalen
