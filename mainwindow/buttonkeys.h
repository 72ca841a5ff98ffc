#pragma once
// Enter presses a focused push button, as Space does. Qt gives Enter to a
// push button only inside a dialog, where it presses the default button.

class QPushButton;

namespace orvalen {

void pressOnEnter(QPushButton *button);

} // namespace orvalen
