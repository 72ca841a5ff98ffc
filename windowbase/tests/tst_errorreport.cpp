// The application's error report: the text it shows, the one wrapper every
// handler runs in, and the real message box.

#include "errorreport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <stdexcept>
#include <vector>

using namespace orvalen;

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Orvalen")); }
    // Runs after each test function. A sink left in place would keep references to the finished
    // test's locals, and the tests below that look for a real message box would find none.
    void cleanup() { setMessageSink({}); }

    // The rows come from the function of the same name with _data added, which Qt Test runs first;
    // the test body then runs once for each row.
    void fullStopFollowsALetterOrDigit_data();
    void fullStopFollowsALetterOrDigit();
    void guardedHandlerReportsAndGoesOn();
    void reportIsACriticalMessageBox();
    void messageBelongsToTheWindowWhenNoneIsActive();
};

void TestErrorReport::fullStopFollowsALetterOrDigit_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("digit") << "I/O error 7"
                           << "I/O error 7.";
    // A letter outside ASCII counts as well, so a check of the last UTF-8 byte against A to Z
    // would fail this row.
    QTest::newRow("Cyrillic letter") << "Ошибка"
                                     << "Ошибка.";
    QTest::newRow("already a full stop") << "Disk full."
                                         << "Disk full.";
    QTest::newRow("other punctuation") << "What?"
                                       << "What?";
    // Only the last character decides: the digit 5 just before the parenthesis brings no full
    // stop.
    QTest::newRow("closing parenthesis") << "Failed (code 5)"
                                         << "Failed (code 5)";
    // With no last character to look at, the text stays empty rather than becoming a lone full
    // stop.
    QTest::newRow("empty") << ""
                           << "";
}

void TestErrorReport::fullStopFollowsALetterOrDigit()
{
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QCOMPARE(errorReportText(error), shown);
}

void TestErrorReport::guardedHandlerReportsAndGoesOn()
{
    struct Handlers {
        int runs = 0;
        void fails()
        {
            // Counted before the throw, so that a failing call is counted too.
            ++runs;
            throw std::runtime_error("Disk full");
        }
        void succeeds() { ++runs; }
    } handlers;

    std::vector<ShownMessage> shown;
    setMessageSink([&](const ShownMessage &message) { shown.push_back(message); });

    // The wrapper is called twice to show that it can be used again after its handler has thrown,
    // and that the exception never reaches the caller.
    auto failing = guarded(&handlers, &Handlers::fails);
    failing();
    failing();
    guarded(&handlers, &Handlers::succeeds)();

    // Two failing runs and one succeeding run make 3, but only the failing ones leave a message,
    // hence 2 below.
    QCOMPARE(handlers.runs, 3);
    QCOMPARE(shown.size(), std::size_t{2});
    QCOMPARE(shown[0].kind, MessageKind::Error);
    QCOMPARE(shown[0].caption, QStringLiteral("Orvalen"));
    QCOMPARE(shown[0].text, QStringLiteral("Disk full."));
}

void TestErrorReport::reportIsACriticalMessageBox()
{
    // Starts with a value the report must not give, so the comparison below fails if the timer
    // finds no box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    // Has to be scheduled before reportError, which does not return until the modal box is closed.
    // The box's own event loop fires the timer, and the click on Ok at its end is what lets the
    // test go on.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        icon = box->icon();
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    reportError(std::runtime_error("Floating point overflow"));

    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(caption, QStringLiteral("Orvalen"));
    QCOMPARE(text, QStringLiteral("Floating point overflow."));
}

void TestErrorReport::messageBelongsToTheWindowWhenNoneIsActive()
{
    // Right after a file dialog closes no window is active yet; a message box
    // without a parent could then be minimised alone, leaving the window
    // blocked with nothing to click.
    QWidget window;
    window.setWindowTitle(QStringLiteral("main"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    {
        // Takes the activation from the window and is destroyed at the end of this block, as a
        // file dialog would be on closing.
        QWidget dialog(&window, Qt::Dialog);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // Offscreen nothing is active now. A window manager hands the
    // activation back to the main window instead; the box must belong to it
    // all the same.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTRY_VERIFY(QApplication::activeWindow() == nullptr);

    // Null is also what a box without a parent would give, so that case fails the comparison at
    // the end.
    QWidget *parent = nullptr;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Read before the click, because the box may be gone once it has been closed.
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    reportError(std::runtime_error("Disk full"));
    QCOMPARE(parent, &window);
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
