// A matrix file that cannot be opened is reported through the error report;
// the operand stays as it was and its panel is redrawn.

#include "errorreport.h"
#include "matrixgrid.h"
#include "matrixof.h"
#include "scriptedfiles.h"
#include "tfrmmain.h"
#include "windowtesting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <unistd.h>

#include <memory>
#include <vector>

using namespace orvalen;

// Runs one scenario per data row: the row's contents and kind decide what stands at the chosen
// path, a scripted file chooser hands that path to the window, and a click on B's open button
// starts the load. A message sink collects what the window reports. The checks then expect exactly
// one error with the row's text, B's matrix equal to its earlier copy, and the grid showing that
// matrix again.
class TestFailedOpen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void failedOpenIsReportedAndChangesNothing_data();
    void failedOpenIsReportedAndChangesNothing();
};

void TestFailedOpen::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
}

void TestFailedOpen::failedOpenIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("contents"); // written to the file; null: the file is missing
    QTest::addColumn<QString>("kind");        // "file", "folder" or "no permission"
    QTest::addColumn<QString>("message");

    QTest::newRow("garbage") << QByteArray("Shopping list:\r\nmilk\r\n") << "file"
                             << "list.mtx is not a matrix file: line 1: 'Shopping' is not a whole number.";
    QTest::newRow("a value is no number") << QByteArray("2 2\r\n1 x\r\n3 4\r\n") << "file"
                                          << "list.mtx is not a matrix file: line 2: 'x' is not a number.";
    QTest::newRow("larger than 10 x 10") << QByteArray("11 2\r\n") << "file"
                                         << "list.mtx is not a matrix file: line 1: 11 x 2 is not a size from 0 x 0 "
                                            "to 10 x 10.";
    QTest::newRow("missing") << QByteArray() << "file"
                             << "Cannot open list.mtx: No such file or directory.";
    QTest::newRow("a folder") << QByteArray() << "folder"
                              << "list.mtx is a folder.";
    // The contents are a valid 1 x 1 matrix, so only the permissions can make this row fail.
    QTest::newRow("no permission") << QByteArray("1 1\r\n5 \r\n") << "no permission"
                                   << "Cannot open list.mtx: Permission denied.";
}

void TestFailedOpen::failedOpenIsReportedAndChangesNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir folder;
    const QString path = folder.filePath("list.mtx");
    // A missing file takes neither branch: its kind is "file" and its contents are null, so
    // nothing is created at the path.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (!contents.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        if (kind == QLatin1String("no permission")) {
            if (geteuid() == 0)
                QSKIP("root reads a file whatever its permissions");
            // Empty flags remove every permission, which has to wait until the contents are
            // written.
            QVERIFY(file.setPermissions({}));
        }
    }

    std::vector<ShownMessage> messages;
    setMessageSink([&](const ShownMessage &shown) { messages.push_back(shown); });
    // Declared before the window, so it is destroyed after the window that is given its address.
    ScriptedFiles files;
    TfrmMain window;
    window.setFileChooser(&files);
    QVERIFY(showActive(&window));
    const TMatrix before = matrixOf({{1, 2}, {3, 4}});
    window.workspace().assign(Panel::B, before);
    auto *grid = window.findChild<MatrixGrid *>("grdMatB");
    // The matrix holds 1 in this cell, so finding 1 there at the end proves a redraw.
    grid->item(0, 0)->setText(QStringLiteral("typed, not committed"));

    files.nextOpen = path;
    QTest::mouseClick(window.findChild<QToolButton *>("btnMatBOpen"), Qt::LeftButton);
    // Removed before the comparisons, because a failing QCOMPARE returns at once and the sink
    // refers to the local vector.
    setMessageSink({});

    // Checked first, so that messages[0] exists for the lines below.
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].kind, MessageKind::Error);
    QCOMPARE(messages[0].caption, QStringLiteral("Orvalen"));
    QCOMPARE(messages[0].text, message);
    QCOMPARE(window.workspace().matrix(Panel::B), before);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1")); // redrawn from the matrix
}

QTEST_MAIN(TestFailedOpen)
#include "tst_failedopen.moc"
