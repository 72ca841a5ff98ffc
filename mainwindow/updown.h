#pragma once
// A small spin control joined to a read-only field: the arrows (or the Up and
// Down keys in the field) step a value within a range and write it into the
// field, which the user cannot type into.

#include <QLineEdit>

class QToolButton;

namespace orvalen {

class UpDown;

// The field an UpDown writes into. To assistive technology it is the spin
// box itself (its name, its value, its range, changed by Up and Down), not
// a read-only text beside one.
class UpDownField : public QLineEdit {
    Q_OBJECT
public:
    explicit UpDownField(QWidget *parent = nullptr);
    UpDown *upDown() const { return joined; }

private:
    friend class UpDown;
    UpDown *joined = nullptr;
};

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    // The field the value is written into; its Up and Down keys step too.
    void setBuddy(QLineEdit *field);
    QLineEdit *buddyField() const { return buddy; }
    void setRange(int minimum, int maximum);
    int value() const { return current; }
    int minimumValue() const { return minimum; }
    int maximumValue() const { return maximum; }
    // Sets the value (clamped to the range) without writing the field: for a
    // field that was just written from elsewhere.
    void setValueQuietly(int value);

    // One step up (+1) or down (-1), written into the field, whose change
    // is what the window listens to; at the ends of the range nothing happens.
    void step(int direction);
    // Goes to value (clamped to the range) as the user's stepping does, the
    // field written: for assistive technology.
    void stepTo(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool stepByKey(int key);

    QToolButton *upButton;
    QToolButton *downButton;
    // Drawn over the arrows while the control has the focus.
    QWidget *focusMark;
    QLineEdit *buddy = nullptr;
    int minimum = 1;
    int maximum = 10;
    int current = 1;
};

} // namespace orvalen
