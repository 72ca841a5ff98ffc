/*
 * Gives a window a popup menu and carries out the commands chosen from it. Installing builds the
 * menu and puts an event filter on the window, which turns a right-click or a menu key into a
 * popup. A chosen item does not act at once: it posts an event to the window, and the same filter
 * meets that event when the event loop delivers it. Menu and filter are children of the window and
 * are destroyed with it.
 */
#include "windowmenu.h"

#include "appmessage.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace orvalen {

namespace {

// The object name is how the menu is found again; no pointer to it is kept outside the filter.
const char *const windowMenuName = "windowMenu";

struct MenuItem {
    const char *text; // null for a separator
    int command;
};

constexpr MenuItem windowMenuItems[] = {
    {QT_TRANSLATE_NOOP("orvalen::WindowMenu", "Minimize"), cmMinimize},
    {QT_TRANSLATE_NOOP("orvalen::WindowMenu", "Close"), cmClose},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("orvalen::WindowMenu", "&О программе..."), cmAbout},
};

QMenu *buildWindowMenu(QWidget *window)
{
    auto *menu = new QMenu(window);
    menu->setObjectName(QString::fromLatin1(windowMenuName));
    for (const MenuItem &item : windowMenuItems) {
        if (!item.text) {
            menu->addSeparator();
            continue;
        }
        // The table only marks its texts for translation; they are looked up here, under the same
        // context, when the menu is built.
        QAction *action = menu->addAction(QCoreApplication::translate("orvalen::WindowMenu", item.text));
        action->setData(item.command);
        const int command = item.command;
        QObject::connect(action, &QAction::triggered, window,
                         [window, command] { postSystemCommand(window, command); });
    }
    return menu;
}

bool opensWindowMenu(const QKeyEvent *key)
{
    // The keypad flag is dropped so that it cannot spoil the exact comparisons below; with any
    // other extra modifier, such as Ctrl+Shift+F10, the menu stays closed.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Watches the window for the gestures that open its menu, and carries out
// the commands the menu posts back, as a window's default processing would.
class WindowMenuKeeper final : public QObject {
public:
    WindowMenuKeeper(QWidget *window, QMenu *menu) : QObject(window), window(window), menu(menu) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window)
            return false;
        if (event->type() == SystemCommandEvent::eventType())
            return carryOut(static_cast<SystemCommandEvent *>(event)->command());
        if (event->type() == QEvent::ContextMenu) {
            // Reaching the window itself means no child control took it.
            const auto *request = static_cast<QContextMenuEvent *>(event);
            if (request->reason() == QContextMenuEvent::Mouse)
                open(request->globalPos(), false);
            else
                openFromKeyboard();
            return true;
        }
        if (event->type() == QEvent::KeyPress && opensWindowMenu(static_cast<QKeyEvent *>(event))) {
            openFromKeyboard();
            return true;
        }
        return false;
    }

private:
    void open(const QPoint &globalPos, bool selectFirst)
    {
        menu->popup(globalPos);
        // The first action must be a real item, not a separator, for the arrow keys to start from
        // it.
        if (selectFirst)
            menu->setActiveAction(menu->actions().constFirst());
    }

    // From the keyboard the menu drops from the window's corner, like a
    // title-bar menu, with its first item ready for the arrow keys.
    void openFromKeyboard() { open(window->mapToGlobal(QPoint(0, 0)), true); }

    bool carryOut(int command)
    {
        switch (command) {
        case cmMinimize: window->showMinimized(); return true;
        case cmClose: window->close(); return true;
        // Returning false lets the event go on to the window itself, which is how cmAbout gets
        // past this filter.
        default: return false;
        }
    }

    QWidget *window;
    QMenu *menu;
};

} // namespace

void installWindowMenu(QWidget *window)
{
    // A second filter would answer the same gestures and commands again.
    if (windowMenuOf(window))
        return;
    window->installEventFilter(new WindowMenuKeeper(window, buildWindowMenu(window)));
}

QMenu *windowMenuOf(const QWidget *window)
{
    // Direct children only, so that a menu of the same name deeper in the window is not taken for
    // this one.
    return window->findChild<QMenu *>(QString::fromLatin1(windowMenuName), Qt::FindDirectChildrenOnly);
}

void postSystemCommand(QWidget *window, int command)
{
    // The event must come from new: the queue takes ownership and deletes it after delivery.
    QCoreApplication::postEvent(window, new SystemCommandEvent(command));
}

} // namespace orvalen
