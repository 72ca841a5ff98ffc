#include "numberfield.h"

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
    setToolTip(text);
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
