#include "errorreport.h"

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

void show(MessageKind kind, const QString &text)
{
    const ShownMessage message{kind, QApplication::applicationDisplayName(), text};
    if (const MessageSink &sink = currentSink()) {
        sink(message);
        return;
    }
    const QMessageBox::Icon icon = kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, message.caption, message.text, QMessageBox::Ok, QApplication::activeWindow());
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

void reportError(const std::exception &error)
{
    show(MessageKind::Error, errorReportText(QString::fromUtf8(error.what())));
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
