/*
 * Presents an UpDown and its joined field to Qt's accessibility as two spin boxes over one value.
 * The factory chooses by class name which of the two an interface is for, and both kinds then look
 * up the same UpDown, so no copy of the value is kept here. Requests to step or set go to that
 * UpDown; changes are reported the other way, by events for both widgets.
 */
#include "updownaccessible.h"

#include "updown.h"

#include <QAccessibleWidget>

namespace orvalen {
namespace {

// For the UpDown itself, or for the field it writes into (whose Up and
// Down keys step it).
class UpDownAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown *upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox), field(nullptr) {}
    explicit UpDownAccessible(UpDownField *field) : QAccessibleWidget(field, QAccessible::SpinBox), field(field) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the value methods only through this cast. Other types go to the base class,
        // which supplies the action interface.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The arrows are drawn parts of the spin box.
    int childCount() const override { return 0; }
    // These lookups must agree with the count of zero, or the tool buttons would reappear as
    // children.
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value && upDown())
            return QString::number(upDown()->value());
        return QAccessibleWidget::text(kind);
    }

    // Read only to the keyboard's typing, but its value changes.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = false;
        return state;
    }

    QVariant currentValue() const override { return upDown() ? upDown()->value() : QVariant(); }
    void setCurrentValue(const QVariant &value) override
    {
        // toInt gives 0 for a value that is not a number; keeping to the range is left to stepTo.
        if (upDown())
            upDown()->stepTo(value.toInt());
    }
    QVariant maximumValue() const override { return upDown() ? upDown()->maximumValue() : QVariant(); }
    QVariant minimumValue() const override { return upDown() ? upDown()->minimumValue() : QVariant(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == increaseAction() && upDown())
            upDown()->step(+1);
        else if (action == decreaseAction() && upDown())
            upDown()->step(-1);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // Looked up on each call, so a field joined later is noticed; null until then, which callers
    // must check.
    UpDown *upDown() const { return field ? field->upDown() : static_cast<UpDown *>(widget()); }

    UpDownField *field;
};

// Qt tries an object's class name and then its base classes' names, so a match makes the cast
// valid for subclasses too. Null leaves the object to other factories.
QAccessibleInterface *upDownFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(UpDown::staticMetaObject.className()))
        return new UpDownAccessible(static_cast<UpDown *>(object));
    if (className == QLatin1String(UpDownField::staticMetaObject.className()))
        return new UpDownAccessible(static_cast<UpDownField *>(object));
    return nullptr;
}

} // namespace

void installUpDownAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(upDownFactory);
        return true;
    }();
    (void)installed;
}

void announceValue(UpDown *upDown, int value)
{
    if (!QAccessible::isActive())
        return;
    // Clients may answer the event by asking for the current value, so the UpDown should already
    // hold value.
    QAccessibleValueChangeEvent event(upDown, value);
    QAccessible::updateAccessibility(&event);
    // The field is what has the focus while Up and Down step the value.
    if (QObject *field = upDown->buddyField()) {
        QAccessibleValueChangeEvent fieldEvent(field, value);
        QAccessible::updateAccessibility(&fieldEvent);
    }
}

} // namespace orvalen
