#include "numberfield.h"

#include <QPalette>

namespace orvalen {

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

void NumberField::showNumber(const QString &text)
{
    setText(text);
    // A line edit scrolls to its cursor, which setText puts at the end.
    setCursorPosition(0);
    setOutOfDate(false);
}

void NumberField::setOutOfDate(bool stale)
{
    if (stale && text().isEmpty())
        stale = false;
    outOfDate = stale;
    QPalette look = parentWidget() ? parentWidget()->palette() : QPalette();
    if (outOfDate)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            look.setColor(group, QPalette::Text, look.color(QPalette::Disabled, QPalette::Text));
    setPalette(look);
    const QString note = tr("out of date: its matrix has changed since");
    setToolTip(outOfDate ? text() + QLatin1Char('\n') + note : text());
    setAccessibleDescription(outOfDate ? note : QString());
}

void NumberField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Tab selects the whole text and with it moves the cursor to the end;
    // the same selection made from the end back keeps the start in view.
    if (hasSelectedText() && selectedText() == text())
        setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
}

} // namespace orvalen
