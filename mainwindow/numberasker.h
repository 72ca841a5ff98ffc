#pragma once
// Where the window asks for the number of Multiply by... and Power...: a
// small dialog in the program, a scripted answer in the tests. The window
// reads the answer and asks again after a refusal.

#include <QString>

#include <optional>

class QWidget;

namespace orvalen {

class NumberAsker {
public:
    virtual ~NumberAsker() = default;
    // The text the user confirmed, or nothing when they cancelled.
    virtual std::optional<QString> askNumber(const QString &prompt, const QString &text) = 0;
};

// Qt's input dialog, a child of owner named dlgNumber, titled as the window.
class NumberDialog : public NumberAsker {
public:
    explicit NumberDialog(QWidget *owner) : owner(owner) {}
    std::optional<QString> askNumber(const QString &prompt, const QString &text) override;

private:
    QWidget *owner;
};

} // namespace orvalen
