// The commands of the menus on the real window: Multiply by..., Power...,
// Trace, Rank, Echelon form, Adjugate and Solve A·X = B from the grids'
// menus, the More button and the shortcuts, with the number dialog answered
// by a script.

#include "errorreport.h"
#include "matrixbits.h"
#include "matrixgrid.h"
#include "matrixof.h"
#include "tfrmmain.h"
#include "windowfixture.h"
#include "windowmenu.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <deque>

using namespace orvalen;

namespace {

// Answers the number dialog with the next text, or cancels when none is left.
class ScriptedNumbers : public NumberAsker {
public:
    // Taken from the front, one for each prompt, so a test lists them in the order of the
    // questions.
    std::deque<QString> answers;
    QStringList prompts;
    // The prompt is recorded even when the answer is a cancel, so the prompts show how often the
    // user was asked. An empty queue gives nullopt, which also ends a command that keeps asking
    // after refused answers.
    std::optional<QString> askNumber(const QString &prompt, const QString &) override
    {
        prompts << prompt;
        if (answers.empty())
            return std::nullopt;
        QString next = answers.front();
        answers.pop_front();
        return next;
    }
};

QString separator()
{
    // Lets a test type a number the way this machine writes it, "-2.5" or "-2,5", and so pass
    // under any system locale.
    return QLocale::system().decimalPoint();
}

QStringList actionNames(const QMenu *menu)
{
    // Separators are left out, so positions in the list count commands alone.
    QStringList names;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            names << action->objectName();
    return names;
}

} // namespace

class TestMenuCommands : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Orvalen")); }
    void init()
    {
        QVERIFY(openWindow());
        // The window keeps a pointer to the member. The assignment below clears answers and
        // prompts left by the previous test but keeps the object at its address, so the pointer
        // stays good.
        window->setNumberAsker(&numbers);
        numbers = ScriptedNumbers();
    }
    void cleanup() { closeWindow(); }

    void everyMenuListsTheCommandsOfItsOperand();
    void theShapesGreyOutWhatTheyDoNotAllow();
    void shortcutActsOnTheCurrentOperandAndUndoes();
    void multiplyByAsksAgainAfterARefusal();
    void powerOfASingularOperandShowsTheInverseMessage();
    void solveFromTheMoreButtonsMenu();
    void moreButtonIsNamedAndSitsBesideTheResultGrid();

private:
    // Hands out a reference, so a test that needs the value from before a command takes a copy.
    const TMatrix &matrix(Panel panel) const { return window->workspace().matrix(panel); }
    // Sets the operand in the workspace directly, without typing into its grid.
    void setOperand(Panel panel, const TMatrix &m) { window->workspace().assign(panel, m); }
    // Gives null when no action has the name, and the tests use the result at once, so the names
    // here must follow the window's.
    QAction *action(const char *name) const { return window->findChild<QAction *>(QString::fromLatin1(name)); }

    ScriptedNumbers numbers;
};

void TestMenuCommands::everyMenuListsTheCommandsOfItsOperand()
{
    const QStringList commandsOfA = {"actionMatAScale", "actionMatAPower",       "actionMatATrace",
                                     "actionMatARank",  "actionMatAEchelonForm", "actionMatAAdjugate"};
    QStringList commandsOfB = commandsOfA;
    // Deriving B's names from A's, as actionMatBScale from actionMatAScale, also demands the same
    // order of commands in both menus.
    commandsOfB.replaceInStrings(QStringLiteral("MatA"), QStringLiteral("MatB"));

    const QStringList menuA = actionNames(grid("grdMatA")->findChild<QMenu *>(QStringLiteral("grdMatAMenu")));
    // The first three entries are the grid's own editing commands; from index 3 come the operand's
    // six commands and then Solve, which belongs to both operands.
    QCOMPARE(menuA.mid(0, 3), (QStringList{"actionCopy", "actionPaste", "actionSelectAll"}));
    QCOMPARE(menuA.mid(3), commandsOfA + QStringList{"actionSolve"});
    const QStringList menuB = actionNames(grid("grdMatB")->findChild<QMenu *>(QStringLiteral("grdMatBMenu")));
    QCOMPARE(menuB.mid(3), commandsOfB + QStringList{"actionSolve"});
    QCOMPARE(actionNames(control<QPushButton>("btnMoreCommands")->menu()),
             commandsOfA + commandsOfB + QStringList{"actionSolve"});
    // These names carry no operand letter, since the window menu acts on the current operand. Only
    // their presence is checked, so their order and the other entries are free.
    const QStringList windowMenu = actionNames(windowMenuOf(window.get()));
    for (const char *name : {"actionScale", "actionPower", "actionTrace", "actionRank", "actionEchelonForm",
                             "actionAdjugate", "actionSolve"})
        QVERIFY2(windowMenu.contains(QLatin1String(name)), name);
    QCOMPARE(action("actionMatBPower")->text(), QStringLiteral("Po&wer of B..."));

    // The shortcuts are listed with the others, for the current operand.
    const QString list = window->keyCommandList();
    // The expected keys are written in the platform's native form, as the list shows them, instead
    // of being spelled out here.
    const auto keys = [](QKeyCombination key) { return QKeySequence(key).toString(QKeySequence::NativeText); };
    QVERIFY2(list.contains(keys(Qt::CTRL | Qt::SHIFT | Qt::Key_T) + QStringLiteral(", ")
                           + keys(Qt::CTRL | Qt::SHIFT | Qt::Key_R)
                           + QStringLiteral("\tTrace, rank of the current operand into the result")),
             qPrintable(list));
    QVERIFY(list.contains(QStringLiteral("\tSolve A·X = B exactly into the result")));
}

void TestMenuCommands::theShapesGreyOutWhatTheyDoNotAllow()
{
    // A matrix that is not square has no power, trace or adjugate, while a multiple, the rank and
    // the echelon form exist for any shape. Solve is refused for this pair too, until A becomes 3
    // x 3 below.
    setOperand(Panel::A, CreateMatrix(2, 3));
    setOperand(Panel::B, CreateMatrix(3, 3));
    for (const char *name : {"actionMatAPower", "actionMatATrace", "actionMatAAdjugate", "actionSolve"})
        QVERIFY2(!action(name)->isEnabled(), name);
    for (const char *name : {"actionMatAScale", "actionMatARank", "actionMatAEchelonForm", "actionMatBPower"})
        QVERIFY2(action(name)->isEnabled(), name);
    // The window menu's entries follow the current operand.
    grid("grdMatA")->setFocus();
    QVERIFY(!action("actionTrace")->isEnabled());
    grid("grdMatB")->setFocus();
    // Retries while events are processed, since the entry may follow the change of focus only
    // after a moment.
    QTRY_VERIFY(action("actionTrace")->isEnabled());

    setOperand(Panel::A, CreateMatrix(3, 3));
    QVERIFY(action("actionSolve")->isEnabled());
}

void TestMenuCommands::shortcutActsOnTheCurrentOperandAndUndoes()
{
    MatrixGrid *a = grid("grdMatA");
    a->setFocus();
    a->setCurrentCell(0, 0);
    // Typed and not yet taken in: the command takes it, as Transpose does.
    QTest::keyClicks(a, QStringLiteral("5"));
    QTest::keyClick(a, Qt::Key_Return);
    // The key goes to whichever widget has the focus, as typing may have moved it from the grid
    // into a cell editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    // A has 5 in its corner and zeros elsewhere, so the trace is 5 + 0 + 0 = 5, shown as a 1 x 1
    // result.
    QCOMPARE(matrix(Panel::C), matrixOf({{5}}));
    QCOMPARE(grid("grdMatC")->item(0, 0)->text(), QStringLiteral("5"));

    // The one nonzero row makes the rank 1. Undo then takes back this command alone and the trace
    // returns.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(matrix(Panel::C), matrixOf({{1}}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(matrix(Panel::C), matrixOf({{5}}));
}

void TestMenuCommands::multiplyByAsksAgainAfterARefusal()
{
    setOperand(Panel::B, matrixOf({{1, -2}, {0, 4}}));
    // The first text is refused with a message and the same prompt comes again, hence two prompts
    // but one message.
    numbers.answers = {QStringLiteral("2x"), QStringLiteral("-2") + separator() + QStringLiteral("5")};
    action("actionMatBScale")->trigger();
    QCOMPARE(numbers.prompts, (QStringList{"Multiply B by the number:", "Multiply B by the number:"}));
    QCOMPARE(messages.size(), std::size_t{1});
    QVERIFY2(messages[0].text.startsWith(QStringLiteral("\"2x\" is not a number that fits a single.")),
             qPrintable(messages[0].text));
    // Each element times -2.5: 1 gives -2.5, -2 gives 5, 0 gives -0 and 4 gives -10. Bits are
    // compared because == holds 0 and -0 equal and would miss a lost sign.
    QVERIFY(sameBits(matrix(Panel::C), matrixOf({{-2.5f, 5}, {-0.0f, -10}})));

    // Cancelled: nothing changes.
    const TMatrix before = matrix(Panel::C);
    // Both answers are used up, so this prompt is cancelled.
    action("actionMatBScale")->trigger();
    QVERIFY(sameBits(matrix(Panel::C), before));
}

void TestMenuCommands::powerOfASingularOperandShowsTheInverseMessage()
{
    // 1001 is refused as input and asked again; -1 is accepted, but needs the inverse of a zero
    // matrix. So the two messages come from different stages, and the result stays empty.
    numbers.answers = {QStringLiteral("1001"), QStringLiteral("-1")};
    action("actionMatAPower")->trigger(); // A is the 3 x 3 zero matrix
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[0].text, QStringLiteral("\"1001\" is not a whole number from -1000 to 1000."));
    QCOMPARE(messages[1].text, QStringLiteral("Матрица A вырожденная, обратную вычислить невозможно"));
    QCOMPARE(matrix(Panel::C), CreateMatrix(0, 0));

    // The power 0 needs no inverse, so even the singular A gives the identity.
    numbers.answers = {QStringLiteral("0")};
    action("actionMatAPower")->trigger();
    QCOMPARE(matrix(Panel::C), IdentityMatrix(3));
}

void TestMenuCommands::solveFromTheMoreButtonsMenu()
{
    // The second row gives x2 = -1, and the first then x1 = 16777216 + 1. B is a single column: it
    // need not be square.
    setOperand(Panel::A, matrixOf({{1, 1}, {0, 1}}));
    setOperand(Panel::B, matrixOf({{16777216}, {-1}}));
    // The menu's last entry, as a person picks it.
    control<QPushButton>("btnMoreCommands")->menu()->actions().constLast()->trigger();
    // x1 = 2^24 + 1 exactly, a tie between singles: the even 2^24.
    QCOMPARE(matrix(Panel::C), matrixOf({{16777216}, {-1}}));
    QCOMPARE(grid("grdMatC")->item(0, 0)->text(), QStringLiteral("16777216"));

    // The second row is twice the first, so the rank is 1. B keeps its two rows from above, so the
    // shapes still fit and the refusal comes from solving.
    setOperand(Panel::A, matrixOf({{1, 2}, {2, 4}}));
    action("actionSolve")->trigger();
    QCOMPARE(messages.back().text, QStringLiteral("Матрица A вырожденная (ранг 1), систему A·X = B решить невозможно"));
}

void TestMenuCommands::moreButtonIsNamedAndSitsBesideTheResultGrid()
{
    QPushButton *more = control<QPushButton>("btnMoreCommands");
    QCOMPARE(more->parentWidget(), control("grpMatrixC"));
    // The geometry is relative to the parent, so it means something only together with the parent
    // checked above.
    QCOMPARE(more->geometry(), QRect(296, 40, 89, 25));
    QVERIFY(!more->geometry().intersects(grid("grdMatC")->geometry()));
    // The query may return null, so it is verified before use. The role tells a screen reader that
    // the button opens a menu.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(more);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("More commands"));
    QCOMPARE(accessible->role(), QAccessible::ButtonMenu);
    QVERIFY(accessible->text(QAccessible::Description).contains(QStringLiteral("solve A·X = B")));
}

QTEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
