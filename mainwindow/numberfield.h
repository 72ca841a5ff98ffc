#pragma once
// A read-only field for a number that may be longer than the field: it
// shows the number's start, sign and first digits, never only its end, and
// gives the whole text as its tooltip.

#include <QLineEdit>

namespace orvalen {

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void showNumber(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace orvalen
