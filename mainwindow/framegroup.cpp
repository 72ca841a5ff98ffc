#include "framegroup.h"

#include <QStylePainter>
#include <qdrawutil.h>

namespace orvalen {
namespace {

// The caption starts this far from the frame's left edge, as in the
// classic look.
constexpr int captionIndent = 8;

} // namespace

int FrameGroupBox::frameTop() const
{
    return fontMetrics().height() / 2;
}

QRect FrameGroupBox::captionRect() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, title());
    return QRect(QPoint(captionIndent, 0), text);
}

void FrameGroupBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QRect caption = title().isEmpty() ? QRect() : captionRect();

    // An etched line in the palette's shades: styles draw their own group
    // frame below the caption, which is what this box is for not doing.
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, rect().adjusted(0, frameTop(), 0, 0), palette(), true, 1, 0);
    painter.restore();

    if (!caption.isEmpty())
        painter.drawItemText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                             title(), QPalette::WindowText);
}

} // namespace orvalen
