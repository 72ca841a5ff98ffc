// The window's exchange with other programs and with the user's own
// mistakes, through the real widgets: selection, Copy and Paste with the
// clipboard, the grids' context menu, and drops on the panels.

#include "errorreport.h"
#include "matrixbits.h"
#include "matrixfile.h"
#include "matrixgrid.h"
#include "matrixof.h"
#include "numbertext.h"
#include "scriptedfiles.h"
#include "tfrmmain.h"
#include "windowfixture.h"
#include "windowmenu.h"
#include "windowtesting.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace orvalen;

namespace {

// Texts typed, pasted and expected here use the system's separator, so the tests hold under a
// locale with a comma as well as one with a point.
QString separator()
{
    return QLocale::system().decimalPoint();
}

// A file Qt cannot list, so QTemporaryDir cannot remove: removed by name
// before its folder goes.
struct RemovedAtEnd {
    std::string name;
    ~RemovedAtEnd() { std::remove(name.c_str()); }
};

// Numbers written with the user's separator, as a spreadsheet copies them.
QString local(QString text)
{
    // Every point is replaced, so the text may use it only as a decimal point: with a comma locale
    // "0.5\t-1" becomes "0,5\t-1".
    return text.replace(QLatin1Char('.'), separator());
}

} // namespace

class TestExchange : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shiftArrowsSelectARectangleAroundTheCurrentCell();
    void copyOfTheWholeMatrixIsTabSeparatedText();
    void copyThenPasteGivesBackTheSameBits();
    void pastedBlockGrowsTheMatrixAndStaysSelected();
    void refusedPasteChangesNothing_data();
    void refusedPasteChangesNothing();
    void pasteIntoOpenEditor();
    void tooLargeAClipboardIsRefused();
    void anotherProgramsClipboardIsReadWithinItsBound();
    void gridsHaveAContextMenuOfTheirOwn();
    void droppedFileOpensIntoItsPanel();
    void droppedTextIsPastedAtItsCell();
    void undoAndRedoKeys();
    void undoTakesTypedCellsBackFirst();
    void undoOfAReplacedMatrixGivesBackTypedCells_data();
    void undoOfAReplacedMatrixGivesBackTypedCells();
    void startFilesOpenIntoAAndB_data();
    void startFilesOpenIntoAAndB();

private:
    void clickCell(MatrixGrid *g, int row, int col);
    static void press(QKeySequence::StandardKey key);
    // Goes straight to the workspace, without the clicks and typing that would leave uncommitted
    // cells behind.
    void setOperand(Panel panel, const TMatrix &m) { window->workspace().assign(panel, m); }
    static void drop(QWidget *target, QMimeData *data, const QPoint &at);
};

void TestExchange::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    // A run can name the separator it was set up for. It then fails here if the locale did not
    // take effect, instead of passing with another separator.
    if (qEnvironmentVariableIsSet("ORVALEN_EXPECTED_SEPARATOR"))
        QCOMPARE(separator(), qEnvironmentVariable("ORVALEN_EXPECTED_SEPARATOR"));
}

void TestExchange::init()
{
    // The clipboard outlives the window, so a text left by an earlier test could otherwise be
    // taken for this one's copy.
    QGuiApplication::clipboard()->clear();
    QVERIFY(openWindow());
}

void TestExchange::cleanup()
{
    closeWindow();
}

// Takes the row and column from 1, as the matrices do. A click on another cell also closes an open
// editor, without committing the matrix.
void TestExchange::clickCell(MatrixGrid *g, int row, int col)
{
    const QModelIndex index = g->model()->index(row - 1, col - 1);
    // In a large matrix the cell may be scrolled out of view, and its rectangle would then lie
    // where no click reaches it.
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
}

// Uses the platform's first binding for the key and sends it to whatever has the focus: the grid,
// or the cell editor while one is open. Some widget must have the focus.
void TestExchange::press(QKeySequence::StandardKey key)
{
    const QKeyCombination combination = QKeySequence(key)[0];
    QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
}

// Plays the drag's two ends, with the position in the target's coordinates. The caller keeps
// ownership of the data, which must live until the call returns.
void TestExchange::drop(QWidget *target, QMimeData *data, const QPoint &at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // A target that refuses the drag gets no drop, as in a real drag.
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
}

void TestExchange::shiftArrowsSelectARectangleAroundTheCurrentCell()
{
    MatrixGrid *a = grid("grdMatA");
    // From row 2, column 1, Right and then Down stretch the selection to row 3, column 2: top 2,
    // left 1, bottom 3, right 2.
    clickCell(a, 2, 1);
    QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(a, Qt::Key_Down, Qt::ShiftModifier);
    const auto range = a->selectedCells();
    QVERIFY(range);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((std::array{range->top, range->left, range->bottom, range->right}), (std::array{2, 1, 3, 2}));
    // The current cell moved with the arrows and is drawn selected.
    QCOMPARE(a->currentIndex(), a->model()->index(2, 1));
    QVERIFY(a->selectionModel()->isSelected(a->currentIndex()));

    QTest::keyClick(a, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(a->selectedItems().size(), 9);
}

void TestExchange::copyOfTheWholeMatrixIsTabSeparatedText()
{
    setOperand(Panel::A, matrixOf({{0.1f, -2.5f, 3.4e38f}, {1e16f, 0, 4}}));
    setOperand(Panel::B, matrixOf({{1, 0}, {0, 1}, {0, 0}}));
    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 1, 1);
    // A value typed and not yet committed is copied as the matrix takes it.
    QTest::keyClicks(a, "7");
    clickCell(a, 1, 2);
    press(QKeySequence::SelectAll);
    press(QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), local("7\t-2.5\t3.39999995214436E38\n1.00000002725642E16\t0\t4\n"));
    QCOMPARE(window->workspace().matrix(Panel::A).Data(1, 1), 7.0f);
    // Beside the text, a table whose cells hold their values with a point.
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    QVERIFY2(html.contains(QStringLiteral("<td sdval=\"3.39999995214436E38\">") + local("3.39999995214436E38")
                           + QStringLiteral("</td>")),
             qPrintable(html));
    QCOMPARE(html.count(QStringLiteral("<tr>")), 2);
    QCOMPARE(html.count(QStringLiteral("<td ")), 6);

    // One cell alone, without a line end.
    clickCell(a, 2, 1);
    press(QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), local("1.00000002725642E16"));

    // From the result grid too, a part of it.
    window->workspace().multiply();
    MatrixGrid *c = grid("grdMatC");
    QVERIFY(c->isEnabled());
    clickCell(c, 1, 1);
    QTest::keyClick(c, Qt::Key_Right, Qt::ShiftModifier);
    press(QKeySequence::Copy);
    const TMatrix &product = window->workspace().matrix(Panel::C);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(formatGeneral(product.Data(1, 1), separator().toStdString()) + "\t"
                                    + formatGeneral(product.Data(1, 2), separator().toStdString()) + "\n"));
}

void TestExchange::copyThenPasteGivesBackTheSameBits()
{
    // The fixed seed gives the same matrix in every run, so a failure can be repeated.
    std::mt19937 random(11);
    TMatrix m = CreateMatrix(10, 10);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) {
            float value;
            // Random bit patterns spread over all exponents and both signs, which evenly drawn
            // numbers would not do. Infinities, NaNs and both zeros are drawn again.
            do
                value = std::bit_cast<float>(std::uint32_t(random()));
            while (!std::isfinite(value) || value == 0.0f);
            m.Data(r, c) = value;
        }
    setOperand(Panel::A, m);
    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 1, 1);
    press(QKeySequence::SelectAll);
    press(QKeySequence::Copy);

    MatrixGrid *b = grid("grdMatB");
    // B is still 3 x 3 here, so the paste also has to grow it to 10 x 10.
    clickCell(b, 1, 1);
    press(QKeySequence::Paste);
    QVERIFY(messages.empty());
    // Nine significant digits are enough to tell any two singles apart, so text written with up to
    // 15 can bring back exactly the same bits.
    QVERIFY(sameBits(window->workspace().matrix(Panel::B), m));
}

void TestExchange::pastedBlockGrowsTheMatrixAndStaysSelected()
{
    setOperand(Panel::B, matrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    MatrixGrid *b = grid("grdMatB");
    // Shift+Insert, the other paste key, at the selection's top left cell;
    // what was typed before is committed with the paste.
    QGuiApplication::clipboard()->setText(local("0.5\t-1\r\n2\t3e2\t\r\n"));
    clickCell(b, 1, 1);
    QTest::keyClicks(b, "8");
    clickCell(b, 3, 3);
    // The selection now runs from column 3 back to column 2 of row 3, so its top left cell is (3,
    // 2), not the cell clicked.
    QTest::keyClick(b, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
    QVERIFY(messages.empty());
    // The block fills rows 3 and 4, columns 2 and 3. Row 4 is new, with 0 in the column the block
    // does not reach. The tab ending the second line adds no cell, or the matrix would have a
    // fourth column.
    QCOMPARE(window->workspace().matrix(Panel::B), matrixOf({{8, 2, 3}, {4, 5, 6}, {7, 0.5f, -1}, {0, 2, 300}}));
    QCOMPARE(b->rowCount(), 4);
    QCOMPARE(control<QLineEdit>("editMatBrows")->text(), QStringLiteral("4"));
    // The cell shows the number as the program writes it, not the "3e2" that was pasted.
    QCOMPARE(b->item(3, 2)->text(), QStringLiteral("300"));
    const auto range = b->selectedCells();
    QVERIFY(range);
    QCOMPARE((std::array{range->top, range->left, range->bottom, range->right}), (std::array{3, 2, 4, 3}));
}

void TestExchange::refusedPasteChangesNothing_data()
{
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("eleven columns") << "grdMatA"
                                    << "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\n"
                                    << "Вставка отменена: значение «10» попало бы в строку 2, столбец 11, а в "
                                       "матрице не больше 10 строк и 10 столбцов.";
    QTest::newRow("bad value") << "grdMatA"
                               << "1\t2\n3\tx1\n"
                               << "Вставка отменена: в строке 3, столбце 3 значение «x1» не является числом.";
    // Shown whole: a NUL once ended the message before its reason.
    QTest::newRow("NUL in a cell") << "grdMatA" << QString::fromUtf8("1\tx\0y\n", 6)
                                   << "Вставка отменена: в строке 2, столбце 3 значение «x\\x00y» не является числом.";
    QTest::newRow("into the result") << "grdMatC"
                                     << "1\n"
                                     << "В матрицу результата вставить нельзя: её заполняют только команды.";
}

void TestExchange::refusedPasteChangesNothing()
{
    QFETCH(QString, gridName);
    QFETCH(QString, text);
    QFETCH(QString, message);
    window->workspace().add(); // a 3 x 3 result to paste into
    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 1, 1);
    QTest::keyClicks(a, "5"); // typed; committed only when the focus leaves A
    MatrixGrid *target = grid(qPrintable(gridName));
    clickCell(target, 2, 2);
    // Taken after the click on the target. With the paste in A the typed 5 is still uncommitted,
    // so this copy holds 0 there; with the paste in C the focus has left A and the 5 is already
    // in.
    const TMatrix before = window->workspace().matrix(Panel::A);
    const TMatrix result = window->workspace().matrix(Panel::C);

    QGuiApplication::clipboard()->setText(text);
    press(QKeySequence::Paste);
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(messages.front().kind, MessageKind::Error);
    QCOMPARE(messages.front().text, message);
    QCOMPARE(window->workspace().matrix(Panel::C), result);
    // When the target is A this also shows that a refused paste does not commit the typed cell.
    QVERIFY(sameBits(window->workspace().matrix(Panel::A), before));
    // The typing stays visible in its cell, ready to be committed later.
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("5"));
}

namespace {

const QString TooLargeMessage
    = QStringLiteral("Вставка отменена: в буфере обмена больше 16 МиБ текста, а столько не нужно ни одной матрице.");

} // namespace

// More than any paste can use, from the window itself and dropped: refused
// as such, and nothing changes.
void TestExchange::tooLargeAClipboardIsRefused()
{
    const QString huge = QStringLiteral("1\t2\n").repeated(4 * 1024 * 1024 + 1);
    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 1, 1);
    QGuiApplication::clipboard()->setText(huge);
    press(QKeySequence::Paste);
    QMimeData dropped;
    dropped.setText(huge);
    drop(a->viewport(), &dropped, a->visualRect(a->model()->index(0, 0)).center());
    QCOMPARE(messages.size(), std::size_t(2));
    for (const auto &message : messages)
        QCOMPARE(message.text, TooLargeMessage);
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(3, 3));
    QVERIFY(!window->workspace().canUndo());
}

// On X11 the window reads another program's clipboard itself: a huge one is
// refused from its announced size or once a transfer in parts passes the
// bound, and one within the bound is read whole, in parts or at once.
void TestExchange::anotherProgramsClipboardIsReadWithinItsBound()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the window reads the clipboard itself only on X11");
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xclip.isEmpty())
        QSKIP("xclip is not installed");
    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 1, 1);

    struct Case {
        QByteArray clipboard;
        QString message;
    };
    const QByteArray digits(8 * 1024 * 1024, '1');
    for (const Case &c :
         {Case{"1\t2\n3\t4\n", QString()}, Case{QByteArray("1\t2\n").repeated(5'000'000), TooLargeMessage},
          Case{digits,
               "Вставка отменена: в строке 1, столбце 1 значение «" + QString(40, QLatin1Char('1'))
                   + "…» не помещается в число одинарной точности."}}) {
        messages.clear();
        QProcess owner;
        // -verbose keeps xclip in the foreground, serving until it is ended,
        // and says when it serves.
        owner.start(xclip, {"-selection", "clipboard", "-i", "-verbose"});
        QVERIFY(owner.waitForStarted());
        owner.write(c.clipboard);
        owner.closeWriteChannel();
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += owner.readAllStandardError()).contains("Waiting for selection"), 20000);
        press(QKeySequence::Paste);
        owner.kill();
        owner.waitForFinished();
        if (c.message.isEmpty()) {
            QVERIFY(messages.empty());
            QCOMPARE(window->workspace().matrix(Panel::A), matrixOf({{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
        } else {
            QCOMPARE(messages.size(), std::size_t(1));
            QCOMPARE(messages.front().text, c.message);
        }
    }
}

void TestExchange::pasteIntoOpenEditor()
{
    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 2, 1);
    QTest::keyClicks(a, "9");
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && a->isAncestorOf(editor));

    // A single value goes into the editor as text.
    QGuiApplication::clipboard()->setText(local("1.5\n"));
    press(QKeySequence::Paste);
    QCOMPARE(editor->text(), local("91.5"));
    // A number with the locale's grouping, as a spreadsheet shows it, is
    // one value, its grouping gone.
    editor->clear();
    const QLocale locale = QLocale::system();
    QGuiApplication::clipboard()->setText(locale.toString(1234567.25, 'f', 2));
    press(QKeySequence::Paste);
    QCOMPARE(editor->text(), local("1234567.25"));

    // A block goes into the grid at the edited cell, not into the editor:
    // "1 2 3 4" from a program's output is four cells, never the text of one.
    QGuiApplication::clipboard()->setText(QStringLiteral("1 2 3 4"));
    press(QKeySequence::Paste);
    QVERIFY(messages.empty());
    QCOMPARE(window->workspace().matrix(Panel::A), matrixOf({{0, 0, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}}));
    QVERIFY(a->hasFocus());

    // The same through the Paste of the editor's own menu.
    clickCell(a, 3, 1);
    QTest::keyClicks(a, "5");
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && a->isAncestorOf(editor));
    QGuiApplication::clipboard()->setText(local("7\t8.5\n"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, {2, 2}, editor->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(editor, &request);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QVERIFY(messages.empty());
    QCOMPARE(window->workspace().matrix(Panel::A), matrixOf({{0, 0, 0, 0}, {1, 2, 3, 4}, {7, 8.5f, 0, 0}}));
}

void TestExchange::gridsHaveAContextMenuOfTheirOwn()
{
    MatrixGrid *a = grid("grdMatA");
    auto *gridMenu = a->findChild<QMenu *>("grdMatAMenu");
    QVERIFY(gridMenu);
    QStringList entries;
    for (const QAction *action : gridMenu->actions())
        if (!action->isSeparator())
            entries << action->text();
    QCOMPARE(entries.mid(0, 3), (QStringList{"&Copy", "&Paste", "Select &all"}));
    QCOMPARE(entries.mid(3),
             (QStringList{"&Multiply A by...", "Po&wer of A...", "&Trace of A", "&Rank of A", "&Echelon form of A",
                          "Ad&jugate of A", "Sol&ve A·X = B"}));

    QMenu *windowMenu = windowMenuOf(window.get());
    QVERIFY(windowMenu);
    struct Gesture {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Gesture gesture : {Gesture{Qt::Key_Menu, {}}, Gesture{Qt::Key_F10, Qt::ShiftModifier}}) {
        clickCell(a, 1, 1);
        QTest::keyClick(a, gesture.key, gesture.modifiers);
        QTRY_VERIFY(gridMenu->isVisible());
        QVERIFY(!windowMenu->isVisible());
        gridMenu->hide();
        // Outside the grids the same keys open the window menu.
        auto *button = control<QPushButton>("btnAddAB");
        button->setFocus();
        QTest::keyClick(button, gesture.key, gesture.modifiers);
        QTRY_VERIFY(windowMenu->isVisible());
        QVERIFY(!gridMenu->isVisible());
        windowMenu->hide();
    }

    // A right-click on a cell; in the result grid Paste is greyed.
    MatrixGrid *c = grid("grdMatC");
    window->workspace().add();
    auto *resultMenu = c->findChild<QMenu *>("grdMatCMenu");
    const QPoint onCell = c->visualRect(c->model()->index(0, 0)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onCell, c->viewport()->mapToGlobal(onCell));
    QApplication::sendEvent(c->viewport(), &click);
    QTRY_VERIFY(resultMenu->isVisible());
    QVERIFY(!windowMenu->isVisible());
    const QList<QAction *> actions = resultMenu->actions();
    QVERIFY(actions.at(0)->isEnabled());
    QVERIFY(!actions.at(1)->isEnabled());
    // Select all from the menu.
    actions.at(3)->trigger();
    resultMenu->hide();
    QCOMPARE(c->selectedItems().size(), 9);
}

void TestExchange::droppedFileOpensIntoItsPanel()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("two by two.mtx"));
    SaveMatrix(matrixOf({{1, 2}, {3, 4.5f}}), QFile::encodeName(path).toStdString());

    auto *panelB = control<QGroupBox>("grpMatrixB");
    auto *file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(path)});
    file->setText(path); // as file managers offer it: the file is meant
    std::unique_ptr<QMimeData> owner(file);
    drop(panelB, file, {120, 100});
    QVERIFY(messages.empty());
    QCOMPARE(window->workspace().matrix(Panel::B), matrixOf({{1, 2}, {3, 4.5f}}));
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(3, 3));

    // A name that is not UTF-8 comes percent-escaped, as file managers
    // write it: the escapes are its bytes.
    const RemovedAtEnd latinFile{QFile::encodeName(folder.path()).toStdString() + "/lat\xe9.mtx"};
    SaveMatrix(IdentityMatrix(2), latinFile.name);
    QMimeData latin;
    latin.setUrls({QUrl::fromEncoded(QUrl::fromLocalFile(folder.path()).toEncoded() + "/lat%E9.mtx")});
    drop(panelB, &latin, {120, 100});
    QVERIFY2(messages.empty(), messages.empty() ? "" : qPrintable(messages.front().text));
    QCOMPARE(window->workspace().matrix(Panel::B), IdentityMatrix(2));
    window->workspace().undo();

    // A file that is no matrix file is reported as Open reports it.
    const QString garbage = folder.filePath(QStringLiteral("notes.mtx"));
    QFile notes(garbage);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("shopping list\n");
    notes.close();
    QMimeData bad;
    bad.setUrls({QUrl::fromLocalFile(garbage)});
    drop(panelB, &bad, {120, 100});
    QCOMPARE(messages.size(), std::size_t(1));
    QVERIFY2(messages.front().text.startsWith(QStringLiteral("notes.mtx is not a matrix file")),
             qPrintable(messages.front().text));
    QCOMPARE(window->workspace().matrix(Panel::B), matrixOf({{1, 2}, {3, 4.5f}}));

    // Two files dropped on either panel open into A and B in their order;
    // of three, the third is named as left out.
    const QString table = folder.filePath(QStringLiteral("m32.txt"));
    QFile tableFile(table);
    QVERIFY(tableFile.open(QIODevice::WriteOnly));
    tableFile.write("1\t2\n3\t4\n5\t6\n");
    tableFile.close();
    QMimeData several;
    several.setUrls({QUrl::fromLocalFile(table), QUrl::fromLocalFile(path), QUrl::fromLocalFile(garbage)});
    messages.clear();
    drop(panelB, &several, {120, 100});
    QCOMPARE(window->workspace().matrix(Panel::A), matrixOf({{1, 2}, {3, 4}, {5, 6}}));
    QCOMPARE(window->workspace().matrix(Panel::B), matrixOf({{1, 2}, {3, 4.5f}}));
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(messages.front().text,
             QStringLiteral("Only two files open, into A and B: m32.txt and two by two.mtx. Not opened: notes.mtx."));

    // A web address is not taken.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.mtx"))});
    QDragEnterEvent webEnter({120, 100}, Qt::CopyAction, &web, Qt::LeftButton, {});
    QApplication::sendEvent(panelB, &webEnter);
    QVERIFY(!webEnter.isAccepted());
}

void TestExchange::droppedTextIsPastedAtItsCell()
{
    MatrixGrid *a = grid("grdMatA");
    auto *panelA = control<QGroupBox>("grpMatrixA");
    QMimeData text;
    text.setText(local("1.25;2\n3;4\n"));
    // Dropped on the cell itself: the event travels up to the panel.
    const QPoint onCell = a->visualRect(a->model()->index(1, 2)).center();
    drop(a->viewport(), &text, onCell);
    QVERIFY(messages.empty());
    // The model index (1, 2) is row 2, column 3, so the block reaches column 4 and the matrix
    // grows by one. A semicolon between cells leaves the comma free as a decimal separator.
    QCOMPARE(window->workspace().matrix(Panel::A), matrixOf({{0, 0, 0, 0}, {0, 0, 1.25f, 2}, {0, 0, 3, 4}}));

    // A bad block dropped is refused like a paste.
    QMimeData bad;
    bad.setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11"));
    drop(panelA, &bad, {5, 190});
    QCOMPARE(messages.size(), std::size_t(1));
    // Eleven values in a row cannot fit wherever they start, and the first column past the limit
    // is 11 in each case.
    QVERIFY(messages.front().text.contains(QStringLiteral("столбец 11")));
}

void TestExchange::undoAndRedoKeys()
{
    setOperand(Panel::A, matrixOf({{1, 2}, {3, 4}}));
    auto *zero = control<QToolButton>("btnMatAZero");
    auto *determinant = control<QPushButton>("btnMatADeterminant");
    // Two steps to take back: the determinant, 1*4 - 2*3 = -2, and then the zeroing.
    QTest::mouseClick(determinant, Qt::LeftButton);
    QTest::mouseClick(zero, Qt::LeftButton);
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(2, 2));
    auto *field = control<QLineEdit>("editMatADeterminant");
    // Zeroing A does not recompute the field, which still shows the determinant of the earlier
    // matrix.
    QCOMPARE(field->text(), QStringLiteral("-2"));

    // From a read-only field, which has no undo of its own.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->workspace().matrix(Panel::A), matrixOf({{1, 2}, {3, 4}}));
    QCOMPARE(grid("grdMatA")->item(1, 1)->text(), QStringLiteral("4"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // The determinant's text is part of the undo history, so the second Undo empties the field.
    QCOMPARE(field->text(), QString());
    // Ctrl+Shift+Z and Ctrl+Y both redo, one step each: first the determinant, then the zeroing.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("-2"));
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(2, 2));
    QVERIFY(messages.empty());
}

void TestExchange::undoTakesTypedCellsBackFirst()
{
    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 1, 1);
    QTest::keyClicks(a, "7");
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && a->isAncestorOf(editor));
    // In the open editor Ctrl+Z is the editor's own: the typing goes, the
    // matrix is untouched.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("0"));
    // Typing alone makes no undo step for the workspace; that comes with the commit.
    QVERIFY(!window->workspace().canUndo());

    editor->selectAll();
    QTest::keyClicks(editor, "8");
    clickCell(a, 2, 2); // the editor closes, the cell is not yet committed
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("8"));
    press(QKeySequence::Undo);
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("0"));
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(3, 3));
    // The 8 had not been committed when Undo was pressed, yet Redo brings it back, so the typing
    // was taken as a step of its own.
    QTest::keyClick(a, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->workspace().matrix(Panel::A).Data(1, 1), 8.0f);
    QVERIFY(a->hasFocus());
}

void TestExchange::undoOfAReplacedMatrixGivesBackTypedCells_data()
{
    // Commands of the tool buttons, which leave the focus in the grid and so
    // find its typed cells not yet committed.
    QTest::addColumn<int>("key");
    QTest::newRow("Zero, Ctrl+0") << int(Qt::Key_0);
    QTest::newRow("Identity, Ctrl+1") << int(Qt::Key_1);
    QTest::newRow("Open, Ctrl+O") << int(Qt::Key_O);
}

void TestExchange::undoOfAReplacedMatrixGivesBackTypedCells()
{
    QFETCH(int, key);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("one.mtx"));
    SaveMatrix(matrixOf({{7}}), QFile::encodeName(path).toStdString());
    // The scripted chooser answers Ctrl+O with this path; the Zero and Identity rows do not use
    // it.
    files.nextOpen = path;

    MatrixGrid *a = grid("grdMatA");
    clickCell(a, 1, 1);
    // Return closes the editor and moves one cell down, so the 5 goes into row 1 and the 6 into
    // row 2 of the first column. The keys go to the focus widget, which is the grid at first and
    // the editor once typing has opened it.
    for (const char *typed : {"5", "6"}) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QVERIFY(a->hasFocus());
    QTest::keyClick(a, static_cast<Qt::Key>(key), Qt::ControlModifier);
    // The first cell is 0 after Zero, 1 after Identity and 7 after Open, so none of them can be
    // mistaken for the typed 5.
    QCOMPARE_NE(a->item(0, 0)->text(), QStringLiteral("5")); // the typed cells are gone

    // What the user saw before the command is what Undo brings back.
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    TMatrix typed = CreateMatrix(3, 3);
    typed.Data(1, 1) = 5;
    typed.Data(2, 1) = 6;
    QCOMPARE(window->workspace().matrix(Panel::A), typed);
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("5"));
    QCOMPARE(a->item(1, 0)->text(), QStringLiteral("6"));
    // Both typed cells were committed together, so a single further Undo removes the 5 and the 6.
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(3, 3));
    QVERIFY(messages.empty());
}

namespace {

// Not UTF-8: Qt's own decoding of it names no file.
const QByteArray Latin1Name("lat\xe9.mtx");

} // namespace

void TestExchange::startFilesOpenIntoAAndB_data()
{
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QString>("failure");
    QTest::newRow("two good files") << QByteArrayList{"good.mtx", "good.mtx"} << QString();
    QTest::newRow("A only") << QByteArrayList{"good.mtx"} << QString();
    QTest::newRow("a name that is not UTF-8") << QByteArrayList{"good.mtx", Latin1Name} << QString();
    QTest::newRow("bad A, good B") << QByteArrayList{"bad.mtx", "good.mtx"}
                                   << "bad.mtx is not a matrix file: line 2: 'x' is not a number.";
    QTest::newRow("missing B") << QByteArrayList{"good.mtx", "missing.mtx"}
                               << "Cannot open missing.mtx: No such file or directory.";
    // Named as orvalen-calc names them.
    QTest::newRow("control characters") << QByteArrayList{"mis\nsing\x1b.mtx"}
                                        << "Cannot open mis\\nsing\\x1b.mtx: No such file or directory.";
    QTest::newRow("empty name") << QByteArrayList{""} << "Cannot open (empty file name): No such file or directory.";
    // As a desktop's Exec=orvalen %F passes every file chosen.
    QTest::newRow("three files") << QByteArrayList{"good.mtx", "good.mtx", "bad.mtx"}
                                 << "Only two files open, into A and B: good.mtx and good.mtx. Not opened: bad.mtx.";
}

void TestExchange::startFilesOpenIntoAAndB()
{
    QFETCH(QByteArrayList, names);
    QFETCH(QString, failure);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string path = QFile::encodeName(folder.path()).toStdString() + "/";
    const TMatrix good = matrixOf({{1, 2, 3}, {4, 5, 6}});
    SaveMatrix(good, path + "good.mtx");
    const RemovedAtEnd latinFile{path + Latin1Name.toStdString()};
    SaveMatrix(good, latinFile.name);
    QFile bad(folder.filePath("bad.mtx"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("2 2\r\n1 x\r\n");
    bad.close();

    std::vector<std::string> paths;
    for (const QByteArray &name : names)
        paths.push_back(name.isEmpty() ? std::string() : path + name.toStdString());
    window = std::make_unique<TfrmMain>();
    window->setFileChooser(&files);
    window->openStartFiles(paths);
    QVERIFY(messages.empty()); // reported only once the window shows
    QVERIFY(showActive(window.get()));
    QTRY_COMPARE(messages.size(), std::size_t(failure.isEmpty() ? 0 : 1));

    for (qsizetype i = 0; i < 2; ++i) {
        const Panel panel = i == 0 ? Panel::A : Panel::B;
        const bool opened = i < names.size() && (names.at(i) == "good.mtx" || names.at(i) == Latin1Name);
        QCOMPARE(window->workspace().matrix(panel), opened ? good : CreateMatrix(3, 3));
    }
    if (!failure.isEmpty()) {
        // What Open says of the same file.
        QCOMPARE(messages.front().kind, MessageKind::Error);
        QCOMPARE(messages.front().text, failure);
    }
    // The start, files included, is where Undo stops.
    QVERIFY(!window->workspace().canUndo());
}

QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
