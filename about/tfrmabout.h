#pragma once
// The About box: the product's name, its version and a link to its web page,
// shown modally from the window menu's About entry, in the middle of the
// screen each time, with the focus on OK.

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvalen {

class ClickLabel;

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createUi();
    void centreOnScreen();
    void createConnections();

    void Label5Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    ClickLabel *Label5 = nullptr;
    QPushButton *btnOk = nullptr;
};

} // namespace orvalen
