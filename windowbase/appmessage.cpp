#include "appmessage.h"

namespace orvalen {

QEvent::Type SystemCommandEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

SystemCommandEvent::SystemCommandEvent(int command) : QEvent(eventType()), chosen(command) {}

AppMessage::AppMessage(std::function<void()> showAbout, QObject *parent)
    : QObject(parent), showAbout(std::move(showAbout))
{}

// The hook only looks: it never consumes the event, so the window still
// gets it afterwards. A second About command that arrives while the box is
// already up (from inside its modal loop) is not turned into a second,
// nested box.
bool AppMessage::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == SystemCommandEvent::eventType()
        && static_cast<SystemCommandEvent *>(event)->command() == cmAbout && !showing) {
        showing = true;
        struct ClearOnExit {
            bool &flag;
            ~ClearOnExit() { flag = false; }
        } clear{showing};
        showAbout();
    }
    return false;
}

} // namespace orvalen
