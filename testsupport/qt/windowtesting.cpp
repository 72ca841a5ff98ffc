/*
 * Shows windows and drives modal dialogs through the event loop.
 */
#include "windowtesting.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace orvalen {

bool showActive(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

int execWhile(QDialog &dialog, const std::function<void()> &whileOpen)
{
    // Zero delay still waits for an event loop, so whileOpen runs once exec() has started.
    QTimer::singleShot(0, &dialog, whileOpen);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &dialog, &QDialog::reject);
    // After 5000 ms reject() ends exec().
    giveUp.start(5000);
    return dialog.exec();
}

} // namespace orvalen
