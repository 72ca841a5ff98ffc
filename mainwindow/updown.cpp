#include "updown.h"

#include "numbertext.h"

#include <QKeyEvent>
#include <QLineEdit>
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

} // namespace

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), upButton(makeArrow(this, Qt::UpArrow)), downButton(makeArrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::StrongFocus);
    connect(upButton, &QToolButton::clicked, this, [this] { step(+1); });
    connect(downButton, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setBuddy(QLineEdit *field)
{
    if (buddy)
        buddy->removeEventFilter(this);
    buddy = field;
    if (buddy)
        buddy->installEventFilter(this);
}

void UpDown::setRange(int newMinimum, int newMaximum)
{
    minimum = newMinimum;
    maximum = std::max(newMinimum, newMaximum);
    current = std::clamp(current, minimum, maximum);
}

void UpDown::setValueQuietly(int value)
{
    current = std::clamp(value, minimum, maximum);
}

void UpDown::step(int direction)
{
    const int next = std::clamp(current + direction, minimum, maximum);
    if (next == current)
        return;
    current = next;
    if (buddy)
        buddy->setText(QString::fromStdString(formatInteger(current)));
}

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

void UpDown::resizeEvent(QResizeEvent *)
{
    const int upperHeight = (height() + 1) / 2;
    upButton->setGeometry(0, 0, width(), upperHeight);
    downButton->setGeometry(0, upperHeight, width(), height() - upperHeight);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == buddy && event->type() == QEvent::KeyPress && isEnabled())
        return stepByKey(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

} // namespace orvalen
