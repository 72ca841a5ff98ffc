#include "errorreport.h"

#include "focusreturn.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace orvalen {
namespace {

MessageSink &currentSink()
{
    static MessageSink sink;
    return sink;
}

QString whatOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

ErrorWording currentWording = whatOf;

// The window a message box belongs to. While no window is active (right
// after a file dialog closed, or before the window was first activated) it
// is the application's window all the same: a box of its own could be
// minimised alone and leave the window blocked with nothing to click.
QWidget *messageParent()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() == Qt::Window)
            return widget;
    return nullptr;
}

void show(MessageKind kind, const QString &text)
{
    const ShownMessage message{kind, QApplication::applicationDisplayName(), text};
    if (const MessageSink &sink = currentSink()) {
        sink(message);
        return;
    }
    const FocusReturn focusReturn;
    const QMessageBox::Icon icon = kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, message.caption, message.text, QMessageBox::Ok, messageParent());
    box.exec();
}

} // namespace

MessageSink setMessageSink(MessageSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

QString errorReportText(const QString &errorText)
{
    if (!errorText.isEmpty() && errorText.back().isLetterOrNumber())
        return errorText + QLatin1Char('.');
    return errorText;
}

void setErrorWording(ErrorWording wording)
{
    currentWording = wording ? wording : whatOf;
}

void reportError(const std::exception &error)
{
    show(MessageKind::Error, errorReportText(currentWording(error)));
}

void showPlainMessage(const QString &text)
{
    show(MessageKind::Plain, text);
}

void runGuarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        reportError(error);
    }
}

} // namespace orvalen
