#pragma once
// The application-wide message hook: it watches every event the application
// delivers and opens the About box when the About system command arrives.

#include <QEvent>
#include <QObject>

#include <functional>

namespace orvalen {

// The identifier of the window menu's About entry.
inline constexpr int cmAbout = 99;

// A command chosen from a window's system menu, posted to that window.
// The event is the interface between whatever draws the menu and whoever
// acts on the command.
class SystemCommandEvent : public QEvent {
public:
    static QEvent::Type eventType();

    explicit SystemCommandEvent(int command);
    int command() const { return chosen; }

private:
    int chosen;
};

class AppMessage : public QObject {
    Q_OBJECT

public:
    // showAbout shows the About box modally and returns when it is closed.
    explicit AppMessage(std::function<void()> showAbout, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> showAbout;
    bool showing = false;
};

} // namespace orvalen
