/*
 * Presents an UpDown to assistive technology as one spin box. The factory, installed once, hands
 * Qt an UpDownAccessible for the widget; reads are taken live from the UpDown, and changes go
 * through its step and stepTo, so they write the field just as the user's stepping does. In the
 * other direction, announceValue sends out values changed in the widget.
 */
#include "updownaccessible.h"

#include "updown.h"

#include <QAccessibleWidget>

namespace orvalen {
namespace {

class UpDownAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown *upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two interface bases, so the cast must come first to adjust the pointer to
        // the value part before its type is lost in void *.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The arrows are drawn parts of the spin box.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(upDown()->value());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return upDown()->value(); }
    // A value that is no number converts to 0, which stepTo clamps into the range, to 1 when that
    // is 1 to 10.
    void setCurrentValue(const QVariant &value) override { upDown()->stepTo(value.toInt()); }
    QVariant maximumValue() const override { return upDown()->maximumValue(); }
    QVariant minimumValue() const override { return upDown()->minimumValue(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == increaseAction())
            upDown()->step(+1);
        else if (action == decreaseAction())
            upDown()->step(-1);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    UpDown *upDown() const { return static_cast<UpDown *>(widget()); }
};

QAccessibleInterface *upDownFactory(const QString &className, QObject *object)
{
    // Null for other classes lets Qt go on to other factories.
    if (className == QLatin1String(UpDown::staticMetaObject.className()) && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<UpDown *>(object));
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
    // Spares the event when nothing is listening.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(upDown, value);
    QAccessible::updateAccessibility(&event);
}

} // namespace orvalen
