// The calculator window used with the keyboard alone: the Tab key through
// the controls, the grids' spreadsheet keys, Enter on the push buttons, and
// the shortcuts that give every command.

#include "errorreport.h"
#include "matrices.h"
#include "matrixgrid.h"
#include "matrixof.h"
#include "scriptedfiles.h"
#include "tfrmmain.h"
#include "windowfixture.h"
#include "windowmenu.h"
#include "windowtesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

using namespace orvalen;

namespace {

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// Each key to whatever has the focus then, as a person's typing goes: the
// first key on a cell opens its editor, the rest go there.
void type(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

// Where the grid's cursor is, as (row, column) from 1.
QPoint cursorOf(const MatrixGrid *grid)
{
    return {grid->currentRow() + 1, grid->currentColumn() + 1};
}

} // namespace

class TestKeyboard : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabWalksTheControlsInOrderAndLeavesEveryGrid();
    void tabFromAnOpenEditorCommitsTheGrid();
    void gridKeysWorkAsInASpreadsheet();
    void enterAndSpacePressTheFocusedButton();
    void shortcutsGiveTheirCommandToTheCurrentOperand_data();
    void shortcutsGiveTheirCommandToTheCurrentOperand();
    void windowMenuListsEveryShortcut();
    void shortcutListFitsASmallScreen();
    void keyboardOnlyProductIsSaved();

private:
    const TMatrix &matrix(Panel panel) const { return window->workspace().matrix(panel); }
};

void TestKeyboard::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
}

void TestKeyboard::init()
{
    QVERIFY(openWindow());
}

void TestKeyboard::cleanup()
{
    closeWindow();
}

void TestKeyboard::tabWalksTheControlsInOrderAndLeavesEveryGrid()
{
    // The result grid, its fields and the copy-result buttons are disabled at
    // start, so Tab passes them by.
    QStringList forward;
    QStringList passedBy;
    for (const QString &name : tabOrder())
        (control(name)->isEnabled() ? forward : passedBy) << name;
    QCOMPARE(passedBy,
             (QStringList{"grdMatC", "editMatCrows", "editMatCcols", "btnCopyResultToA", "btnCopyResultToB"}));
    QCOMPARE(focusName(), QStringLiteral("grdMatA")); // where the window starts

    QStringList walked;
    for (int step = 0; step < forward.size(); ++step) {
        walked << focusName();
        press(Qt::Key_Tab);
    }
    QCOMPARE(walked, forward);
    QCOMPARE(focusName(), QStringLiteral("grdMatA")); // round again

    QStringList backward;
    for (int step = 0; step < forward.size(); ++step) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        backward.prepend(focusName());
    }
    QCOMPARE(backward, forward);

    // Once the result holds a matrix, its grid and fields join the order.
    press(Qt::Key_Plus, Qt::ControlModifier);
    control(Control::grdMatB)->setFocus();
    QStringList afterB;
    for (int step = 0; step < 6; ++step) {
        press(Qt::Key_Tab);
        afterB << focusName();
    }
    QCOMPARE(afterB,
             (QStringList{"editMatBDeterminant", "btnMatBDeterminant", "grdMatC", "editMatCrows", "editMatCcols",
                          "editMatCDeterminant"}));

    // Ctrl+Tab and Ctrl+Shift+Tab leave a grid too.
    control(Control::grdMatB)->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusName(), QStringLiteral("editMatBDeterminant"));
    control(Control::grdMatB)->setFocus();
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("udMatBcols"));
}

void TestKeyboard::tabFromAnOpenEditorCommitsTheGrid()
{
    MatrixGrid *a = grid(Control::grdMatA);
    a->setFocus();
    type("abc"); // opens the editor on the current cell
    QVERIFY(a->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("editMatArows"));
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("0")); // committed: invalid text became 0

    MatrixGrid *b = grid(Control::grdMatB);
    b->setFocus();
    type("-7");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("udMatBcols"));
    QCOMPARE(matrix(Panel::B).Data(1, 1), -7.0f);
    QCOMPARE(b->item(0, 0)->text(), QStringLiteral("-7"));
}

void TestKeyboard::gridKeysWorkAsInASpreadsheet()
{
    MatrixGrid *a = grid(Control::grdMatA);
    // The current cell is highlighted from the start.
    QCOMPARE(cursorOf(a), QPoint(1, 1));
    QVERIFY(a->selectionModel()->isSelected(a->currentIndex()));

    struct Move {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPoint cell;
    };
    const Move moves[] = {
        {Qt::Key_Right, Qt::NoModifier, {1, 2}},    {Qt::Key_Down, Qt::NoModifier, {2, 2}},
        {Qt::Key_End, Qt::NoModifier, {2, 3}},      {Qt::Key_Home, Qt::NoModifier, {2, 1}},
        {Qt::Key_End, Qt::ControlModifier, {3, 3}}, {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {Qt::Key_PageDown, Qt::NoModifier, {3, 1}}, {Qt::Key_PageUp, Qt::NoModifier, {1, 1}},
    };
    for (const Move &move : moves) {
        press(move.key, move.modifiers);
        QCOMPARE(cursorOf(a), move.cell);
        QVERIFY(a->selectionModel()->isSelected(a->currentIndex()));
    }

    // Typing replaces the cell; Enter moves down, and at the last row to the
    // top of the next column; Enter on a cell not being edited moves too.
    type("12");
    press(Qt::Key_Return);
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("12"));
    QCOMPARE(cursorOf(a), QPoint(2, 1));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    type("5");
    press(Qt::Key_Return);
    QCOMPARE(a->item(2, 0)->text(), QStringLiteral("5"));
    QCOMPARE(cursorOf(a), QPoint(1, 2));

    // F2 edits the text as it is; Escape drops the edit.
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    QCOMPARE(cursorOf(a), QPoint(1, 1));
    press(Qt::Key_F2);
    type("3");
    press(Qt::Key_Return);
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("123"));
    press(Qt::Key_Up);
    type("99");
    press(Qt::Key_Escape);
    QCOMPARE(a->item(0, 0)->text(), QStringLiteral("123"));
    QVERIFY(a->hasFocus());

    // Delete clears a cell; leaving the grid commits it as 0.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Delete);
    QCOMPARE(a->item(2, 0)->text(), QString());
    press(Qt::Key_Tab);
    QCOMPARE(matrix(Panel::A), matrixOf({{123, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    QCOMPARE(a->item(2, 0)->text(), QStringLiteral("0"));

    // The result grid is walked but not edited.
    press(Qt::Key_Plus, Qt::ControlModifier);
    MatrixGrid *c = grid(Control::grdMatC);
    c->setFocus();
    press(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(cursorOf(c), QPoint(3, 3));
    type("7");
    press(Qt::Key_Delete);
    QCOMPARE(c->item(2, 2)->text(), QStringLiteral("0"));
    QCOMPARE(focusName(), QStringLiteral("grdMatC"));
}

void TestKeyboard::enterAndSpacePressTheFocusedButton()
{
    window->workspace().assign(Panel::A, IdentityMatrix(3));
    control(Control::btnMatADeterminant)->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(Control::editMatADeterminant)->text(), QStringLiteral("1"));

    control(Control::btnAddAB)->setFocus();
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(matrix(Panel::C), IdentityMatrix(3));

    control(Control::btnCopyResultToB)->setFocus();
    press(Qt::Key_Space);
    QCOMPARE(matrix(Panel::B), IdentityMatrix(3));
}

// What a shortcut should have done, checked against the library's own result.
enum class Effect {
    Open,
    Save,
    Zero,
    Identity,
    Transpose,
    Inverse,
    Determinant,
    Add,
    Subtract,
    Multiply,
    CopyAtoB,
    CopyBtoA,
    Swap,
    CopyResult
};

void TestKeyboard::shortcutsGiveTheirCommandToTheCurrentOperand_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("effect");
    QTest::addColumn<QString>("focus");

    struct Row {
        const char *name;
        QKeySequence keys;
        Effect effect;
    };
    const Row rows[] = {
        {"Ctrl+O opens", QKeySequence(Qt::CTRL | Qt::Key_O), Effect::Open},
        {"Ctrl+S saves", QKeySequence(Qt::CTRL | Qt::Key_S), Effect::Save},
        {"Ctrl+0 zero", QKeySequence(Qt::CTRL | Qt::Key_0), Effect::Zero},
        {"Ctrl+1 identity", QKeySequence(Qt::CTRL | Qt::Key_1), Effect::Identity},
        {"Ctrl+T transpose", QKeySequence(Qt::CTRL | Qt::Key_T), Effect::Transpose},
        {"Ctrl+I inverse", QKeySequence(Qt::CTRL | Qt::Key_I), Effect::Inverse},
        {"Ctrl+Shift+D determinant", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), Effect::Determinant},
        {"Ctrl++ add", QKeySequence(Qt::CTRL | Qt::Key_Plus), Effect::Add},
        {"Ctrl+= add", QKeySequence(Qt::CTRL | Qt::Key_Equal), Effect::Add},
        {"Ctrl+- subtract", QKeySequence(Qt::CTRL | Qt::Key_Minus), Effect::Subtract},
        {"Ctrl+* multiply", QKeySequence(Qt::CTRL | Qt::Key_Asterisk), Effect::Multiply},
        {"Ctrl+M multiply", QKeySequence(Qt::CTRL | Qt::Key_M), Effect::Multiply},
        {"Ctrl+Shift+B copy A to B", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), Effect::CopyAtoB},
        {"Ctrl+Shift+A copy B to A", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), Effect::CopyBtoA},
        {"Ctrl+Shift+X swap", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), Effect::Swap},
        {"Ctrl+R result into operand", QKeySequence(Qt::CTRL | Qt::Key_R), Effect::CopyResult},
    };
    // B is the current operand from each of its controls; the cell editor and
    // the read-only fields must not keep the keys for themselves.
    for (const char *focus : {"grdMatB", "cell editor", "editMatBcols", "udMatBrows"})
        for (const Row &row : rows)
            QTest::addRow("%s from %s", row.name, focus) << row.keys << int(row.effect) << QString::fromLatin1(focus);
}

void TestKeyboard::shortcutsGiveTheirCommandToTheCurrentOperand()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, effect);
    QFETCH(QString, focus);

    QTemporaryDir folder;
    const TMatrix a = matrixOf({{1, 2}, {3, 4}});
    const TMatrix b = matrixOf({{2, 0}, {1, 5}});
    const TMatrix fromFile = matrixOf({{7, 8, 9}});
    const QString opened = folder.filePath("open.mtx");
    SaveMatrix(fromFile, QFile::encodeName(opened).toStdString());
    files.nextOpen = opened;
    files.nextSave = folder.filePath("saved.mtx");
    window->workspace().assign(Panel::A, a);
    window->workspace().assign(Panel::B, b);
    window->btnSubABClick();
    const TMatrix c = matrix(Panel::C);

    if (focus == QLatin1String("cell editor")) {
        grid(Control::grdMatB)->setFocus();
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    } else {
        control(focus)->setFocus();
    }
    QWidget *focusBefore = QApplication::focusWidget();
    QCOMPARE(window->currentOperand(), Operand::B);
    QTest::keySequence(focusBefore, keys);

    TMatrix expectedA = a, expectedB = b, expectedC = c;
    bool pushButton = true;
    switch (static_cast<Effect>(effect)) {
    case Effect::Open:
        expectedB = fromFile;
        pushButton = false;
        break;
    case Effect::Save:
        QCOMPARE(fileContents(files.nextSave.value()), QByteArray(formatMatrixFile(b).c_str()));
        pushButton = false;
        break;
    case Effect::Zero:
        expectedB = CreateMatrix(2, 2);
        pushButton = false;
        break;
    case Effect::Identity:
        expectedB = IdentityMatrix(2);
        pushButton = false;
        break;
    case Effect::Transpose:
        expectedB = TransposeMatrix(b);
        pushButton = false;
        break;
    case Effect::Inverse: expectedC = InverseMatrix(b); break;
    case Effect::Determinant:
        QCOMPARE(control<QLineEdit>(Control::editMatBDeterminant)->text(), QStringLiteral("10"));
        break;
    case Effect::Add: expectedC = AddMatrices(a, b); break;
    case Effect::Subtract: expectedC = SubMatrices(a, b); break;
    case Effect::Multiply: expectedC = MulMatrices(a, b); break;
    case Effect::CopyAtoB: expectedB = a; break;
    case Effect::CopyBtoA: expectedA = b; break;
    case Effect::Swap: expectedA = b, expectedB = a; break;
    case Effect::CopyResult: expectedB = c; break;
    }
    QCOMPARE(matrix(Panel::A), expectedA);
    QCOMPARE(matrix(Panel::B), expectedB);
    QCOMPARE(matrix(Panel::C), expectedC);
    QVERIFY(messages.empty());
    // A push button's command takes the focus as a click would; a tool
    // button's leaves it where it was.
    if (pushButton)
        QVERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));
    else if (focus != QLatin1String("cell editor"))
        QCOMPARE(QApplication::focusWidget(), focusBefore);
}

void TestKeyboard::windowMenuListsEveryShortcut()
{
    QMenu *menu = windowMenuOf(window.get());
    QVERIFY(menu);
    QAction *entry = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QLatin1String("Keyboard shortcuts")))
            entry = action;
    QVERIFY(entry);
    QCOMPARE(menu->actions().constLast()->text(), QStringLiteral("&О программе...")); // About stays last

    entry->trigger();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].kind, MessageKind::Plain);
    QCOMPARE(messages[0].caption, QStringLiteral("Orvalen"));
    int shortcuts = 0;
    for (const QAction *action : window->actions()) {
        for (const QKeySequence &keys : action->shortcuts()) {
            ++shortcuts;
            QVERIFY2(messages[0].text.contains(keys.toString(QKeySequence::NativeText)), qPrintable(keys.toString()));
        }
    }
    QVERIFY(shortcuts >= 16);

    // F1 shows the same list.
    press(Qt::Key_F1);
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[1].text, messages[0].text);
}

void TestKeyboard::shortcutListFitsASmallScreen()
{
    // The real box, with its OK button within a 1366 x 768 laptop screen.
    setMessageSink({});
    QSize shown;
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->size();
            box->accept();
        }
    });
    press(Qt::Key_F1);
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown.height() <= 768 - 80 && shown.width() <= 1366,
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
}

void TestKeyboard::keyboardOnlyProductIsSaved()
{
    QTemporaryDir folder;
    files.nextSave = folder.filePath("product.mtx");

    // A is typed column by column: Enter goes down, then to the next column.
    QCOMPARE(focusName(), QStringLiteral("grdMatA"));
    for (const char *value : {"1", "0", "2", "-1", "3", "0", "0", "1", "0.5"}) {
        type(QString::fromLatin1(value).replace('.', QLocale::system().decimalPoint()));
        press(Qt::Key_Return);
    }
    // To B's columns field, one column fewer, on to B's grid.
    while (focusName() != QLatin1String("editMatBcols"))
        press(Qt::Key_Tab);
    press(Qt::Key_Down);
    QCOMPARE(matrix(Panel::B).Cols, 2);
    while (focusName() != QLatin1String("grdMatB"))
        press(Qt::Key_Tab);
    for (const char *value : {"4", "0", "1", "2", "1", "-3"}) {
        type(QString::fromLatin1(value));
        press(Qt::Key_Return);
    }
    // Tab to A x B and press it; Tab out of grid B committed it.
    int tabs = 0;
    while (focusName() != QLatin1String("btnMulAB") && tabs++ < 40)
        press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("btnMulAB"));
    press(Qt::Key_Space);
    // The result into B (the current operand) and B saved.
    press(Qt::Key_R, Qt::ControlModifier);
    press(Qt::Key_S, Qt::ControlModifier);

    QVERIFY(messages.empty());
    QCOMPARE(fileContents(files.nextSave.value()), QByteArray("3 2\r\n4 1 \r\n1 0 \r\n8.5 2.5 \r\n"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
