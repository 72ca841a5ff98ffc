#pragma once
// The application's error report and its plain message box: every error raised
// inside a command ends up in one place, and tests can read what is shown.

#include <QString>

#include <exception>
#include <functional>

namespace orvalen {

enum class MessageKind { Error, Plain };

struct ShownMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

using MessageSink = std::function<void(const ShownMessage &)>;

// Sends every message to sink instead of a message box (the tests' recorder);
// an empty sink brings the message boxes back. Returns the sink it replaced.
MessageSink setMessageSink(MessageSink sink);

// The text the report shows: a full stop is added when the error's own text
// ends in a letter or a digit ("Floating point overflow.").
QString errorReportText(const QString &errorText);

// How an error's text reads to the user: by default its what(). The main
// window puts in the translation of the errors raised below the windows.
using ErrorWording = QString (*)(const std::exception &error);
void setErrorWording(ErrorWording wording);

// Shows the error with the error icon, captioned with the application's title.
void reportError(const std::exception &error);

// A plain message with a single OK button, captioned with the application's title.
void showPlainMessage(const QString &text);

// Runs action; an error it raises is reported and goes no further.
void runGuarded(const std::function<void()> &action);

// A handler that reports its errors itself, for connect(): Qt's event dispatch
// must never be unwound by an exception.
template <typename Owner>
auto guarded(Owner *owner, void (Owner::*handler)())
{
    return [owner, handler] { runGuarded([owner, handler] { (owner->*handler)(); }); };
}

} // namespace orvalen
