// A long seeded run of random user actions on the real calculator window:
// typing into cells, leaving the grids, stepping dimensions, clicking every
// command (enabled or not), saving and opening files, pasting blocks, and
// Undo and Redo. After each step the
// window must show exactly what its matrices hold, the matrices must be what
// the library gives for the same actions, and the buttons must be available
// by the shapes alone.
//
// ORVALEN_RANDOM_SEED and ORVALEN_RANDOM_STEPS override the fixed seed and
// the step count; a failure prints the seed and the last steps taken.

#include "filechooser.h"
#include "matrixgrid.h"
#include "qttext.h"
#include "randomuse_model.h"
#include "scriptedfiles.h"
#include "tfrmmain.h"
#include "updown.h"
#include "windowtesting.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <random>

using namespace orvalen;
using namespace randomuse;

namespace {

constexpr std::uint32_t DefaultSeed = 20240611;
constexpr int DefaultSteps = 3000;
// Counts logged lines, not steps: a step that types into a cell and then clicks a tool button logs
// two lines, so the report may reach back fewer than 50 steps.
constexpr int StepsShownOnFailure = 50;

// True for the container itself and for anything inside it, so a grid counts as focused while one
// of its cell editors has the focus. A null widget, meaning nothing has the focus, is in no
// container.
bool contains(const QWidget *container, const QWidget *widget)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

QString operandName(Operand which)
{
    return which == Operand::A ? QStringLiteral("A") : QStringLiteral("B");
}

// A command button and what it does to the model when it runs.
struct Command {
    // The button's object name, by which it is looked up in the window. clickCommand also picks
    // the tool buttons of one panel by the prefix "btnMatA" or "btnMatB", so a new tool button's
    // name has to keep that pattern.
    const char *name;
    bool takesFocus; // push buttons do, tool buttons never
    // Used twice: clickCommand picks its candidates by it, and checkAvailability compares the real
    // button with it after each step.
    bool (*enabled)(const Availability &);
    // Null for Open and Save. Their weight of 0 and their constant availability keep them out of
    // clickCommand's candidates, so the null is never called.
    void (*run)(WindowModel &);
    // When set, checkWindow requires zeros in that panel's storage outside the matrix's size,
    // right after the command. Commands that copy, swap or transpose leave it empty and are not
    // held to this.
    std::optional<Panel> freshResult; // a newly built matrix: zeros outside its size
    // How often the command is chosen: the computations more often than the
    // commands that wipe the values typed so far.
    int weight;
};

bool always(const Availability &)
{
    return true;
}
bool addSubtract(const Availability &a)
{
    return a.addSubtract;
}
bool multiply(const Availability &a)
{
    return a.multiply;
}
bool squareA(const Availability &a)
{
    return a.squareA;
}
bool squareB(const Availability &a)
{
    return a.squareB;
}
bool copyResult(const Availability &a)
{
    return a.copyResult;
}

// One row for each command button. If all were enabled at once the weights would add up to 46, so
// btnMulAB with its 4 would be clicked 4 times in 46. A button left out of this table is neither
// clicked by clickCommand nor checked for its availability.
const Command commands[] = {
    {"btnAddAB", true, addSubtract, [](WindowModel &m) { m.add(); }, Panel::C, 3},
    {"btnSubAB", true, addSubtract, [](WindowModel &m) { m.subtract(); }, Panel::C, 3},
    {"btnMulAB", true, multiply, [](WindowModel &m) { m.multiply(); }, Panel::C, 4},
    {"btnMatAInverse", true, squareA, [](WindowModel &m) { m.inverse(Operand::A); }, Panel::C, 4},
    {"btnMatBInverse", true, squareB, [](WindowModel &m) { m.inverse(Operand::B); }, Panel::C, 4},
    {"btnMatADeterminant", true, squareA, [](WindowModel &m) { m.determinant(Panel::A); }, std::nullopt, 3},
    {"btnMatBDeterminant", true, squareB, [](WindowModel &m) { m.determinant(Panel::B); }, std::nullopt, 3},
    {"btnMatCDeterminant", true, always, [](WindowModel &m) { m.determinant(Panel::C); }, std::nullopt, 2},
    {"btnCopyAtoB", true, always, [](WindowModel &m) { m.copyAtoB(); }, std::nullopt, 1},
    {"btnCopyBtoA", true, always, [](WindowModel &m) { m.copyBtoA(); }, std::nullopt, 1},
    {"btnSwapAB", true, always, [](WindowModel &m) { m.swap(); }, std::nullopt, 2},
    {"btnCopyResultToA", true, copyResult, [](WindowModel &m) { m.copyResultTo(Operand::A); }, std::nullopt, 2},
    {"btnCopyResultToB", true, copyResult, [](WindowModel &m) { m.copyResultTo(Operand::B); }, std::nullopt, 2},
    {"btnMatATranspose", false, squareA, [](WindowModel &m) { m.transpose(Operand::A); }, std::nullopt, 2},
    {"btnMatBTranspose", false, squareB, [](WindowModel &m) { m.transpose(Operand::B); }, std::nullopt, 2},
    {"btnMatAIdentity", false, squareA, [](WindowModel &m) { m.identity(Operand::A); }, Panel::A, 3},
    {"btnMatBIdentity", false, squareB, [](WindowModel &m) { m.identity(Operand::B); }, Panel::B, 3},
    {"btnMatAZero", false, always, [](WindowModel &m) { m.zero(Operand::A); }, Panel::A, 1},
    {"btnMatBZero", false, always, [](WindowModel &m) { m.zero(Operand::B); }, Panel::B, 1},
    // Open and Save are always enabled; they are driven with files below.
    {"btnMatAOpen", false, always, nullptr, std::nullopt, 0},
    {"btnMatASave", false, always, nullptr, std::nullopt, 0},
    {"btnMatBOpen", false, always, nullptr, std::nullopt, 0},
    {"btnMatBSave", false, always, nullptr, std::nullopt, 0},
};

} // namespace

// Drives the real window and a WindowModel side by side: a step sends mouse and key events to the
// window, applies the same action to the model, and then the two are compared. Both have to be
// told of an action in the same order, focus moves included, or they drift apart without the
// window being wrong.
class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUseKeepsWindowAndMatricesInStep();

private:
    // Random choices from the seeded generator, the same on every platform
    // (one draw per statement, so the order of the draws is fixed too).
    int below(int bound) { return int(generator() % std::uint32_t(bound)); }
    // True for the draws 0 to percent - 1, so chance(25) holds for 0 to 24. It takes exactly one
    // draw whatever the outcome.
    bool chance(int percent) { return below(100) < percent; }
    Operand anyOperand() { return below(2) == 0 ? Operand::A : Operand::B; }
    QString cellText();

    // The steps; each returns an empty string or what went wrong driving it.
    QString typeIntoCell();
    QString leaveGrid();
    QString stepDimension();
    // toolsOf limits the choice to the tool buttons of one panel.
    QString clickCommand(bool wantEnabled, std::optional<Operand> toolsOf = std::nullopt);
    // An operand passed as from fixes the panel to save, which typeIntoCell uses to press Save
    // while its cell editor is still open; otherwise the panel is drawn.
    QString saveThenOpen(std::optional<Operand> from = std::nullopt);
    QString openWithoutSuccess();
    QString pasteBlock();
    QString undoOrRedo();

    // Checks of the whole window against the model.
    QString checkWindow() const;
    QString checkOperandPanel(Operand which) const;
    QString checkResultPanel() const;
    QString checkAvailability() const;
    QString checkFocus() const;
    QString checkMessages() const;
    QString failureReport(int step, const QString &what) const;

    // Looks the widget up by object name and type on each call. A name or type that does not match
    // gives nullptr, so renaming a widget in the window means changing it here too.
    template <typename Widget>
    Widget *control(const QString &name) const
    {
        return window->findChild<Widget *>(name);
    }
    MatrixGrid *grid(Operand which) const { return control<MatrixGrid>(which == Operand::A ? "grdMatA" : "grdMatB"); }
    // Call it before driving the window, so that a step that fails halfway is already in the
    // report.
    void log(const QString &step) { steps.push_back(QStringLiteral("%1. %2").arg(currentStep).arg(step)); }
    void followFocusPassedOn();
    void expectFocusElsewhere(QWidget *widget);

    std::uint32_t seed = DefaultSeed;
    std::mt19937 generator;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<WindowModel> model;
    // Answers the window's file dialogs: a step sets nextSave or nextOpen before it clicks Save or
    // Open. The window is given this object's address, so it has to outlive the window.
    ScriptedFiles files;
    QTemporaryDir folder;
    // The messages of the current step only: the sink set in initTestCase fills it and the main
    // loop empties it before each step.
    std::vector<ShownMessage> shown;
    std::vector<QString> steps;
    // The control that must hold the focus when the model's focus is outside
    // both grids; nullptr when it is not known (at start).
    QWidget *focusedControl = nullptr;
    // Set by clickCommand and cleared at the start of each step, so the zeros outside a matrix are
    // required only directly after the command that built it.
    std::optional<Panel> freshResult;
    int saveCount = 0;
    // The main loop's counter, a member so that log can number its lines. It stays 0 during the
    // check at the start.
    int currentStep = 0;
};

void TestRandomUse::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    // Text that is not a number is read as 0 and then used as the seed. The seed has to be settled
    // before the generator is seeded from it.
    if (qEnvironmentVariableIsSet("ORVALEN_RANDOM_SEED"))
        seed = std::uint32_t(qEnvironmentVariable("ORVALEN_RANDOM_SEED").toULong());
    generator.seed(seed);
    QVERIFY(folder.isValid());
    // The sink captures this object, so cleanupTestCase has to take it away again before the
    // object goes.
    setMessageSink([this](const ShownMessage &message) { shown.push_back(message); });
}

void TestRandomUse::cleanupTestCase()
{
    // The window is destroyed here and not with the members: files is declared after window, so it
    // would be destroyed first, while the window still had its address.
    window.reset();
    setMessageSink({});
}

// Makes a text to type or paste, valid or not. Four values are drawn up front whether or not the
// chosen case uses them; moving a draw into a case would change every later choice of the same
// seed. With "." as separator, the draws -4, 7 and 42 give "-4.742" in cases 6 and 7.
QString TestRandomUse::cellText()
{
    const QString sep = model->separator();
    const QString otherSep = sep == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    const QString digit = QString::number(below(10));
    const QString signedInt = QString::number(below(19) - 9);
    const QString exponent = QString::number(below(7) - 3);
    const bool negative = chance(50);
    switch (below(20)) {
    // Six cases of twenty, so about three texts in ten are plain integers from -9 to 9. The
    // default branch covers 14 less than twenty, also six cases, with texts meant to be refused.
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return signedInt;
    case 6:
    case 7: return signedInt + sep + digit + QString::number(below(100));
    // No digit before the separator, such as ".7".
    case 8: return sep + digit;
    case 9: return signedInt + (negative ? "e" : "E") + exponent;
    case 10: return digit + sep + "5e-" + digit;
    case 11: return QStringLiteral("1e39"); // beyond a single: becomes 0
    // Runs from 1.0e38 to 3.9e38 and so straddles the largest single, about 3.4028e38: 3.4e38
    // still fits and 3.5e38 does not.
    case 12: return (negative ? "-" : "") + QString::number(1 + below(3)) + sep + digit + "e38";
    // The exponent is 17 to 20. Each value fits a single, but 1e20 times 1e20 is 1e40, which does
    // not.
    case 13: return (negative ? "-2e" : "1e") + QString::number(17 + below(4)); // products overflow
    // Written with the separator that the model does not use, as when a number comes from another
    // locale.
    case 14: return "0" + otherSep + "5";
    default: {
        static const char *const invalid[] = {"abc", "1,2,3", "", " ", "--1", "1e50000"};
        return QString::fromLatin1(invalid[below(6)]);
    }
    }
}

// Types a text into a random cell and leaves the editor open. One time in four the step goes
// straight on in the same panel: 1 in 16 with saveThenOpen and 3 in 16 with clickCommand. Those
// calls meet a cell whose text is still in its editor.
QString TestRandomUse::typeIntoCell()
{
    const Operand which = anyOperand();
    const TMatrix &m = model->operand(which);
    // Matrix cells count from 1 and the grid's model from 0: a draw of 2 is row 3 here and row 2
    // in the index below. The operand needs at least one row and one column, since below(0) would
    // divide by zero.
    const int row = 1 + below(m.Rows);
    const int col = 1 + below(m.Cols);
    const QString text = cellText();
    // Typing over a selected cell opens the editor with the first key; an
    // empty or blank text needs the editor opened by a double click.
    const bool typeOver = !text.isEmpty() && !text.startsWith(' ') && chance(50);
    log(QStringLiteral("type \"%1\" into %2(%3, %4)%5")
            .arg(text, operandName(which))
            .arg(row)
            .arg(col)
            .arg(typeOver ? " over the cell" : " after a double click"));

    MatrixGrid *g = grid(which);
    const QModelIndex index = g->model()->index(row - 1, col - 1);
    g->scrollTo(index); // the user drags the scroll bar to the cell first
    // Taken after the scrolling, because visualRect gives the cell's place in the viewport as it
    // is scrolled now.
    const QPoint centre = g->visualRect(index).center();
    if (!g->viewport()->rect().contains(centre))
        return QStringLiteral("the cell cannot be scrolled into view");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centre);
    model->focusMovesTo(gridFocus(which));
    if (typeOver) {
        // The focus widget is asked for again at each key: the first key goes to the grid and
        // opens the editor, which takes the focus and so receives the remaining keys.
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    } else {
        // The editor opens with the cell's old text in it, so Ctrl+A and Backspace clear it first.
        // An empty text then sends no further key and leaves the editor empty.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centre);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The model learns of the text while the editor is still open. Until the model counts the cell
    // as committed, checkOperandPanel leaves its display out of the comparison.
    model->typed(which, {row, col}, text);

    // The focus has to be on a line edit inside this grid, with the clicked cell current.
    // Otherwise the keys went somewhere else and the model has recorded typing that never reached
    // the cell.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor || !g->isAncestorOf(editor) || g->currentIndex() != index)
        return QStringLiteral("the cell editor did not open on the cell");
    if (editor->text() != text)
        return QStringLiteral("the cell editor holds \"%1\"").arg(editor->text());

    // Often the user goes straight on with a tool button of the same panel,
    // which leaves the focus, and the open editor, in the grid.
    if (chance(25))
        return chance(25) ? saveThenOpen(which) : clickCommand(true, which);
    return {};
}

QString TestRandomUse::leaveGrid()
{
    static const char *const targets[] = {"editMatADeterminant", "editMatBDeterminant", "editMatCDeterminant",
                                          "editMatArows",        "editMatBcols",        "editMatCrows"};
    const QString name = QString::fromLatin1(targets[below(6)]);
    log("click " + name);
    auto *field = control<QLineEdit>(name);
    // Asked before the click. The result's row field is disabled while the result is empty, and a
    // click on it then moves no focus, so the model's focus must stay where it was.
    const bool takesFocus = field->isEnabled();
    QTest::mouseClick(field, Qt::LeftButton);
    if (takesFocus)
        expectFocusElsewhere(field);
    return {};
}

QString TestRandomUse::stepDimension()
{
    const Operand which = anyOperand();
    const bool rows = chance(50);
    const int direction = chance(50) ? +1 : -1;
    const bool byMouse = chance(50);
    const QString a = which == Operand::A ? "A" : "B";
    const QString fieldName = "editMat" + a + (rows ? "rows" : "cols");
    // These object names do not follow one pattern, udMatACols beside udMatBcols, so they are
    // spelled out and not put together like the field's name.
    const QString spinName
        = which == Operand::A ? (rows ? "udMatArows" : "udMatACols") : (rows ? "udMatBrows" : "udMatBcols");
    // A few steps in a row, so the sizes wander over the whole range.
    const int count = 1 + below(4);
    log(QStringLiteral("step %1 %2 %3 time(s) %4")
            .arg(fieldName, direction > 0 ? "up" : "down")
            .arg(count)
            .arg(byMouse ? "with the spin arrow" : "with the arrow key"));

    auto *spin = control<UpDown>(spinName);
    auto *field = control<QLineEdit>(fieldName);
    if (byMouse) {
        const Qt::ArrowType arrow = direction > 0 ? Qt::UpArrow : Qt::DownArrow;
        QToolButton *button = nullptr;
        for (QToolButton *candidate : spin->findChildren<QToolButton *>())
            if (candidate->arrowType() == arrow)
                button = candidate;
        if (!button)
            return QStringLiteral("the spin control has no arrow button");
        for (int click = 0; click < count; ++click)
            QTest::mouseClick(button, Qt::LeftButton);
        // The focus is expected on the spin control itself, not on the arrow button inside it that
        // was clicked.
        expectFocusElsewhere(spin);
    } else {
        QTest::mouseClick(field, Qt::LeftButton);
        expectFocusElsewhere(field);
        for (int key = 0; key < count; ++key)
            QTest::keyClick(field, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // The count is not limited to the steps still possible: at either end of the range the window
    // and the model both get the surplus steps and have to treat them alike.
    for (int stepped = 0; stepped < count; ++stepped)
        model->stepDimension(which, rows, direction);
    return {};
}

// A button disabled while it holds the focus passes it on to the next
// control in the tab order; the model follows it there.
void TestRandomUse::followFocusPassedOn()
{
    // Nothing to follow while a grid has the focus, while the focused control is unknown, or while
    // it is still enabled. In those cases a moved focus is left for checkFocus to report.
    if (model->focus != Focus::Elsewhere || !focusedControl || focusedControl->isEnabled())
        return;
    // The new place is read from the window, since the model knows nothing of the tab order. The
    // model's focus is set directly here, not through focusMovesTo as for a click.
    QWidget *focus = QApplication::focusWidget();
    if (contains(grid(Operand::A), focus))
        model->focus = Focus::GridA;
    else if (contains(grid(Operand::B), focus))
        model->focus = Focus::GridB;
    // May become nullptr when nothing has the focus; checkFocus then only requires that neither
    // grid has it.
    focusedControl = focus;
}

// For a control outside both grids that has just taken the focus. It sets the model's focus and
// the expected widget together, because checkFocus relies on both.
void TestRandomUse::expectFocusElsewhere(QWidget *widget)
{
    model->focusMovesTo(Focus::Elsewhere);
    focusedControl = widget;
}

QString TestRandomUse::clickCommand(bool wantEnabled, std::optional<Operand> toolsOf)
{
    // Worked out from the model's matrices and not read from the buttons, so a button that is
    // wrongly enabled or disabled cannot steer the choice.
    const Availability available = commandAvailability(model->A, model->B, model->C);
    // A disabled button is picked evenly, an enabled one by its weight.
    std::vector<const Command *> candidates;
    // An enabled command is entered as many times as its weight, which makes an even draw from the
    // list a weighted one; a weight of 0 enters nothing. With toolsOf only that panel's tool
    // buttons that have a run function are entered.
    for (const Command &command : commands)
        if (command.enabled(available) == wantEnabled
            && (!toolsOf
                || (!command.takesFocus && command.run
                    && QLatin1String(command.name).startsWith("btnMat" + operandName(*toolsOf)))))
            candidates.insert(candidates.end(), wantEnabled ? command.weight : 1, &command);
    if (candidates.empty())
        return {}; // every button is enabled: nothing to try
    const Command &command = *candidates[std::size_t(below(int(candidates.size())))];
    log(QStringLiteral("click %1%2").arg(command.name, wantEnabled ? "" : " (disabled)"));

    auto *button = control<QAbstractButton>(command.name);
    QTest::mouseClick(button, Qt::LeftButton);
    if (!wantEnabled)
        return {}; // nothing may change: the checks compare against the untouched model
    // Comes before the command runs, as in the window, where the mouse press moves the focus and
    // the release runs the command. A tool button takes no focus, so the model's focus stays, in a
    // grid too.
    if (command.takesFocus)
        expectFocusElsewhere(button);
    command.run(*model);
    freshResult = command.freshResult;
    return {};
}

QString TestRandomUse::saveThenOpen(std::optional<Operand> fromOperand)
{
    const Operand from = fromOperand ? *fromOperand : anyOperand();
    // Three times in four the file goes into the other operand, otherwise back into the one it
    // came from.
    const Operand into = chance(75) ? (from == Operand::A ? Operand::B : Operand::A) : from;
    const QString path = folder.filePath(QStringLiteral("saved%1.mtx").arg(saveCount++ % 3));
    log(QStringLiteral("save %1 to %2, then open it into %3").arg(operandName(from), path, operandName(into)));

    // The names repeat after three saves, so an old file may lie there. Without it, the check that
    // the file exists proves that this Save wrote it.
    QFile::remove(path);
    files.nextSave = path;
    QTest::mouseClick(control<QToolButton>("btnMat" + operandName(from) + "Save"), Qt::LeftButton);
    model->save(from);
    // A copy, because opening may replace this very operand. It is taken after the model's save,
    // which can take cells still being typed into the matrix.
    const TMatrix saved = model->operand(from);
    if (!QFile::exists(path))
        return QStringLiteral("Save wrote no file");

    files.nextOpen = path;
    QTest::mouseClick(control<QToolButton>("btnMat" + operandName(into) + "Open"), Qt::LeftButton);
    model->open(into, QFile::encodeName(path).toStdString());

    // Compared by value: a -0 is written as 0.
    const TMatrix &opened = window->workspace().matrix(panelOf(into));
    bool same = opened.Rows == saved.Rows && opened.Cols == saved.Cols;
    // Stops at the first difference and reads no cell when the sizes differ. Only cells within the
    // size are compared.
    for (int r = 1; same && r <= saved.Rows; ++r)
        for (int c = 1; same && c <= saved.Cols; ++c)
            same = opened.Data(r, c) == saved.Data(r, c);
    if (!same)
        return QStringLiteral("the matrix opened is not the one saved");
    return {};
}

// Four cases with equal chances: a file that holds no matrix, a missing file, a cancelled Open and
// a cancelled Save. Whether the window gives the right messages is left to checkMessages.
QString TestRandomUse::openWithoutSuccess()
{
    const Operand which = anyOperand();
    const QString garbage = folder.filePath(QStringLiteral("garbage.mtx"));
    QFile file(garbage);
    if (!file.open(QIODevice::WriteOnly) || file.write("2 2\r\n1 x\r\n") < 0)
        return QStringLiteral("cannot write the garbage file");
    // Closed before the window reads it, so that the buffered text is on disk.
    file.close();

    std::optional<QString> choice;
    switch (below(4)) {
    case 0: choice = garbage; break;
    // No step writes a file of this name, so it is missing for the whole run.
    case 1: choice = folder.filePath(QStringLiteral("missing.mtx")); break;
    case 2: break; // the open dialog is cancelled
    default: {
        // A cancelled save still takes the typed cells into the matrix.
        log("cancel the save dialog of " + operandName(which));
        files.nextSave.reset();
        QTest::mouseClick(control<QToolButton>("btnMat" + operandName(which) + "Save"), Qt::LeftButton);
        model->save(which);
        return {};
    }
    }
    log(QStringLiteral("open %1 into %2")
            .arg(choice ? *choice : QStringLiteral("nothing (cancelled)"), operandName(which)));
    files.nextOpen = choice;
    QTest::mouseClick(control<QToolButton>("btnMat" + operandName(which) + "Open"), Qt::LeftButton);
    model->open(which, choice ? std::optional(QFile::encodeName(*choice).toStdString()) : std::nullopt);
    return {};
}

// A block as a spreadsheet copies it, tab-separated with LF or CR LF, put
// on the clipboard and pasted at a clicked cell: mostly numbers, now and
// then a text that is none, sometimes reaching past row or column 10.
QString TestRandomUse::pasteBlock()
{
    const Operand which = anyOperand();
    const TMatrix &m = model->operand(which);
    // Row and column, counted from 1. From (9, 9) a block of 4 x 4 would reach row and column 12.
    const Cell at{1 + below(m.Rows), 1 + below(m.Cols)};
    std::vector<std::vector<QString>> block(std::size_t(1 + below(4)));
    const int width = 1 + below(4);
    for (auto &row : block) {
        const int cells = chance(80) ? width : 1 + below(4); // now and then ragged
        for (int c = 0; c < cells; ++c) {
            QString text = cellText();
            // A text the model cannot read as a number is drawn again, but kept one time in
            // twenty. The chance is drawn only for such a text, so a number costs no extra draw.
            while (!model->committedValue(text) && !chance(5))
                text = cellText();
            row.push_back(text);
        }
    }
    // A tab after every cell, as some programs write it: the last cell of a
    // line may be empty and still count.
    const QString lineBreak = chance(50) ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QStringList lines;
    // The cells "1" and "2" become "1", tab, "2", tab. The model gets just the two cells further
    // down, so the window must not count a third after the last tab.
    for (const auto &row : block)
        lines << QStringList(row.begin(), row.end()).join('\t') + '\t';
    const QString text = lines.join(lineBreak) + (chance(70) ? lineBreak : QString());

    MatrixGrid *g = grid(which);
    const QModelIndex index = g->model()->index(at.first - 1, at.second - 1);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    model->focusMovesTo(gridFocus(which));
    QGuiApplication::clipboard()->setText(text);
    // If the click opened a cell editor, the editor has the focus and would take Ctrl+V as text
    // for itself; the grid gets the key only when it has the focus.
    const bool byKey = QApplication::focusWidget() == g;
    log(QStringLiteral("paste \"%1\" into %2(%3, %4) %5")
            .arg(QString(text).replace('\t', "\\t").replace('\r', "\\r").replace('\n', "\\n"), operandName(which))
            .arg(at.first)
            .arg(at.second)
            .arg(byKey ? "with Ctrl+V" : "from the grid's menu"));
    if (byKey) {
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    } else {
        // The click left a cell editor open: the menu's Paste, which the
        // editor does not take.
        auto *menu = g->findChild<QMenu *>(g->objectName() + "Menu");
        if (!menu)
            return QStringLiteral("the grid has no menu");
        // Paste is taken by its place as the second action, so putting an entry before it in the
        // menu breaks this step.
        menu->actions().at(1)->trigger();
    }
    // The model receives the cells themselves and not the clipboard text, so splitting the text
    // into lines and cells is left to the window and tested by the comparison.
    model->paste(which, at, block);
    return {};
}

// Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y from a control outside the grids, where
// the keys are the window's.
QString TestRandomUse::undoOrRedo()
{
    if (model->focus != Focus::Elsewhere) {
        auto *field = control<QLineEdit>("editMatADeterminant");
        log("click editMatADeterminant");
        QTest::mouseClick(field, Qt::LeftButton);
        expectFocusElsewhere(field);
    }
    // 0 and 1 undo, 2 and 3 redo, each redo with its own keys: undo comes up half the time.
    const int key = below(4);
    log(key < 2 ? "undo with Ctrl+Z" : key == 2 ? "redo with Ctrl+Shift+Z" : "redo with Ctrl+Y");
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("nothing has the focus");
    if (key < 2) {
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        // Told even when there is nothing left to undo, so the window and the model have to agree
        // on that case as well.
        model->undo();
    } else {
        QTest::keyClick(focus, key == 2 ? Qt::Key_Z : Qt::Key_Y,
                        key == 2 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        model->redo();
    }
    return {};
}

QString TestRandomUse::checkOperandPanel(Operand which) const
{
    const QString name = operandName(which);
    const TMatrix &m = model->operand(which);
    const MatrixGrid *g = grid(which);
    // The model keeps its notes on typed cells in arrays with A at 0 and B at 1.
    const std::size_t slot = which == Operand::A ? 0 : 1;

    if (g->rowCount() != m.Rows || g->columnCount() != m.Cols)
        return QStringLiteral("grid %1 has %2 x %3 cells for a %4 x %5 matrix")
            .arg(name)
            .arg(g->rowCount())
            .arg(g->columnCount())
            .arg(m.Rows)
            .arg(m.Cols);
    // Up to 5 x 5 a grid has no scroll bars; 6 x 1 already has them.
    if (g->hasScrollBars() != (m.Rows > 5 || m.Cols > 5))
        return "grid " + name + " has the wrong scroll bars";
    for (int c = 1; c <= m.Cols; ++c)
        if (!g->horizontalHeaderItem(c - 1) || g->horizontalHeaderItem(c - 1)->text() != QString::number(c))
            return QStringLiteral("grid %1: column header %2 is wrong").arg(name).arg(c);
    for (int r = 1; r <= m.Rows; ++r)
        if (!g->verticalHeaderItem(r - 1) || g->verticalHeaderItem(r - 1)->text() != QString::number(r))
            return QStringLiteral("grid %1: row header %2 is wrong").arg(name).arg(r);

    for (int r = 1; r <= m.Rows; ++r) {
        for (int c = 1; c <= m.Cols; ++c) {
            if (model->uncommitted[slot].count({r, c}))
                continue; // the user's typing, perhaps still in its editor
            // A cell that still shows the user's own text must show exactly that; any other shows
            // the matrix value formatted with the model's separator.
            const auto typed = model->typedShown[slot].find({r, c});
            const QString expected = typed != model->typedShown[slot].end()
                ? typed->second
                : qtText(formatGeneral(m.Data(r, c), model->separator().toStdString()));
            const QTableWidgetItem *cell = g->item(r - 1, c - 1);
            const QString text = cell ? cell->text() : QString();
            if (text != expected)
                return QStringLiteral("grid %1 cell (%2, %3) shows \"%4\", expected \"%5\"")
                    .arg(name)
                    .arg(r)
                    .arg(c)
                    .arg(text, expected);
        }
    }

    const QString rowsName = "editMat" + name + "rows";
    const QString colsName = "editMat" + name + "cols";
    if (control<QLineEdit>(rowsName)->text() != QString::number(m.Rows)
        || control<QLineEdit>(colsName)->text() != QString::number(m.Cols))
        return "the dimension fields of " + name + " do not show its size";
    const auto *rowsSpin = control<UpDown>(which == Operand::A ? "udMatArows" : "udMatBrows");
    const auto *colsSpin = control<UpDown>(which == Operand::A ? "udMatACols" : "udMatBcols");
    if (rowsSpin->value() != m.Rows || colsSpin->value() != m.Cols)
        return "the spin controls of " + name + " do not hold its size";
    return {};
}

QString TestRandomUse::checkResultPanel() const
{
    const TMatrix &m = model->C;
    const MatrixGrid *g = control<MatrixGrid>("grdMatC");
    auto *rows = control<QLineEdit>("editMatCrows");
    auto *cols = control<QLineEdit>("editMatCcols");
    // An empty result is shown as one disabled cell without headers, so the grid's 1 x 1 does not
    // match the matrix's 0 x 0 and the checks below cannot apply.
    if (m.Rows == 0 && m.Cols == 0) {
        if (g->isEnabled() || g->rowCount() != 1 || g->columnCount() != 1 || !g->horizontalHeader()->isHidden()
            || !g->verticalHeader()->isHidden() || g->hasScrollBars())
            return QStringLiteral("the empty result is not a single disabled cell");
        if (rows->text() != "0" || cols->text() != "0" || rows->isEnabled() || cols->isEnabled())
            return QStringLiteral("the empty result's fields are not disabled zeros");
        return {};
    }
    if (!g->isEnabled() || g->rowCount() != m.Rows || g->columnCount() != m.Cols)
        return QStringLiteral("the result grid does not show a %1 x %2 matrix").arg(m.Rows).arg(m.Cols);
    if (g->hasScrollBars() != (m.Rows > 5 || m.Cols > 5))
        return QStringLiteral("the result grid has the wrong scroll bars");
    if (rows->text() != QString::number(m.Rows) || cols->text() != QString::number(m.Cols) || !rows->isEnabled()
        || !cols->isEnabled())
        return QStringLiteral("the result's dimension fields do not show its size");
    for (int c = 1; c <= m.Cols; ++c)
        if (!g->horizontalHeaderItem(c - 1) || g->horizontalHeaderItem(c - 1)->text() != QString::number(c))
            return QStringLiteral("result column header %1 is wrong").arg(c);
    for (int r = 1; r <= m.Rows; ++r) {
        if (!g->verticalHeaderItem(r - 1) || g->verticalHeaderItem(r - 1)->text() != QString::number(r))
            return QStringLiteral("result row header %1 is wrong").arg(r);
        // Nothing typed is looked up here as it is for the operands: each cell must show the
        // formatted value of the matrix, and a cell without an item fails.
        for (int c = 1; c <= m.Cols; ++c) {
            const QString expected = qtText(formatGeneral(m.Data(r, c), model->separator().toStdString()));
            const QTableWidgetItem *cell = g->item(r - 1, c - 1);
            if (!cell || cell->text() != expected)
                return QStringLiteral("result cell (%1, %2) shows \"%3\", expected \"%4\"")
                    .arg(r)
                    .arg(c)
                    .arg(cell ? cell->text() : QString(), expected);
        }
    }
    return {};
}

QString TestRandomUse::checkAvailability() const
{
    const Availability available = commandAvailability(model->A, model->B, model->C);
    for (const Command &command : commands) {
        const bool enabled = control<QAbstractButton>(command.name)->isEnabled();
        if (enabled != command.enabled(available))
            return QStringLiteral("%1 is %2").arg(command.name, enabled ? "enabled" : "disabled");
    }
    return {};
}

QString TestRandomUse::checkFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    const bool inA = contains(grid(Operand::A), focus);
    const bool inB = contains(grid(Operand::B), focus);
    switch (model->focus) {
    case Focus::GridA: return inA ? QString() : QStringLiteral("the focus left grid A");
    case Focus::GridB: return inB ? QString() : QStringLiteral("the focus left grid B");
    case Focus::Elsewhere: break;
    }
    if (inA || inB)
        return QStringLiteral("the focus is in a grid");
    // Skipped while the expected control is unknown, as it is at the start.
    if (focusedControl && focus != focusedControl)
        return QStringLiteral("the focus is on %1, expected %2")
            .arg(focus ? focus->objectName() : QStringLiteral("nothing"), focusedControl->objectName());
    return {};
}

QString TestRandomUse::checkMessages() const
{
    std::vector<ExpectedMessage> received;
    for (const ShownMessage &message : shown) {
        if (message.caption != QApplication::applicationName())
            return "a message has the caption " + message.caption;
        received.push_back({message.kind, message.text});
    }
    // Kind, text and order all count. The report lists only the texts, so two lists that read
    // alike point to a difference in kind.
    if (received == model->messages)
        return {};
    QStringList texts;
    for (const ExpectedMessage &message : received)
        texts << message.text;
    QStringList expected;
    for (const ExpectedMessage &message : model->messages)
        expected << message.text;
    return QStringLiteral("messages shown [%1], expected [%2]").arg(texts.join("; "), expected.join("; "));
}

QString TestRandomUse::checkWindow() const
{
    const Workspace &work = window->workspace();
    for (Panel panel : {Panel::A, Panel::B, Panel::C}) {
        const TMatrix &actual = work.matrix(panel);
        const QString name = panel == Panel::A ? "A" : panel == Panel::B ? "B" : "C";
        // The size is checked first because the comparisons after it walk the matrix by its rows
        // and columns. The matrices come before the panels, so a wrong value is told apart from a
        // wrong display.
        if (actual.Rows < 0 || actual.Rows > MaxDim || actual.Cols < 0 || actual.Cols > MaxDim)
            return QStringLiteral("%1 is %2 x %3").arg(name).arg(actual.Rows).arg(actual.Cols);
        if (!(actual == model->matrix(panel)))
            return "matrix " + name + " is not what the library gives for the same actions";
        // An empty freshResult equals no panel. For a fresh 2 x 2 matrix, (1, 3) and (3, 1) and
        // everything beyond them up to MaxDim have to be 0.
        if (freshResult == panel)
            for (int r = 1; r <= MaxDim; ++r)
                for (int c = 1; c <= MaxDim; ++c)
                    if ((r > actual.Rows || c > actual.Cols) && actual.Data(r, c) != 0.0f)
                        return QStringLiteral("fresh %1 keeps a value outside its size at (%2, %3)")
                            .arg(name)
                            .arg(r)
                            .arg(c);
    }
    // The list is built before the loop begins, so all six checks run even when the first finds
    // something; the loop then reports the first failure in this order.
    for (const QString &failure : {checkOperandPanel(Operand::A), checkOperandPanel(Operand::B), checkResultPanel(),
                                   checkAvailability(), checkFocus(), checkMessages()})
        if (!failure.isEmpty())
            return failure;
    // In the order of the model's determinant texts: A, B, result.
    const char *const determinantFields[] = {"editMatADeterminant", "editMatBDeterminant", "editMatCDeterminant"};
    for (std::size_t panel = 0; panel < 3; ++panel)
        if (control<QLineEdit>(determinantFields[panel])->text() != qtText(model->determinantTexts[panel]))
            return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                .arg(determinantFields[panel], control<QLineEdit>(determinantFields[panel])->text(),
                     qtText(model->determinantTexts[panel]));
    return {};
}

QString TestRandomUse::failureReport(int step, const QString &what) const
{
    QStringList lines;
    lines << QStringLiteral("step %1 (seed %2, ORVALEN_RANDOM_SEED=%2 to repeat): %3").arg(step).arg(seed).arg(what);
    lines << QStringLiteral("last steps:");
    // With 120 logged lines the report starts at index 70 and shows the last 50; with 50 or fewer
    // it shows them all.
    const std::size_t first = steps.size() > StepsShownOnFailure ? steps.size() - StepsShownOnFailure : 0;
    for (std::size_t i = first; i < steps.size(); ++i)
        lines << "  " + steps[i];
    return lines.join('\n');
}

void TestRandomUse::randomUseKeepsWindowAndMatricesInStep()
{
    // A value that is not a number counts as 0, and then only the check at the start is made.
    const int stepCount = qEnvironmentVariableIsSet("ORVALEN_RANDOM_STEPS")
        ? qEnvironmentVariableIntValue("ORVALEN_RANDOM_STEPS")
        : DefaultSteps;

    window = std::make_unique<TfrmMain>();
    window->setFileChooser(&files);
    QVERIFY(showActive(window.get()));

    // The model formats with the system's decimal separator, so what it expects matches the cell
    // texts in any locale.
    model = std::make_unique<WindowModel>(QLocale::system().decimalPoint());
    qInfo("seed %u, %d steps, decimal separator \"%s\"", seed, stepCount, qPrintable(model->separator()));
    QWidget *startFocus = QApplication::focusWidget();
    // The model takes over the focus the window starts with. focusedControl stays null, so the
    // exact control is not compared until a step sets one.
    model->focus = contains(grid(Operand::A), startFocus) ? Focus::GridA
        : contains(grid(Operand::B), startFocus)          ? Focus::GridB
                                                          : Focus::Elsewhere;
    if (const QString failure = checkWindow(); !failure.isEmpty())
        QFAIL(qPrintable(failureReport(0, "at start: " + failure)));

    for (currentStep = 1; currentStep <= stepCount; ++currentStep) {
        // Both message lists are emptied together, so that each step is compared by its own
        // messages.
        shown.clear();
        model->messages.clear();
        freshResult.reset();
        // One draw shares out the steps in percent: 33 typing, 5 leaving a grid, 14 dimensions, 31
        // enabled and 3 disabled commands, 5 pastes, 6 undo or redo, 2 save and open, 1 failed or
        // cancelled file.
        const int kind = below(100);
        QString failure = kind < 33 ? typeIntoCell()
            : kind < 38             ? leaveGrid()
            : kind < 52             ? stepDimension()
            : kind < 83             ? clickCommand(true)
            : kind < 86             ? clickCommand(false)
            : kind < 91             ? pasteBlock()
            : kind < 97             ? undoOrRedo()
            : kind < 99             ? saveThenOpen()
                                    : openWithoutSuccess();
        // What the event loop does between two user actions: the grids lay
        // out their new sizes and closed cell editors are deleted.
        QCoreApplication::processEvents();
        // processEvents does not carry out deferred deletions here, so they are sent explicitly;
        // closed editors would otherwise pile up inside the grids.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Has to come after the events and before the checks: checkFocus would otherwise still
        // expect the focus on a control that has been disabled.
        followFocusPassedOn();
        // Left out when the step itself failed, because the model may then be ahead of the window
        // and the checks would hide the first cause.
        if (failure.isEmpty())
            failure = checkWindow();
        if (!failure.isEmpty())
            QFAIL(qPrintable(failureReport(currentStep, failure)));
    }
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
