#pragma once
// A read-only field for a number that may be longer than the field: it
// shows the number's start, sign and first digits, never only its end, and
// gives the whole text as its tooltip. A number whose matrix has changed
// since is drawn greyed and said to be out of date, its text kept.

#include <QLineEdit>

namespace orvalen {

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void showNumber(const QString &text);
    void setOutOfDate(bool outOfDate);
    bool isOutOfDate() const { return outOfDate; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    bool outOfDate = false;
};

} // namespace orvalen
