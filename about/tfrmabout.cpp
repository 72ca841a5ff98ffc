#include "tfrmabout.h"

#include "clicklabel.h"
#include "formlook.h"
#include "version.h"

#include <QDesktopServices>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QUrl>

namespace orvalen {

namespace {

// The .example domain is reserved: the link leads nowhere real.
const char *const productPage = "https://orvalen.example/";

struct LabelLook {
    const char *name;
    QRect geometry;
    QString text;
    int pixelSize;
    bool bold;
    Qt::Alignment horizontal;
};

// Labels keep the geometry they are given: no layout, no word wrap, so a
// longer text is clipped rather than growing the label.
template <typename Label>
Label *placeLabel(Label *label, const LabelLook &look)
{
    label->setObjectName(QString::fromLatin1(look.name));
    label->setGeometry(look.geometry);
    label->setText(look.text);
    QFont font = tahomaFont(look.pixelSize);
    font.setBold(look.bold);
    label->setFont(font);
    label->setAlignment(look.horizontal | Qt::AlignTop);
    label->setWordWrap(false);
    return label;
}

// Rendered from the SVG at the sizes a 16-pixel button picture needs on
// normal and doubled screens; QIcon picks the one that fits.
QIcon checkMarkIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/about/checkmark.svg"));
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    createUi();
    createConnections();
}

void TfrmAbout::createUi()
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(tr("О программе..."));
    setFixedSize(354, 167);
    applyFormLook(this);

    Label1 = placeLabel(new QLabel(this),
                        {"Label1", {16, 16, 329, 57}, QStringLiteral("Orvalen"), 48, true, Qt::AlignLeft});
    Label2 = placeLabel(
        new QLabel(this),
        {"Label2", {144, 72, 201, 17}, tr("Version %1").arg(QLatin1String(versionText)), 13, false, Qt::AlignRight});
    Label3 = placeLabel(new QLabel(this), {"Label3", {8, 96, 345, 17}, QString(), 13, false, Qt::AlignLeft});
    Label4
        = placeLabel(new QLabel(this),
                     {"Label4", {8, 112, 193, 17}, tr("for information and updates visit"), 13, false, Qt::AlignLeft});
    Label5 = placeLabel(new ClickLabel(this),
                        {"Label5", {200, 112, 153, 17}, QString::fromLatin1(productPage), 13, false, Qt::AlignLeft});

    QFont linkFont = Label5->font();
    linkFont.setUnderline(true);
    Label5->setFont(linkFont);
    QPalette linkColour = Label5->palette();
    linkColour.setColor(QPalette::WindowText, Qt::blue);
    Label5->setPalette(linkColour);
    Label5->setCursor(Qt::PointingHandCursor);

    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(272, 136, 75, 25);
    btnOk->setIcon(checkMarkIcon());
    btnOk->setDefault(true);

    // A screen reader read the box's title and one of its labels, never the
    // name and the version: the box's description says them.
    setAccessibleDescription(Label1->text() + QStringLiteral(", ") + Label2->text());
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    centreOnScreen();
    btnOk->setFocus();
    QDialog::showEvent(event);
}

// The window manager's frame is known only once the box has been shown; the
// first time, the main window's frame stands in for it, so the first showing
// is as well centred as every later one.
void TfrmAbout::centreOnScreen()
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    const auto marginsOf = [](const QWidget *window) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    };
    QMargins frame = marginsOf(this);
    if (frame.isNull() && owner && owner->isVisible())
        frame = marginsOf(owner);
    const QSize outer = size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    const QPoint frameTopLeft = area.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2);
    // Placed by its client area: how a move of a window not yet shown treats
    // the frame differs between window systems.
    setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), size()));
}

void TfrmAbout::createConnections()
{
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(Label5, &ClickLabel::clicked, this, &TfrmAbout::Label5Click);
}

// The address opened is the one the user sees, so the two cannot drift apart.
void TfrmAbout::Label5Click()
{
    QDesktopServices::openUrl(QUrl(Label5->text()));
}

} // namespace orvalen
