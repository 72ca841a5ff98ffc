// The message hook together with the real About box and the window menu:
// the About command opens the box modally and still reaches the window.

#include "appmessage.h"
#include "tfrmabout.h"
#include "windowmenu.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace orvalen;

namespace {

// Stands in for the main window: a top-level window with a button, which
// records the system commands its own event() sees.
class StandInWindow : public QWidget {
public:
    // The window keeps only a reference to the list, so the list must outlive it.
    StandInWindow(QStringList &trail) : trail(trail)
    {
        resize(300, 200);
        button = new QPushButton(QStringLiteral("Press"), this);
        button->setGeometry(10, 10, 100, 30);
        QObject::connect(button, &QPushButton::clicked, this, [this] { this->trail.append("button clicked"); });
        installWindowMenu(this);
    }

    QPushButton *button;

protected:
    bool event(QEvent *event) override
    {
        // Logged before the base class handles the event, and only for events that an
        // application-wide filter has let through.
        if (event->type() == SystemCommandEvent::eventType())
            trail.append(QStringLiteral("window saw %1").arg(static_cast<SystemCommandEvent *>(event)->command()));
        return QWidget::event(event);
    }

private:
    QStringList &trail;
};

} // namespace

class TestAppMessage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aboutEntryOpensTheBoxModallyAndTheWindowStillGetsTheCommand();
    void otherCommandsOpenNothingAndReachTheWindow_data();
    void otherCommandsOpenNothingAndReachTheWindow();
    void aboutCommandWhileTheBoxIsUpOpensNoSecondBox();

private:
    // Members are destroyed in reverse order, so the list that the window and the hook's callback
    // write to goes last.
    QStringList trail;
    std::unique_ptr<TfrmAbout> about;
    std::unique_ptr<StandInWindow> window;
    std::unique_ptr<AppMessage> hook;
    int aboutShown = 0;
    std::function<void()> whileAboutIsOpen;
};

void TestAppMessage::init()
{
    trail.clear();
    aboutShown = 0;
    // By default the box is accepted as soon as it opens, so its modal loop ends by itself. The
    // lambda reads the about member when it runs, which is why it can be set before the box
    // exists.
    whileAboutIsOpen = [this] { about->accept(); };
    about = std::make_unique<TfrmAbout>();
    window = std::make_unique<StandInWindow>(trail);
    hook = std::make_unique<AppMessage>([this] {
        ++aboutShown;
        trail.append(QStringLiteral("about opened"));
        // The extra lambda looks up whileAboutIsOpen at the moment of opening, so a test can
        // replace it after init() has run.
        execWhile(*about, [this] { whileAboutIsOpen(); });
        trail.append(QStringLiteral("about closed"));
    });
    // A filter on the application object sees an event before the receiving window does.
    qApp->installEventFilter(hook.get());
    QVERIFY(showActive(window.get()));
}

void TestAppMessage::cleanup()
{
    // The hook goes first because its callback uses the box, then the window, then the box.
    hook.reset();
    window.reset();
    about.reset();
}

void TestAppMessage::aboutEntryOpensTheBoxModallyAndTheWindowStillGetsTheCommand()
{
    QWidget *modalWhileOpen = nullptr;
    whileAboutIsOpen = [this, &modalWhileOpen] {
        modalWhileOpen = QApplication::activeModalWidget();
        // Through the window system, where a modal box blocks input.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->button->geometry().center());
        window->button->setFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        QCoreApplication::processEvents();
        about->accept();
    };

    // The test relies on About being the last entry of the window menu.
    QAction *entry = windowMenuOf(window.get())->actions().constLast();
    QCOMPARE(entry->data().toInt(), cmAbout);
    entry->trigger();
    // Delivers what is queued for the window now, so the checks below need no running event loop.
    QCoreApplication::sendPostedEvents(window.get());

    QCOMPARE(modalWhileOpen, about.get());
    // The order shows that the box ran to its end before the window got the command. The missing
    // "button clicked" shows that neither the click nor the Space key got past the modal box.
    const QStringList expected = {"about opened", "about closed", "window saw 99"};
    QCOMPARE(trail, expected);
    QCOMPARE(about->result(), int(QDialog::Accepted));

    // Once the box is closed the window reacts again.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->button->geometry().center());
    // This is the same click as the one made while the box was up, so that one failed because of
    // the blocking and not because it missed the button.
    QCOMPARE(trail.constLast(), QStringLiteral("button clicked"));
}

void TestAppMessage::otherCommandsOpenNothingAndReachTheWindow_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("98") << 98;
    QTest::newRow("100") << 100;
    // The value is 65536 + 99 = 65635. A comparison of the low 16 bits alone would take it for the
    // About command, 99.
    QTest::newRow("99 in the upper bits") << (99 | 0x10000);
    QTest::newRow("0") << 0;
}

void TestAppMessage::otherCommandsOpenNothingAndReachTheWindow()
{
    QFETCH(int, command);
    postSystemCommand(window.get(), command);
    QCoreApplication::sendPostedEvents(window.get());
    QCOMPARE(aboutShown, 0);
    // Comparing the whole list also proves that the command arrived once and that nothing else was
    // logged.
    QCOMPARE(trail, QStringList{QStringLiteral("window saw %1").arg(command)});
    QVERIFY(window->isVisible());
}

void TestAppMessage::aboutCommandWhileTheBoxIsUpOpensNoSecondBox()
{
    // Sends a second About command from inside the first one's modal loop, while the hook's
    // callback is still running.
    whileAboutIsOpen = [this] {
        postSystemCommand(window.get(), cmAbout);
        QCoreApplication::sendPostedEvents(window.get());
        about->accept();
    };
    postSystemCommand(window.get(), cmAbout);
    QCoreApplication::sendPostedEvents(window.get());

    QCOMPARE(aboutShown, 1);
    // The inner command reaches the window at once, between the two box entries; the outer one
    // arrives only after the box has closed.
    const QStringList expected = {"about opened", "window saw 99", "about closed", "window saw 99"};
    QCOMPARE(trail, expected);
}

QTEST_MAIN(TestAppMessage)
#include "tst_appmessage.moc"
