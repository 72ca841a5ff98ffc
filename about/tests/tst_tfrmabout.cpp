// The About box driven through its real widgets: its look, how it closes and
// what its link opens.

#include "tfrmabout.h"
#include "windowtesting.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QtTest>

#include <cstdlib>
#include <functional>

using namespace orvalen;

namespace {

// Runs the box modally and calls whileOpen from inside its loop.
int execWith(TfrmAbout &about, const std::function<void()> &whileOpen)
{
    // Whatever execWhile returns is handed on, and the callers compare it with the dialog's result
    // code.
    return execWhile(about, whileOpen);
}

} // namespace

// Receives the addresses that QDesktopServices::openUrl is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name, "open", so it has to stay a slot with this name and
    // a single QUrl parameter.
    void open(const QUrl &url) { opened.append(url); }
};

// Each private slot is a test, and one ending in _data fills the table for its namesake, which
// then runs once per row. Every test builds its own TfrmAbout, so no row inherits focus, position
// or result from another.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void controlsHaveTheirPlacesTextsAndFonts_data();
    void controlsHaveTheirPlacesTextsAndFonts();
    void boxIsAFixedCentredDialogCreatedHidden();
    void linkIsBlueUnderlinedWithAHandCursor();
    void okButtonIsTheDefaultAndShowsItsCheckMark();
    void closesWithTheOkResult_data();
    void closesWithTheOkResult();
    void clickingTheAddressOpensItAndLeavesTheBoxOpen_data();
    void clickingTheAddressOpensItAndLeavesTheBoxOpen();
    void childBoxIsCentredOnEveryShowing();
    void linkIsReachedAndOpenedFromTheKeyboard();
};

// The row's name is also the control's object name, by which the test looks it up, so renaming a
// control in createUi means renaming its row.
void TestAbout::controlsHaveTheirPlacesTextsAndFonts_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("horizontalAlignment");

    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    QTest::newRow("Label1") << QRect(16, 16, 329, 57) << "Orvalen" << 48 << true << left;
    // The expected text contains the version spelled out, while the box builds it from
    // versionText: a new version has to be entered here too.
    QTest::newRow("Label2") << QRect(144, 72, 201, 17) << "Version 1.0beta" << 13 << false << right;
    QTest::newRow("Label3") << QRect(8, 96, 345, 17) << "" << 13 << false << left;
    QTest::newRow("Label4") << QRect(8, 112, 193, 17) << "for information and updates visit" << 13 << false << left;
    QTest::newRow("Label5") << QRect(200, 112, 153, 17) << "https://orvalen.example/" << 13 << false << left;
    // The alignment is a filler, as the button's branch of the test does not compare it.
    QTest::newRow("btnOk") << QRect(272, 136, 75, 25) << "OK" << 11 << false << 0;
}

void TestAbout::controlsHaveTheirPlacesTextsAndFonts()
{
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(int, horizontalAlignment);

    TfrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    auto *control = about.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // Checked after showing: a label that sized itself to its text would
    // have moved off its place by now.
    QCOMPARE(control->geometry(), geometry);
    // QFont gives -1 here for a font sized in points, so this also checks that the size was set in
    // pixels.
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->font().family(), about.font().family());

    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        // A label keeps both directions in one set of flags, for instance AlignRight with AlignTop
        // for Label2, so each is masked out before it is compared.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), horizontalAlignment);
        QCOMPARE(int(label->alignment() & Qt::AlignVertical_Mask), int(Qt::AlignTop));
        QVERIFY(!label->wordWrap());
    } else {
        QCOMPARE(qobject_cast<QPushButton *>(control)->text(), text);
    }
}

void TestAbout::boxIsAFixedCentredDialogCreatedHidden()
{
    TfrmAbout about;
    QVERIFY(!about.isVisible());
    QCOMPARE(about.metaObject()->className(), "orvalen::TfrmAbout");
    QCOMPARE(about.objectName(), QStringLiteral("TfrmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе..."));
    QCOMPARE(about.font().pixelSize(), 11);
    QCOMPARE(about.palette().color(QPalette::Window), about.palette().color(QPalette::Button));

    const Qt::WindowFlags flags = about.windowFlags();
    // The window type is compared whole, since Qt::Dialog shares a bit with Qt::Window and a plain
    // bit test would accept other window types as well.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(354, 167));
    // Equal limits are what setFixedSize leaves behind; the size alone would not show that the
    // user cannot change it.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    // A box without an owner cannot know a window manager's frame before it
    // is first mapped: then its client area is what is centred.
    const QRect centred = about.parentWidget() ? about.frameGeometry() : about.geometry();
    // centreOnScreen halves the size less one: (354 - 1) / 2 = 176 and (167 - 1) / 2 = 83.
    // QRect::center rounds the same way, so without a frame the difference is zero, and the two
    // pixels allowed are leeway.
    const QPoint offCentre = centred.center() - about.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the box opens in the middle of the screen");
}

void TestAbout::linkIsBlueUnderlinedWithAHandCursor()
{
    TfrmAbout about;
    auto *link = about.findChild<QLabel *>(QStringLiteral("Label5"));
    QVERIFY(link);
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    auto *plain = about.findChild<QLabel *>(QStringLiteral("Label4"));
    QVERIFY(!plain->font().underline());
    QCOMPARE(plain->cursor().shape(), Qt::ArrowCursor);
}

void TestAbout::okButtonIsTheDefaultAndShowsItsCheckMark()
{
    TfrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("btnOk"));
    QVERIFY(ok);
    // Being the default is what lets Enter reach OK even when the focus is on a widget that
    // ignores the key.
    QVERIFY(ok->isDefault());
    QVERIFY(!ok->icon().isNull());

    // The check mark is drawn green; nothing else on a plain button is.
    const QImage face = ok->grab().toImage();
    int greenPixels = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor pixel = face.pixelColor(x, y);
            // Grey has three equal channels and so cannot pass, and black text fails on green;
            // only a clearly green pixel is counted.
            if (pixel.green() > 90 && pixel.red() < 60 && pixel.blue() < 60)
                ++greenPixels;
        }
    QVERIFY2(greenPixels >= 10, qPrintable(QStringLiteral("%1 green pixels").arg(greenPixels)));
}

void TestAbout::closesWithTheOkResult_data()
{
    // The way of closing is itself the test data. Each lambda is wrapped in std::function
    // explicitly, because a value's type has to match its column's exactly.
    QTest::addColumn<std::function<void(TfrmAbout &)>>("close");
    const auto pressKey = [](Qt::Key key) {
        // The key is captured by value, as this lambda runs long after pressKey has returned.
        return [key](TfrmAbout &about) {
            QWidget *target = about.focusWidget() ? about.focusWidget() : &about;
            QTest::keyClick(target, key);
        };
    };
    QTest::newRow("Enter") << std::function<void(TfrmAbout &)>(pressKey(Qt::Key_Enter));
    QTest::newRow("Return") << std::function<void(TfrmAbout &)>(pressKey(Qt::Key_Return));
    QTest::newRow("click OK") << std::function<void(TfrmAbout &)>([](TfrmAbout &about) {
        QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
}

void TestAbout::closesWithTheOkResult()
{
    QFETCH(std::function<void(TfrmAbout &)>, close);
    TfrmAbout about;
    // Shown modally twice, as the box is reopened every time the entry is chosen.
    for (int time = 0; time < 2; ++time) {
        // The second round reuses the same object, so a result or focus left over from the first
        // closing would show up here.
        QCOMPARE(execWith(about, [&] { close(about); }), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
    }
}

void TestAbout::clickingTheAddressOpensItAndLeavesTheBoxOpen_data()
{
    QTest::addColumn<bool>("releaseOnTheLabel");
    QTest::addColumn<int>("expectedOpens");
    QTest::newRow("click") << true << 1;
    QTest::newRow("pressed, then released off the label") << false << 0;
}

void TestAbout::clickingTheAddressOpensItAndLeavesTheBoxOpen()
{
    QFETCH(bool, releaseOnTheLabel);
    QFETCH(int, expectedOpens);

    UrlCatcher catcher;
    // While this handler is set, openUrl passes https addresses to the catcher and no browser
    // starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TfrmAbout about;
    auto *link = about.findChild<QLabel *>(QStringLiteral("Label5"));
    bool openAfterClick = false;

    const int result = execWith(about, [&] {
        const QPoint centre = link->rect().center();
        QTest::mousePress(link, Qt::LeftButton, {}, centre);
        // The position is relative to the label, whose own area starts at 0, so x = -20 lies to
        // its left.
        QTest::mouseRelease(link, Qt::LeftButton, {}, releaseOnTheLabel ? centre : QPoint(-20, centre.y()));
        // Noted here and checked after the loop: a failing QVERIFY would only leave this lambda,
        // skip accept() and keep the box open.
        openAfterClick = about.isVisible() && QApplication::activeModalWidget() == &about;
        about.accept();
    });
    // The handler serves the whole process and a failing check leaves the function at once, so it
    // is removed before the first check.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(openAfterClick);
    QCOMPARE(catcher.opened.size(), expectedOpens);
    for (const QUrl &url : catcher.opened)
        QCOMPARE(url, QUrl(link->text()));
}

void TestAbout::childBoxIsCentredOnEveryShowing()
{
    QWidget owner;
    owner.setGeometry(10, 10, 200, 100); // far from the middle of the screen
    QVERIFY(showActive(&owner));
    TfrmAbout about(&owner);
    QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
    const QPoint middle = owner.screen()->availableGeometry().center();
    // Offscreen a window has no frame, and the box must sit in the middle to
    // the pixel. A window manager draws the frame and tells of it late, or
    // on a busy machine not at all before a test looks; what holds there is
    // that the box's client area lies in the middle give or take the frame
    // it borrowed from its owner or learnt on its first showing.
    const bool framedByAWindowManager = QGuiApplication::platformName() != QLatin1String("offscreen");
    // A timeout is only reported; the owner's frame then counts as empty and the tolerance below
    // shrinks to one pixel.
    if (framedByAWindowManager && !QTest::qWaitFor([&] { return owner.frameGeometry() != owner.geometry(); }, 2000))
        qInfo("the window manager has not told the owner's frame yet");
    const QSize ownerFrame = owner.frameGeometry().size() - owner.size();
    for (int time = 0; time < 2; ++time) {
        QPoint offCentre;
        execWith(about, [&] {
            offCentre = (framedByAWindowManager ? about.geometry() : about.frameGeometry()).center() - middle;
            about.accept();
        });
        // The client area's centre is off the frame's by half the difference of opposite borders,
        // never more than half their sum. With borders of 1 left, right and below and 30 on top,
        // ownerFrame is 2 x 31; halved with rounding and one added, that allows 2 x 17, and the
        // real shift is 0 and 14.5.
        const QSize allowed = framedByAWindowManager ? ownerFrame / 2 + QSize(1, 1) : QSize(1, 1);
        QVERIFY2(
            std::abs(offCentre.x()) <= allowed.width() && std::abs(offCentre.y()) <= allowed.height(),
            qPrintable(
                QStringLiteral("showing %1 is off by %2, %3").arg(time + 1).arg(offCentre.x()).arg(offCentre.y())));
        // Otherwise the second showing would find the box still in the middle and prove nothing
        // about centreOnScreen running on every show.
        about.move(0, 0); // moved away before it closed
    }
    QCOMPARE(about.parentWidget(), &owner);
}

void TestAbout::linkIsReachedAndOpenedFromTheKeyboard()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TfrmAbout about;
    QString focusAtStart, focusAfterTab;
    const int result = execWith(about, [&] {
        focusAtStart = about.focusWidget()->objectName();
        // The link was created just before the button, so Tab from the button, the last in the
        // order, wraps round to it; the plain labels take no focus.
        QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
        focusAfterTab = about.focusWidget()->objectName();
        QTest::keyClick(about.focusWidget(), Qt::Key_Space);
        QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
        // This ends the loop only if the second Tab moved the focus back to OK; the count of one
        // opened address below also shows that Return did not click the link.
        QTest::keyClick(about.focusWidget(), Qt::Key_Return); // OK again
    });
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(focusAtStart, QStringLiteral("btnOk"));
    QCOMPARE(focusAfterTab, QStringLiteral("Label5"));
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(result, int(QDialog::Accepted));
}

// Supplies main with an application object and runs the slots of TestAbout. The moc include after
// it is needed because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestAbout)
#include "tst_tfrmabout.moc"
