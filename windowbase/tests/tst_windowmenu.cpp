// The window menu on a stand-in top-level window: its items, the gestures
// that open it, and what choosing an item does.

#include "appmessage.h"
#include "windowmenu.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QtTest>

using namespace orvalen;

namespace {

// A top-level window that records the system commands reaching its own
// event(), with a child that handles context menus itself.
class StandInWindow : public QWidget {
public:
    // The child covers x from 200 to 279 and y from 100 to 179, so the points the tests click on
    // the window itself, (40, 30) and (60, 50), lie on the free area.
    StandInWindow()
    {
        resize(300, 200);
        ownMenuChild = new QWidget(this);
        ownMenuChild->setGeometry(200, 100, 80, 80);
        // With this policy the child answers a context-menu request with a signal and accepts it,
        // so the request does not travel up to the window.
        ownMenuChild->setContextMenuPolicy(Qt::CustomContextMenu);
        installWindowMenu(this);
    }

    QList<int> commands;
    QWidget *ownMenuChild;

protected:
    bool event(QEvent *event) override
    {
        // Event filters run before event(), so Minimize and Close, which the menu's filter
        // consumes, are not recorded here. About passes the filter and is.
        if (event->type() == SystemCommandEvent::eventType())
            commands.append(static_cast<SystemCommandEvent *>(event)->command());
        return QWidget::event(event);
    }
};

// Through the window system, as a real click arrives, so that Qt turns a
// right press into a context-menu request.
void rightClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {}, widget->mapTo(widget->window(), at));
}

// Finds the entry by the command stored in its data, or returns null where the menu has none.
// Separators are skipped because they carry no command and would read as 0.
QAction *actionFor(const QWidget &window, int command)
{
    for (QAction *action : windowMenuOf(&window)->actions())
        if (!action->isSeparator() && action->data().toInt() == command)
            return action;
    return nullptr;
}

} // namespace

class TestWindowMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void menuHoldsTheWindowCommandsThenTheAboutEntry();
    void installingTwiceGivesOneMenu();
    void choosingAnItemPostsItsCommandToTheWindow();
    void defaultProcessingCarriesOutMinimizeAndClose_data();
    void defaultProcessingCarriesOutMinimizeAndClose();
    void gesturesOpenTheMenu_data();
    void gesturesOpenTheMenu();
    void rightClickOpensTheRealPopupAndTheKeyboardPicksAbout();

private:
    // Filled by showWindow() and emptied by cleanup(), which runs even when a failed check ends a
    // test early. Tests that need no visible window use a local one of the same name instead.
    std::unique_ptr<StandInWindow> window;

    void showWindow();
};

void TestWindowMenu::initTestCase()
{
    // The Close row closes the last visible window, which would otherwise ask the application to
    // quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestWindowMenu::cleanup()
{
    window.reset();
}

void TestWindowMenu::showWindow()
{
    window = std::make_unique<StandInWindow>();
    QVERIFY(showActive(window.get()));
}

void TestWindowMenu::menuHoldsTheWindowCommandsThenTheAboutEntry()
{
    StandInWindow window;
    QMenu *menu = windowMenuOf(&window);
    QVERIFY(menu);

    struct Expected {
        QString text;
        int command;
        bool separator;
    };
    // The identifiers stand here as plain numbers, so this list also checks the values of the
    // command constants.
    const QList<Expected> expected = {
        {QStringLiteral("Minimize"), 0xF020, false},
        {QStringLiteral("Close"), 0xF060, false},
        {QString(), 0, true},
        {QStringLiteral("&О программе..."), 99, false},
    };
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), expected.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->isSeparator(), expected[i].separator);
        if (expected[i].separator)
            continue;
        QCOMPARE(actions[i]->text(), expected[i].text);
        QCOMPARE(actions[i]->data().toInt(), expected[i].command);
        QVERIFY(actions[i]->isEnabled());
    }
}

void TestWindowMenu::installingTwiceGivesOneMenu()
{
    showWindow();
    installWindowMenu(window.get());
    QCOMPARE(window->findChildren<QMenu *>().size(), 1);

    // A second filter would also carry out the command, or open a second popup.
    QTest::keyClick(window.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(windowMenuOf(window.get())->isVisible());
    windowMenuOf(window.get())->hide();
}

void TestWindowMenu::choosingAnItemPostsItsCommandToTheWindow()
{
    StandInWindow window;
    // trigger() runs the connected handler at once, but the event then waits in the queue. A
    // command sent directly would already be recorded at the first check; a posted one appears
    // only after sendPostedEvents().
    actionFor(window, cmAbout)->trigger();
    QVERIFY2(window.commands.isEmpty(), "the command is posted, not sent");
    QCoreApplication::sendPostedEvents(&window);
    QCOMPARE(window.commands, QList<int>{cmAbout});
}

void TestWindowMenu::defaultProcessingCarriesOutMinimizeAndClose_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Minimize") << cmMinimize << true << true;
    QTest::newRow("Close") << cmClose << false << false;
    QTest::newRow("About is left to the hook") << cmAbout << false << true;
    QTest::newRow("unknown identifier") << 12345 << false << true;
}

void TestWindowMenu::defaultProcessingCarriesOutMinimizeAndClose()
{
    QFETCH(int, command);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);
    showWindow();

    // Commands with an entry go the whole way through the menu. The identifier 12345 has none and
    // is posted directly, which leads to the same filter.
    if (QAction *action = actionFor(*window, command))
        action->trigger();
    else
        postSystemCommand(window.get(), command);
    QCoreApplication::sendPostedEvents(window.get());

    // The window system may report the new state late, so the comparison is retried. A minimized
    // window still counts as visible, which is why the Minimize row expects true in both columns.
    QTRY_COMPARE(window->isMinimized(), minimized);
    QCOMPARE(window->isVisible(), visible);
}

void TestWindowMenu::gesturesOpenTheMenu_data()
{
    using Gesture = std::function<void(StandInWindow &)>;
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<bool>("opens");
    // Where the menu's corner lands, in the window's coordinates.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("firstItemActive");

    const QPoint corner(0, 0);
    QTest::newRow("right-click on the free area")
        << Gesture([](StandInWindow &w) { rightClick(&w, QPoint(40, 30)); }) << true << QPoint(40, 30) << false;
    QTest::newRow("right-click on a child with a menu of its own")
        << Gesture([](StandInWindow &w) { rightClick(w.ownMenuChild, QPoint(5, 5)); }) << false << corner << false;
    QTest::newRow("left click") << Gesture([](StandInWindow &w) {
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(40, 30));
    }) << false << corner << false;
    QTest::newRow("Shift+F10") << Gesture([](StandInWindow &w) { QTest::keyClick(&w, Qt::Key_F10, Qt::ShiftModifier); })
                               << true << corner << true;
    QTest::newRow("Menu key") << Gesture([](StandInWindow &w) { QTest::keyClick(&w, Qt::Key_Menu); }) << true << corner
                              << true;
    QTest::newRow("F10 alone") << Gesture([](StandInWindow &w) { QTest::keyClick(&w, Qt::Key_F10); }) << false << corner
                               << false;
    // Modifiers must match exactly: Ctrl turns the Menu key into a different gesture, just as F10
    // without Shift is one.
    QTest::newRow("Ctrl+Menu") << Gesture([](StandInWindow &w) {
        QTest::keyClick(&w, Qt::Key_Menu, Qt::ControlModifier);
    }) << false << corner << false;
    // The request carries the position (5, 5), yet the menu is expected at the corner: for a
    // keyboard request the position is ignored.
    QTest::newRow("keyboard context-menu request") << Gesture([](StandInWindow &w) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&w, &request);
    }) << true << corner << true;
}

void TestWindowMenu::gesturesOpenTheMenu()
{
    // Gesture, local to the data function, is an alias of this type, so the fetch matches the
    // column.
    QFETCH(std::function<void(StandInWindow &)>, gesture);
    QFETCH(bool, opens);
    QFETCH(QPoint, at);
    QFETCH(bool, firstItemActive);
    showWindow();
    QMenu *menu = windowMenuOf(window.get());

    gesture(*window);
    if (opens) {
        QTRY_VERIFY(menu->isVisible());
        // A popup is a window of its own and its position is in screen coordinates, so the
        // expected point is mapped before comparing.
        QCOMPARE(menu->pos(), window->mapToGlobal(at));
        QCOMPARE(menu->activeAction() == menu->actions().constFirst(), firstItemActive);
        menu->hide();
    } else {
        // There is no event to wait for when nothing should happen, so the event loop runs for 50
        // ms to give a wrongly opened menu time to appear.
        QTest::qWait(50);
        QVERIFY(!menu->isVisible());
    }
}

void TestWindowMenu::rightClickOpensTheRealPopupAndTheKeyboardPicksAbout()
{
    showWindow();
    QMenu *menu = windowMenuOf(window.get());
    const QPoint clickAt(60, 50);
    rightClick(window.get(), clickAt);
    QTRY_VERIFY(menu->isVisible());
    // The click is a press and a release. If the press already opens the menu, the release arrives
    // with the pointer at its corner and must not trigger an entry.
    QVERIFY2(window->commands.isEmpty(), "releasing the right button chose nothing");

    // The entry's access key is the Cyrillic letter after the ampersand.
    QKeyEvent accessKey(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("о"));
    // The key code is 0, so the menu can recognise the letter only by the event's text.
    QCoreApplication::sendEvent(menu, &accessKey);
    QTRY_VERIFY(!menu->isVisible());
    // The command is posted, so it may arrive after the menu has closed.
    QTRY_COMPARE(window->commands, QList<int>{cmAbout});
}

QTEST_MAIN(TestWindowMenu)
#include "tst_windowmenu.moc"
