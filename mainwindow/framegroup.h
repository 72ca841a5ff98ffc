#pragma once
// A group box drawn the classic way whatever the style: the caption sits on
// the frame's top line, which is broken behind it, so the controls placed
// just below the caption are inside the frame.

#include <QGroupBox>

namespace orvalen {

class FrameGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // Where the frame's top line runs, and where the caption is drawn.
    int frameTop() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvalen
