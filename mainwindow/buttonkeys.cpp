/*
 * Clicks a focused push button on Return or Enter, through an event filter that the button owns as
 * its child.
 */
#include "buttonkeys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace orvalen {
namespace {

class EnterPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, which must not count as a held modifier.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = static_cast<QPushButton *>(watched);
        // Repeats from a held key are swallowed without another click.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void pressOnEnter(QPushButton *button)
{
    button->installEventFilter(new EnterPresses(button));
}

} // namespace orvalen
