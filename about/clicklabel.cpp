/*
 * Turns a text label into a control that emits clicked() from the mouse, the keyboard or assistive
 * technology. A mouse click spans two handlers joined by the pressed flag: the press records
 * whether the left button went down, and the release reads and clears it. The key handler and the
 * accessible press action emit the same signal directly, so a connected slot cannot tell the
 * sources apart. The constructor also registers the factory that gives labels of this class their
 * link interface.
 */
#include "clicklabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace orvalen {
namespace {

class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(ClickLabel *label) : QAccessibleWidget(label, QAccessible::Link)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        // An accessible name set on the widget wins; the visible text fills in only when there is
        // none.
        if (kind == QAccessible::Name && own.isEmpty())
            return static_cast<const ClickLabel *>(object())->text();
        if (kind == QAccessible::Value)
            return static_cast<const ClickLabel *>(object())->text();
        return own;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            emit static_cast<ClickLabel *>(object())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *linkFactory(const QString &className, QObject *object)
{
    // The name check is what makes the downcast valid. Returning nullptr for other classes lets Qt
    // ask its remaining factories.
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new LinkAccessible(static_cast<ClickLabel *>(object));
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    // A function-local static runs its initialiser once, so the first label installs the factory
    // and later ones skip it.
    static const bool installed = [] {
        QAccessible::installFactory(linkFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
}

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter on the number pad carries KeypadModifier, so that bit is masked out; Ctrl+Enter still
    // goes to the base class.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Returning without the base call leaves the event accepted, so Return does not travel on
        // to the dialog and press its default button.
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Around the text, where the keyboard's focus is.
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame hugs the text but stays inside the label: text 140 by 16 gives 142 by 17, while
    // text 160 wide in a 153-wide label is cut to 153.
    focus.rect = contentsRect().intersected(
        QRect(contentsRect().topLeft(), fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2, 1)));
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a left press and release both on the label: dragging off it
// before letting go cancels, as with a button.
void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace orvalen
