/*
 * Brings windows up for tests and keeps modal dialogs from blocking them for good, using timers
 * that the dialog's own event loop serves while exec() holds the test.
 */
#include "windowtesting.h"

#include <QApplication>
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
    // Queued before exec(), the call runs only once an event loop turns, so whileOpen finds the
    // dialog open.
    QTimer::singleShot(0, &dialog, whileOpen);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &dialog, &QDialog::reject);
    giveUp.start(5000);
    return dialog.exec();
}

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds limit) : limit(limit)
{
    connect(&ticks, &QTimer::timeout, this, &ModalWatchdog::look);
    ticks.start(std::chrono::milliseconds(200));
}

void ModalWatchdog::look()
{
    QWidget *now = QApplication::activeModalWidget();
    if (now != modal) {
        modal = now;
        openFor.start();
        return;
    }
    // modal empties itself when its window is deleted, and openFor has been started whenever modal
    // is set.
    if (!modal || openFor.elapsed() < limit.count())
        return;
    const QString what = QStringLiteral("a modal %1 \"%2\" was left open for %3 ms")
                             .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle())
                             .arg(limit.count());
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
        dialog->reject();
    else
        modal->close();
    // A window that refuses to close counts as new at the next tick and is timed afresh.
    modal = nullptr;
}

} // namespace orvalen
