/*
 * Holds back Qt's messages while the application object is made, then either replays them or boils
 * them down to one sentence. The constructor puts holdOrFail in place of the current handler, and
 * it queues each message until a fatal one ends the process or the destructor restores the old
 * handler. Qt takes a plain function as handler, so the queue and the old handler are file-wide;
 * two guards must not overlap, as the second would overwrite both.
 */
#include "displayguard.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvalen {
namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
    // Byte arrays own copies of the context's strings, whose pointers need not stay valid after
    // the handler returns.
    QByteArray category, file, function;
    int line;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> *held = nullptr;

std::string variable(const char *name)
{
    // getenv() gives null for an unset variable, which a std::string cannot be built from. Unset
    // and empty therefore look the same to callers.
    const char *value = std::getenv(name);
    return value ? value : "";
}

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Qt aborts after a fatal message, so this is the last chance to print the sentence and choose
    // the exit status.
    if (type == QtFatalMsg) {
        std::vector<std::string> said;
        for (const HeldMessage &message : *held)
            said.push_back(message.text.toStdString());
        said.push_back(text.toStdString());
        const std::string sentence = displayFailureSentence(said) + "\n";
        std::fputs(sentence.c_str(), stderr);
        std::fflush(stderr);
        // Half-made Qt objects must not be torn down on the way out.
        std::_Exit(1);
    }
    held->push_back({type, text, context.category, context.file, context.function, context.line});
}

bool saidAny(const std::vector<std::string> &messages, const char *words)
{
    for (const std::string &message : messages)
        if (message.find(words) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool noDisplayNamed()
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!variable(name).empty())
            return false;
    return true;
}

std::string displayFailureSentence(const std::vector<std::string> &qtMessages)
{
    // The first match wins, so the environment is checked before the messages, and the missing
    // plugin before the broader Wayland words.
    if (noDisplayNamed())
        return "orvalen needs a graphical display; run it on a desktop, or under xvfb-run.";
    if (saidAny(qtMessages, "Could not find the Qt platform plugin \"wayland\""))
        return "orvalen cannot open its window: Qt's Wayland support is not installed (the qt6-wayland "
               "package), so run it with QT_QPA_PLATFORM=xcb or install that package.";
    // With WAYLAND_DISPLAY empty the sentence names "wayland-0", the socket that Wayland clients
    // try by default.
    if (saidAny(qtMessages, "wl_display") || saidAny(qtMessages, "qt.qpa.wayland"))
        return "orvalen cannot open its window: the Wayland display \""
            + (variable("WAYLAND_DISPLAY").empty() ? std::string("wayland-0") : variable("WAYLAND_DISPLAY"))
            + "\" does not answer.";
    if (saidAny(qtMessages, "connect to display") || saidAny(qtMessages, "\"xcb\""))
        return "orvalen cannot open its window: the X display \"" + variable("DISPLAY")
            + "\" does not answer; run it on a desktop, or under xvfb-run.";
    return "orvalen cannot open its window: the display platform \"" + variable("QT_QPA_PLATFORM")
        + "\" cannot be started.";
}

DisplayGuard::DisplayGuard()
{
    held = new std::vector<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrFail);
}

DisplayGuard::~DisplayGuard()
{
    // Restored before the replay, so that a message raised meanwhile is not appended to the list
    // being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : *held) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        if (previousHandler)
            previousHandler(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}

} // namespace orvalen
