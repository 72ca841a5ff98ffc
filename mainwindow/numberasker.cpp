#include "numberasker.h"

#include <QInputDialog>

namespace orvalen {

std::optional<QString> NumberDialog::askNumber(const QString &prompt, const QString &text)
{
    QInputDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlgNumber"));
    dialog.setWindowTitle(owner->windowTitle());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // Wide enough for the window's title and a long number.
    dialog.setMinimumWidth(320);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace orvalen
