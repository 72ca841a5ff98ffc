/*
 * Keeps a whole number within a range and lets the user step it with two arrows or the Up and Down
 * keys, pressed either here or in the joined field. Every step ends in stepTo, which clamps the
 * number, writes it into the field and announces it. The field's textChanged signal is what tells
 * the rest of the window. setValueQuietly changes the number without writing the field, so its
 * caller keeps the two in agreement.
 */
#include "updown.h"

#include "numbertext.h"
#include "updownaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace orvalen {
namespace {

QToolButton *makeArrow(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The control as a whole takes the focus (Qt walks up to the first parent
    // that accepts it), so a click commits the grid the user was typing into.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A frame in the highlight colour around the arrows: the arrows fill the
// whole control, so the mark lies over them and lets the mouse through.
class FocusMark final : public QWidget {
public:
    explicit FocusMark(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        // drawRect covers one pixel more than the given width and height, so at 15 by 21 the
        // rectangle is shrunk to 14 by 20 to keep the right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

UpDownField::UpDownField(QWidget *parent) : QLineEdit(parent)
{
    installUpDownAccessibility();
    setReadOnly(true);
}

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), upButton(makeArrow(this, Qt::UpArrow)), downButton(makeArrow(this, Qt::DownArrow)),
      focusMark(new FocusMark(this))
{
    installUpDownAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    connect(upButton, &QToolButton::clicked, this, [this] { step(+1); });
    connect(downButton, &QToolButton::clicked, this, [this] { step(-1); });
}

// Lets go of the old field before taking the new one, so joining the same field again works and it
// never gets two filters. Null just separates them.
void UpDown::setBuddy(QLineEdit *field)
{
    if (buddy)
        buddy->removeEventFilter(this);
    if (auto *joinedField = qobject_cast<UpDownField *>(buddy))
        joinedField->joined = nullptr;
    buddy = field;
    if (buddy)
        buddy->installEventFilter(this);
    if (auto *joinedField = qobject_cast<UpDownField *>(buddy))
        joinedField->joined = this;
}

void UpDown::setRange(int newMinimum, int newMaximum)
{
    minimum = newMinimum;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds: (5, 2)
    // becomes 5 to 5.
    maximum = std::max(newMinimum, newMaximum);
    current = std::clamp(current, minimum, maximum);
}

void UpDown::setValueQuietly(int value)
{
    current = std::clamp(value, minimum, maximum);
    announceValue(this, current);
}

void UpDown::step(int direction)
{
    stepTo(current + direction);
}

void UpDown::stepTo(int value)
{
    const int next = std::clamp(value, minimum, maximum);
    // At a limit nothing is written or announced: up from 10 in a range of 1 to 10 ends here.
    if (next == current)
        return;
    // Set before the text, because setText runs the textChanged handlers at once and they may ask
    // for the value.
    current = next;
    if (buddy)
        buddy->setText(QString::fromStdString(formatInteger(current)));
    announceValue(this, current);
}

// Tells whether the key was used, so that callers can pass on the others.
bool UpDown::stepByKey(int key)
{
    if (key == Qt::Key_Up) {
        step(+1);
        return true;
    }
    if (key == Qt::Key_Down) {
        step(-1);
        return true;
    }
    return false;
}

void UpDown::keyPressEvent(QKeyEvent *event)
{
    if (!stepByKey(event->key()))
        QWidget::keyPressEvent(event);
}

void UpDown::focusInEvent(QFocusEvent *event)
{
    focusMark->show();
    focusMark->raise();
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent *event)
{
    focusMark->hide();
    QWidget::focusOutEvent(event);
}

void UpDown::resizeEvent(QResizeEvent *)
{
    focusMark->setGeometry(rect());
    // The upper arrow gets the odd pixel: a height of 21 splits into 11 and 10.
    const int upperHeight = (height() + 1) / 2;
    upButton->setGeometry(0, 0, width(), upperHeight);
    downButton->setGeometry(0, upperHeight, width(), height() - upperHeight);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    // True keeps Up and Down from the field; other keys still reach it, such as those for copying.
    // While this control is disabled, the field gets them all.
    if (watched == buddy && event->type() == QEvent::KeyPress && isEnabled())
        return stepByKey(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

} // namespace orvalen
