#pragma once
// What widget tests do again and again: bring a window up where it takes
// input, and run a modal dialog while acting on it from inside its loop.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

class QDialog;
class QWidget;

namespace orvalen {

// Shows window and waits until it is exposed and active, so key and mouse
// events reach it; false when the platform never got there.
[[nodiscard]] bool showActive(QWidget *window);

// Runs dialog modally and calls whileOpen from inside its loop. A dialog
// that whileOpen fails to close is rejected after a while, so a fault shows
// as a wrong result instead of a hung test. Returns the dialog's result.
int execWhile(QDialog &dialog, const std::function<void()> &whileOpen);

// Fails the running test and closes a modal window that stays open longer
// than the limit, so a dialog nobody answers (a question asked inside
// another dialog, say) ends as a failure within seconds instead of a test
// hung until its time-out.
class ModalWatchdog : public QObject {
public:
    explicit ModalWatchdog(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    void look();

    std::chrono::milliseconds limit;
    QTimer ticks;
    QPointer<QWidget> modal;
    QElapsedTimer openFor;
};

} // namespace orvalen
