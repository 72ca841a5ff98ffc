#pragma once
// A label that reports a click, the way a hyperlink-like label in a dialog
// does. It takes the focus from the keyboard too, where Enter or Space
// clicks it, and assistive technology sees it as a link.

#include <QLabel>

namespace orvalen {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed = false;
};

} // namespace orvalen
