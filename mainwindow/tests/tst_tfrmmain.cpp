// The calculator window driven through its real widgets: typing into the
// grids, clicking the buttons, stepping the dimensions, and the dialogs.

#include "errorreport.h"
#include "matrixbits.h"
#include "matrixfile.h"
#include "matrixgrid.h"
#include "numbertext.h"
#include "scriptedfiles.h"
#include "tfrmabout.h"
#include "tfrmmain.h"
#include "updown.h"
#include "windowfixture.h"
#include "windowmenu.h"
#include "windowtesting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <memory>
#include <vector>

using namespace orvalen;

namespace {

// Expected texts are built with this separator instead of a fixed dot, so the same checks hold in
// a run whose system locale uses a comma.
QString separator()
{
    return QLocale::system().decimalPoint();
}

// The file is opened without text translation, so the CR LF line ends the tests expect are
// compared byte for byte. A file that cannot be opened gives an empty array, which fails against
// the non-empty contents the callers compare with.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tries the four widget kinds in turn and returns what the user reads on the first that matches.
// Anything else gives a null string, which compares equal to the empty text in the table rows for
// the grids and spins.
QString shownText(const QWidget *widget)
{
    if (auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return {};
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so every
// case starts with a newly opened window and none depends on what another left behind. Input
// mostly goes in as mouse and key events on the real controls, and results are read both from the
// widgets and from the window's workspace, since the two can differ while a cell is being edited.
// The fixture's window, messages and files serve all the tests.
class TestTfrmMain : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithZeroOperandsAndAnEmptyResult();
    // A slot with the _data suffix is run by Qt Test before the slot of the same name and fills
    // the table that the other then reads row by row with QFETCH. Renaming one without the other
    // breaks the pair.
    void controlsSitWhereTheyBelong_data();
    void controlsSitWhereTheyBelong();
    void controlsStayInsideTheWindowAndApart();
    void everyNamedControlIsOneOfTheWindowsControls();
    void tabOrderRunsThroughThePanels();
    void windowIsFixedAndShowsHints();
    void typedCellsReachTheProduct();
    void invalidCellBecomesZeroWhenTheFocusLeaves_data();
    void invalidCellBecomesZeroWhenTheFocusLeaves();
    void shrinkingAndGrowingBringsValuesBack();
    void scrollBarsAppearBeyondFive_data();
    void scrollBarsAppearBeyondFive();
    void singularInverseOnlyShowsItsMessage();
    void overflowIsReportedAndTheResultKept();
    void saveAndOpenThroughTheChooser();
    void emptyMatrixFromFileIsShownAndCanGrow();
    void realDialogsRememberTheirFile();
    void realDialogsTakeATypedName();
    void separatorFollowsTheLocale();
    void windowMenuOpensTheAboutBox();
    void windowBuildsItsOwnAboutBoxWhenFirstAsked();

private:
    // Both helpers count rows and columns from 1, as TMatrix::Data does, not from 0 as the table
    // widget does.
    static QString cell(const MatrixGrid *grid, int row, int col);
    static void typeIntoCell(MatrixGrid *grid, int row, int col, const QString &text);
    // Puts a matrix straight into the workspace, bypassing the grid's editor. The tests then read
    // the grid at once, so they rely on the window showing an assigned matrix without further
    // prompting.
    void setOperand(Panel panel, const TMatrix &m) { window->workspace().assign(panel, m); }
};

void TestTfrmMain::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
}

void TestTfrmMain::init()
{
    QVERIFY(openWindow());
}

void TestTfrmMain::cleanup()
{
    closeWindow();
}

QString TestTfrmMain::cell(const MatrixGrid *grid, int row, int col)
{
    // Shifts to the widget's counting from 0: cell(a, 3, 1) reads item(2, 0). A position without
    // an item yields the same empty text as an item without text, so a caller that cares must
    // check the row and column counts too.
    const QTableWidgetItem *item = grid->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

// Opens the cell's editor with the mouse and types, but presses no Enter: the editor stays open
// and the text is uncommitted until something else takes the focus. Several tests depend on that,
// clicking a button next to see whether the pending text gets through.
void TestTfrmMain::typeIntoCell(MatrixGrid *grid, int row, int col, const QString &text)
{
    const QPoint centre = grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    // The editor is found as whatever has the focus after the double click. The ancestor check
    // makes sure it belongs to this grid, so keys never go into one of the window's other fields.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // In a helper this macro leaves only the helper. The failure is recorded, but the calling test
    // runs on to its next line.
    QVERIFY2(editor && grid->isAncestorOf(editor), "the cell editor did not open");
    // With everything selected, the first key replaces the old content; otherwise the typed text
    // would be added to the number already there.
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

void TestTfrmMain::startsWithZeroOperandsAndAnEmptyResult()
{
    for (Control name : {Control::grdMatA, Control::grdMatB}) {
        const MatrixGrid *g = grid(name);
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->columnCount(), 3);
        // One index serves rows and columns alike, which works because the starting operands are
        // square.
        for (int index = 1; index <= 3; ++index) {
            QCOMPARE(g->horizontalHeaderItem(index - 1)->text(), QString::number(index));
            QCOMPARE(g->verticalHeaderItem(index - 1)->text(), QString::number(index));
            for (int other = 1; other <= 3; ++other)
                QCOMPARE(cell(g, index, other), QStringLiteral("0"));
        }
        QVERIFY(!g->hasScrollBars());
    }
    // The grid's zeros must also be the workspace's, so the first operation works on a real 3 x 3
    // matrix even if nothing was typed.
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(3, 3));

    // Before any operation the result grid still has one row and one column, with an empty cell
    // and no visible header, while the size fields say 0. Row count 1 here therefore does not mean
    // a 1 x 1 result.
    const MatrixGrid *result = grid(Control::grdMatC);
    QVERIFY(!result->isEnabled());
    QCOMPARE(result->rowCount(), 1);
    QCOMPARE(result->columnCount(), 1);
    QVERIFY(result->horizontalHeader()->isHidden());
    QCOMPARE(cell(result, 1, 1), QString());
    for (Control name : {Control::editMatCrows, Control::editMatCcols}) {
        QCOMPARE(control<QLineEdit>(name)->text(), QStringLiteral("0"));
        QVERIFY(!control<QLineEdit>(name)->isEnabled());
    }

    // Two 3 x 3 operands satisfy every size rule: equal sizes for the sums, matching inner size
    // for the product, square for inverse, determinant and identity. The inverse buttons are
    // enabled although the zero matrix has no inverse; that is found out only on the click.
    for (Control name :
         {Control::btnAddAB, Control::btnSubAB, Control::btnMulAB, Control::btnMatAInverse, Control::btnMatBInverse,
          Control::btnMatADeterminant, Control::btnMatBDeterminant, Control::btnMatCDeterminant,
          Control::btnMatATranspose, Control::btnMatBIdentity, Control::btnSwapAB})
        QVERIFY2(control<QAbstractButton>(name)->isEnabled(), objectNameOf(name));
    // There is no result to copy yet; a later test sees the button for A enabled once a product
    // has been computed.
    for (Control name : {Control::btnCopyResultToA, Control::btnCopyResultToB})
        QVERIFY2(!control<QAbstractButton>(name)->isEnabled(), objectNameOf(name));
}

void TestTfrmMain::controlsSitWhereTheyBelong_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QSize>("picture");

    // One expected control. The geometry is in the coordinates of the parent named beside it,
    // given as left, top, width and height.
    struct Row {
        Control name;
        const char *parent;
        QRect geometry;
        const char *text, *hint;
        QSize picture;
    };
    // A default QSize is -1 by -1 and so invalid. The test reads that as "must have no icon",
    // which a 0 by 0 size would not express, being valid.
    const QSize none;
    const QSize small(16, 16);
    const QSize wide(32, 16);
    const std::vector<Row> rows = {
        {Control::grpMatrixA, "frmMain", {0, 0, 241, 201}, " Matrix A ", "", none},
        {Control::grpMatrixB, "frmMain", {280, 0, 241, 201}, " Matrix B ", "", none},
        {Control::grpMatrixC, "frmMain", {0, 232, 521, 201}, " Result matrix ", "", none},
        {Control::btnSwapAB, "frmMain", {248, 104, 25, 25}, "", "Обменять A и B", small},
        {Control::btnCopyAtoB, "frmMain", {248, 40, 25, 25}, "", "Копировать A в B", small},
        {Control::btnCopyBtoA, "frmMain", {248, 72, 25, 25}, "", "Копировать B в A", small},
        {Control::btnCopyResultToA, "frmMain", {112, 208, 25, 25}, "", "Копировать результат в A", small},
        {Control::btnCopyResultToB, "frmMain", {392, 208, 25, 25}, "", "Копировать результат в B", small},
        {Control::lblMatArows, "grpMatrixA", {48, 16, 41, 21}, "Rows: ", "", none},
        {Control::editMatArows, "grpMatrixA", {88, 16, 33, 21}, "3", "", none},
        {Control::udMatArows, "grpMatrixA", {121, 16, 15, 21}, "", "", none},
        {Control::lblMatAcols, "grpMatrixA", {144, 16, 41, 21}, "Cols: ", "", none},
        {Control::editMatAcols, "grpMatrixA", {184, 16, 33, 21}, "3", "", none},
        {Control::udMatACols, "grpMatrixA", {217, 16, 15, 21}, "", "", none},
        {Control::btnMatAOpen, "grpMatrixA", {5, 40, 23, 22}, "", "", small},
        {Control::btnMatASave, "grpMatrixA", {5, 62, 23, 22}, "", "", small},
        {Control::btnMatAZero, "grpMatrixA", {5, 86, 23, 22}, "", "Нулевая", small},
        {Control::btnMatAIdentity, "grpMatrixA", {5, 108, 23, 22}, "", "Единичная", small},
        {Control::btnMatATranspose, "grpMatrixA", {5, 130, 23, 22}, "", "Транспонировать", small},
        {Control::grdMatA, "grpMatrixA", {32, 40, 201, 129}, "", "", none},
        {Control::btnMatADeterminant, "grpMatrixA", {102, 172, 43, 21}, "det A=", "", none},
        {Control::editMatADeterminant, "grpMatrixA", {144, 172, 89, 21}, "", "", none},
        {Control::lblMatBrows, "grpMatrixB", {48, 16, 41, 21}, "Rows: ", "", none},
        {Control::editMatBrows, "grpMatrixB", {88, 16, 33, 21}, "3", "", none},
        {Control::udMatBrows, "grpMatrixB", {121, 16, 15, 21}, "", "", none},
        {Control::lblMatBcols, "grpMatrixB", {144, 16, 41, 21}, "Cols: ", "", none},
        {Control::editMatBcols, "grpMatrixB", {184, 16, 33, 21}, "3", "", none},
        {Control::udMatBcols, "grpMatrixB", {217, 16, 15, 21}, "", "", none},
        {Control::btnMatBOpen, "grpMatrixB", {5, 40, 23, 22}, "", "", small},
        {Control::btnMatBSave, "grpMatrixB", {5, 62, 23, 22}, "", "", small},
        {Control::btnMatBZero, "grpMatrixB", {5, 86, 23, 22}, "", "Нулевая", small},
        {Control::btnMatBIdentity, "grpMatrixB", {5, 108, 23, 22}, "", "Единичная", small},
        {Control::btnMatBTranspose, "grpMatrixB", {5, 130, 23, 22}, "", "Транспонировать", small},
        {Control::grdMatB, "grpMatrixB", {32, 40, 201, 129}, "", "", none},
        {Control::btnMatBDeterminant, "grpMatrixB", {102, 172, 43, 21}, "det B=", "", none},
        {Control::editMatBDeterminant, "grpMatrixB", {144, 172, 89, 21}, "", "", none},
        {Control::lblMatCrows, "grpMatrixC", {96, 16, 41, 21}, "Rows: ", "", none},
        {Control::editMatCrows, "grpMatrixC", {136, 16, 49, 21}, "0", "", none},
        {Control::lblMatCcols, "grpMatrixC", {192, 16, 41, 21}, "Cols: ", "", none},
        {Control::editMatCcols, "grpMatrixC", {232, 16, 49, 21}, "0", "", none},
        {Control::grdMatC, "grpMatrixC", {80, 40, 201, 129}, "", "", none},
        {Control::btnMatCDeterminant, "grpMatrixC", {150, 172, 43, 21}, "det C=", "", none},
        {Control::editMatCDeterminant, "grpMatrixC", {192, 172, 89, 21}, "", "", none},
        {Control::btnAddAB, "grpMatrixC", {8, 24, 41, 25}, "", "", wide},
        {Control::btnSubAB, "grpMatrixC", {8, 56, 41, 25}, "", "", wide},
        {Control::btnMulAB, "grpMatrixC", {8, 88, 41, 25}, "", "", wide},
        {Control::btnMatAInverse, "grpMatrixC", {8, 120, 41, 25}, "", "", small},
        {Control::btnMatBInverse, "grpMatrixC", {8, 152, 41, 25}, "", "", small},
    };
    // The object name doubles as the row's tag, and the test finds its widget by that tag alone.
    // The hints and captions go through fromUtf8 because some are Cyrillic.
    for (const Row &row : rows)
        QTest::newRow(objectNameOf(row.name))
            << QString::fromLatin1(row.parent) << row.geometry << QString::fromUtf8(row.text)
            << QString::fromUtf8(row.hint) << row.picture;
}

void TestTfrmMain::controlsSitWhereTheyBelong()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QSize, picture);

    // Looks the control up by the tag of the current row, so a renamed object fails here rather
    // than silently checking another widget.
    const QWidget *widget = control<QWidget>(QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(shownText(widget), text);
    QCOMPARE(widget->toolTip(), hint);
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        // Works in both directions: a button with a size in the table must have an icon, and one
        // without must have none.
        QCOMPARE(button->icon().isNull(), !picture.isValid());
        if (picture.isValid()) {
            QCOMPARE(button->iconSize(), picture);
            // An icon can be set and still have nothing to draw, for example when its picture
            // cannot be loaded, so the picture is actually rendered at the button's size.
            QVERIFY(!button->icon().pixmap(picture).isNull());
        }
    }
}

// Rules for every control of the window, those the table above leaves out
// included: each lies inside its panel, and each panel inside the window;
// no two controls of a panel cover each other, beyond the one column by
// which a caption reaches into the field it names, as the layout places
// them; push buttons take the focus when clicked, tool buttons never do,
// and the text fields are the program's to write.
void TestTfrmMain::controlsStayInsideTheWindowAndApart()
{
    // Collects the named direct children that would be seen if the parent were shown. Dialogs
    // owned by the window are its children too, but are windows of their own and have no place in
    // its layout.
    const auto controlsOf = [](const QWidget *parent) {
        QList<const QWidget *> controls;
        for (const QWidget *child : parent->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->objectName().isEmpty() && !child->isWindow() && child->isVisibleTo(parent))
                controls << child;
        return controls;
    };
    QList<const QWidget *> parents{window.get()};
    for (const QWidget *control : controlsOf(window.get()))
        if (qobject_cast<const QGroupBox *>(control))
            parents << control;
    // The window itself and its three panels. Were a panel left out of the list, its controls
    // would go unchecked without any failure below.
    QCOMPARE(parents.size(), 4);

    QStringList checked;
    for (const QWidget *parent : parents) {
        const QList<const QWidget *> controls = controlsOf(parent);
        // The panels' frames end on the window's last column and row, or one
        // beyond it, which the window cuts off.
        const QRect room = parent == window.get() ? parent->rect().adjusted(0, 0, 1, 1) : parent->rect();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QWidget *control = controls[i];
            const QString name = control->objectName();
            checked << name;
            // In numbers, grpMatrixB starts at x 280 and is 241 wide, so its last column is 520,
            // while a window 520 wide ends at column 519. The room widened by one just takes it
            // in.
            QVERIFY2(room.contains(control->geometry()), qPrintable(name));
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QRect shared = control->geometry() & controls[j]->geometry();
                // The label lblMatArows starts at 48 and is 41 wide, so it ends on column 88,
                // where editMatArows begins: a shared width of 1, which is allowed. A shared width
                // and height of 2 or more fails.
                QVERIFY2(shared.isEmpty() || shared.width() == 1 || shared.height() == 1,
                         qPrintable(name + QStringLiteral(" covers ") + controls[j]->objectName()));
            }
            if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
                // Tool buttons without focus leave it where it is, so clicking one does not by
                // itself take the focus from an open cell editor. Push buttons do take it.
                const bool toolButton = qobject_cast<const QToolButton *>(control) != nullptr;
                QVERIFY2(button->focusPolicy() == (toolButton ? Qt::NoFocus : Qt::StrongFocus), qPrintable(name));
            }
            if (const auto *field = qobject_cast<const QLineEdit *>(control))
                QVERIFY2(field->isReadOnly(), qPrintable(name));
        }
    }
    // Guards the filter above: if a control in the tab order had been skipped as hidden or
    // unnamed, the rules would have passed without looking at it.
    for (const QString &name : tabOrder())
        QVERIFY2(checked.contains(name), qPrintable(name));
}

// The enumeration and the window agree both ways: each control it names
// exists once, and the window has no named control outside it.
void TestTfrmMain::everyNamedControlIsOneOfTheWindowsControls()
{
    QStringList known;
    // The search goes through all levels below the window, so a count of 1 shows both that the
    // control exists and that no second one shares its name. A lookup by name is then unambiguous.
    for (const char *name : controlObjectNames) {
        known << QString::fromLatin1(name);
        QCOMPARE(window->findChildren<QWidget *>(known.constLast()).size(), 1);
    }
    // Only the direct children of the window and of its panels are held against the enumeration.
    // Qt names some inner widgets itself, such as the viewport of a scroll area, and those lie
    // deeper.
    QList<const QWidget *> holders{window.get()};
    for (const auto *group : window->findChildren<const QGroupBox *>(Qt::FindDirectChildrenOnly))
        holders << group;
    for (const QWidget *holder : holders)
        for (const QWidget *child : holder->findChildren<const QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->objectName().isEmpty())
                QVERIFY2(known.contains(child->objectName()), qPrintable(child->objectName()));
}

void TestTfrmMain::tabOrderRunsThroughThePanels()
{
    const QStringList &expected = tabOrder();

    QStringList chain;
    QWidget *start = grid(Control::grdMatA);
    QWidget *widget = start;
    // The focus chain is a ring through all the window's widgets, so the walk ends on coming back
    // to the start. The size limit ends it one name past the expected list if the chain is longer,
    // and the comparison then shows the difference.
    do {
        // Widgets that Tab does not stop at are in the ring too. The test is on one bit, as
        // StrongFocus contains TabFocus.
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != start && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
}

void TestTfrmMain::windowIsFixedAndShowsHints()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvalen 1.0beta"));
    QCOMPARE(window->size(), QSize(520, 432));
    // Equal minimum and maximum sizes are what keep the user from resizing the window; the missing
    // maximize button alone would not.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(window->font().pixelSize(), 11);

    // The real tooltip machinery, as a hover asks it.
    auto hintShownFor = [](QWidget *widget) {
        const QPoint centre = widget->rect().center();
        QHelpEvent hover(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &hover);
        // A control without a hint ignores the request and shows nothing.
        const QString shown = hover.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
        // Takes the tip away before the next question. The accepted event demanded above serves
        // the same end, as a tip still on screen from another control must not count as this one's
        // hint.
        QToolTip::hideText();
        return shown;
    };
    QCOMPARE(hintShownFor(control<QToolButton>(Control::btnMatAZero)), QStringLiteral("Нулевая"));
    QCOMPARE(hintShownFor(control<QPushButton>(Control::btnAddAB)), QString());
}

void TestTfrmMain::typedCellsReachTheProduct()
{
    // With the identity as A the product equals B, so each cell typed into B can be looked up at
    // the same place in the result.
    QTest::mouseClick(control<QToolButton>(Control::btnMatAIdentity), Qt::LeftButton);
    MatrixGrid *b = grid(Control::grdMatB);
    const QString tenth = "0" + separator() + "1";
    typeIntoCell(b, 1, 1, "2" + separator() + "5");
    typeIntoCell(b, 2, 3, tenth); // still in its editor when the button is clicked

    auto *multiply = control<QPushButton>(Control::btnMulAB);
    QTest::mouseClick(multiply, Qt::LeftButton);
    // The click has to move the focus to the button, as that is what closes the editor in B and
    // commits the last cell before the product is computed.
    QCOMPARE(QApplication::focusWidget(), multiply);

    const MatrixGrid *c = grid(Control::grdMatC);
    QVERIFY(c->isEnabled());
    QCOMPARE(c->rowCount(), 3);
    QCOMPARE(c->columnCount(), 3);
    QCOMPARE(c->horizontalHeaderItem(2)->text(), QStringLiteral("3"));
    QCOMPARE(cell(c, 1, 1), "2" + separator() + "5");
    // The single nearest to 0.1 is slightly larger, and 15 significant digits show it:
    // 0.100000001490116. The result thus shows the value computed with, not the text typed.
    QCOMPARE(cell(c, 2, 3), "0" + separator() + "100000001490116");
    QCOMPARE(cell(c, 3, 3), QStringLiteral("0"));
    QCOMPARE(cell(b, 2, 3), tenth); // the operand keeps the user's typing until its next refresh
    for (const char *name : {"editMatCrows", "editMatCcols"}) {
        QCOMPARE(control<QLineEdit>(name)->text(), QStringLiteral("3"));
        QVERIFY(control<QLineEdit>(name)->isEnabled());
    }
    QVERIFY(control<QPushButton>(Control::btnCopyResultToA)->isEnabled());
}

void TestTfrmMain::invalidCellBecomesZeroWhenTheFocusLeaves_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("value");

    QTest::newRow("letters") << "abc"
                             << "0" << 0.0f;
    // The largest single is about 3.4E38, so 1e39 is a well-formed number that still has no place
    // in the matrix and is treated like letters.
    QTest::newRow("too large for a single") << "1e39"
                                            << "0" << 0.0f;
    // This one exceeds a double as well, so it checks a reader that meets the overflow while
    // converting, before any comparison with the range of a single.
    QTest::newRow("beyond the extended range") << "1e4999"
                                               << "0" << 0.0f;
    QTest::newRow("empty") << ""
                           << "0" << 0.0f;
    // Blanks around a number are accepted and kept in the cell: committing reads the text but does
    // not rewrite it when it is valid.
    QTest::newRow("spaced number stays as typed") << " 12 "
                                                  << " 12 " << 12.0f;
    QTest::newRow("exponent stays as typed") << "-2e1"
                                             << "-2e1" << -20.0f;
}

void TestTfrmMain::invalidCellBecomesZeroWhenTheFocusLeaves()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(float, value);

    MatrixGrid *a = grid(Control::grdMatA);
    // A valid neighbour, committed by moving on to the next cell. It must survive, which shows
    // that only the invalid cell is replaced and not the whole grid reset.
    typeIntoCell(a, 2, 2, "7");
    typeIntoCell(a, 2, 3, typed);
    // Leaves the grid altogether, which is the moment the typed text is judged. The field is
    // read-only, so the click changes nothing but the focus.
    QTest::mouseClick(control<QLineEdit>(Control::editMatArows), Qt::LeftButton);

    QCOMPARE(cell(a, 2, 3), shown);
    QCOMPARE(cell(a, 2, 2), QStringLiteral("7"));
    QCOMPARE(window->workspace().matrix(Panel::A).Data(2, 3), value);
    QCOMPARE(window->workspace().matrix(Panel::A).Data(2, 2), 7.0f);
}

void TestTfrmMain::shrinkingAndGrowingBringsValuesBack()
{
    // Each value spells its own position, as 31 for row 3, column 1, so a value that returned to
    // the wrong cell would be noticed.
    TMatrix values = CreateMatrix(3, 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            values.Data(r, c) = static_cast<float>(10 * r + c);
    setOperand(Panel::A, values);
    MatrixGrid *a = grid(Control::grdMatA);
    typeIntoCell(a, 3, 3, "99"); // the spin takes the focus: committed before the resize

    auto *rowsSpin = control<UpDown>(Control::udMatArows);
    // The spin's two arrows are told apart only by their order among its children: 0 is up and 1
    // is down.
    auto *downArrow = rowsSpin->findChildren<QToolButton *>().at(1);
    QTest::mouseClick(downArrow, Qt::LeftButton);
    auto *colsField = control<QLineEdit>(Control::editMatAcols);
    colsField->setFocus();
    // The columns are stepped with the keyboard on the field and the rows with the mouse on the
    // arrow, so both ways of changing a size are covered.
    QTest::keyClick(colsField, Qt::Key_Down);
    QCOMPARE(control<QLineEdit>(Control::editMatArows)->text(), QStringLiteral("2"));
    QCOMPARE(colsField->text(), QStringLiteral("2"));
    QCOMPARE(a->rowCount(), 2);
    QCOMPARE(a->columnCount(), 2);
    // A is now 2 x 2 and B still 3 x 3, so the sum is not offered until A has grown back.
    QVERIFY(!control<QPushButton>(Control::btnAddAB)->isEnabled());

    // Growing back must restore what was cut: 31 went with the row, 13 with the column, and 99,
    // typed by hand, lay in both. Filling with zeros would pass the size checks but not these.
    QTest::keyClick(colsField, Qt::Key_Up);
    QTest::mouseClick(rowsSpin->findChildren<QToolButton *>().at(0), Qt::LeftButton);
    QCOMPARE(a->rowCount(), 3);
    QCOMPARE(cell(a, 3, 1), QStringLiteral("31"));
    QCOMPARE(cell(a, 1, 3), QStringLiteral("13"));
    QCOMPARE(cell(a, 3, 3), QStringLiteral("99"));
    QVERIFY(control<QPushButton>(Control::btnAddAB)->isEnabled());

    // Typing into a field does nothing; the spin stops at the ends of its range.
    QTest::keyClicks(colsField, "7");
    QCOMPARE(colsField->text(), QStringLiteral("3"));
    // From 3, twelve steps would lead to 15; the field and the matrix must both stay at 10.
    for (int step = 0; step < 12; ++step)
        QTest::keyClick(colsField, Qt::Key_Up);
    QCOMPARE(colsField->text(), QStringLiteral("10"));
    QCOMPARE(window->workspace().matrix(Panel::A).Cols, 10);
}

void TestTfrmMain::scrollBarsAppearBeyondFive_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("scrollBars");

    // One dimension above 5 is enough, whichever it is, while 5 itself still fits.
    QTest::newRow("6 x 3") << 6 << 3 << true;
    QTest::newRow("3 x 6") << 3 << 6 << true;
    QTest::newRow("5 x 5") << 5 << 5 << false;
    QTest::newRow("10 x 10") << 10 << 10 << true;
}

void TestTfrmMain::scrollBarsAppearBeyondFive()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, scrollBars);

    setOperand(Panel::A, CreateMatrix(rows, cols));
    QCOMPARE(grid(Control::grdMatA)->hasScrollBars(), scrollBars);
    QCOMPARE(grid(Control::grdMatA)->rowCount(), rows);

    // An identity of size cols keeps the product at rows x cols, for example 3 x 6 times 6 x 6
    // gives 3 x 6. The result grid can then be held to the same expectation as A's.
    setOperand(Panel::B, IdentityMatrix(cols));
    QTest::mouseClick(control<QPushButton>(Control::btnMulAB), Qt::LeftButton);
    QCOMPARE(grid(Control::grdMatC)->hasScrollBars(), scrollBars);
    QCOMPARE(grid(Control::grdMatC)->columnCount(), cols);
}

void TestTfrmMain::singularInverseOnlyShowsItsMessage()
{
    // A is still the zero matrix the window starts with, which is singular. With no earlier
    // result, the result panel must stay disabled.
    QTest::mouseClick(control<QPushButton>(Control::btnMatAInverse), Qt::LeftButton);
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].kind, MessageKind::Plain);
    QCOMPARE(messages[0].caption, QStringLiteral("Orvalen"));
    QCOMPARE(messages[0].text, QStringLiteral("Матрица A вырожденная, обратную вычислить невозможно"));
    QVERIFY(!grid(Control::grdMatC)->isEnabled());

    // Zero minus the identity gives a result with -1 on its diagonal. The second failed inverse
    // must leave it alone, both in the workspace and in the grid.
    setOperand(Panel::B, IdentityMatrix(3));
    QTest::mouseClick(control<QPushButton>(Control::btnSubAB), Qt::LeftButton);
    const TMatrix before = window->workspace().matrix(Panel::C);
    QTest::mouseClick(control<QPushButton>(Control::btnMatAInverse), Qt::LeftButton);
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(window->workspace().matrix(Panel::C), before);
    QCOMPARE(cell(grid(Control::grdMatC), 1, 1), QStringLiteral("-1"));
}

void TestTfrmMain::overflowIsReportedAndTheResultKept()
{
    // 3E38 is still a valid single, so both cells are accepted as typed. Only their product, 9E76,
    // is too large, so the failure arises in the calculation and not in reading the cells.
    typeIntoCell(grid(Control::grdMatA), 1, 1, "3E38");
    typeIntoCell(grid(Control::grdMatB), 1, 1, "3E38");
    QTest::mouseClick(control<QPushButton>(Control::btnMulAB), Qt::LeftButton);

    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].kind, MessageKind::Error);
    QCOMPARE(messages[0].caption, QStringLiteral("Orvalen"));
    QCOMPARE(messages[0].text, QStringLiteral("Floating point overflow."));
    // There was no result before, so the one kept is the empty 0 x 0 matrix.
    QCOMPARE(window->workspace().matrix(Panel::C), CreateMatrix(0, 0));
    QVERIFY(!grid(Control::grdMatC)->isEnabled());

    // The window goes on working after the report.
    QTest::mouseClick(control<QPushButton>(Control::btnMatADeterminant), Qt::LeftButton);
    // Only one element of A is not zero, so the determinant is 0 even with 3E38 in the corner, and
    // no second overflow occurs.
    QCOMPARE(control<QLineEdit>(Control::editMatADeterminant)->text(), QStringLiteral("0"));
}

void TestTfrmMain::saveAndOpenThroughTheChooser()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString saved = folder.filePath("a.mtx");

    // Save right after typing, the editor still open: what is shown is saved.
    typeIntoCell(grid(Control::grdMatA), 2, 3, "1e39");
    // Opening this editor ends the one in cell 2, 3. That leaves two kinds of unfinished input for
    // the save: an invalid text already in its cell and a valid one still being edited.
    typeIntoCell(grid(Control::grdMatA), 1, 1, "-4");
    files.nextSave = saved;
    QTest::mouseClick(control<QToolButton>(Control::btnMatASave), Qt::LeftButton);
    // The format in full: a line with rows and columns, then one line per row with a blank after
    // each number, the last included, and CR LF at every line end. The invalid 1e39 is written as
    // 0.
    QCOMPARE(fileContents(saved), QByteArray("3 3\r\n-4 0 0 \r\n0 0 0 \r\n0 0 0 \r\n"));
    QCOMPARE(cell(grid(Control::grdMatA), 2, 3), QStringLiteral("0"));

    // A 4 x 2 file replaces B's size and values.
    const QString fourByTwo = folder.filePath("b.mtx");
    TMatrix m = CreateMatrix(4, 2);
    // The only value that is not zero sits in the last corner, so a mix-up of rows and columns in
    // a 4 x 2 matrix shows at once.
    m.Data(4, 2) = 0.5f;
    SaveMatrix(m, QFile::encodeName(fourByTwo).toStdString());
    files.nextOpen = fourByTwo;
    QTest::mouseClick(control<QToolButton>(Control::btnMatBOpen), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(Control::editMatBrows)->text(), QStringLiteral("4"));
    QCOMPARE(control<QLineEdit>(Control::editMatBcols)->text(), QStringLiteral("2"));
    QCOMPARE(grid(Control::grdMatB)->rowCount(), 4);
    QCOMPARE(cell(grid(Control::grdMatB), 4, 2), "0" + separator() + "5");
    // B is now 4 x 2 against a 3 x 3 A: the sizes differ, A's 3 columns do not match B's 4 rows,
    // and B is not square. Each button goes by its own one of these rules.
    QVERIFY(!control<QPushButton>(Control::btnAddAB)->isEnabled());
    QVERIFY(!control<QPushButton>(Control::btnMulAB)->isEnabled());
    QVERIFY(!control<QToolButton>(Control::btnMatBIdentity)->isEnabled());

    // A cancelled dialog still refreshes: text typed since is discarded.
    typeIntoCell(grid(Control::grdMatB), 1, 1, "abc");
    // An empty answer stands for a dialog closed without choosing a file.
    files.nextOpen.reset();
    QTest::mouseClick(control<QToolButton>(Control::btnMatBOpen), Qt::LeftButton);
    QCOMPARE(cell(grid(Control::grdMatB), 1, 1), QStringLiteral("0"));
    QCOMPARE(window->workspace().matrix(Panel::B), m);

    // A file that cannot be saved is reported; nothing changes.
    files.nextSave = folder.filePath("missing/a.mtx");
    QTest::mouseClick(control<QToolButton>(Control::btnMatBSave), Qt::LeftButton);
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].kind, MessageKind::Error);
    QVERIFY(messages[0].text.endsWith('.'));
}

void TestTfrmMain::emptyMatrixFromFileIsShownAndCanGrow()
{
    QTemporaryDir folder;
    const QString empty = folder.filePath("empty.mtx");
    // Opening for writing and closing again leaves a file of zero bytes. It is read as a 0 x 0
    // matrix, without a message.
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    files.nextOpen = empty;
    QTest::mouseClick(control<QToolButton>(Control::btnMatAOpen), Qt::LeftButton);
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(0, 0));
    QCOMPARE(grid(Control::grdMatA)->rowCount(), 0);
    QCOMPARE(control<QLineEdit>(Control::editMatArows)->text(), QStringLiteral("0"));
    QVERIFY(!grid(Control::grdMatA)->hasScrollBars());

    // The empty sum is empty again, and the result panel shows it as at start.
    setOperand(Panel::B, CreateMatrix(0, 0));
    QTest::mouseClick(control<QPushButton>(Control::btnAddAB), Qt::LeftButton);
    QVERIFY(!grid(Control::grdMatC)->isEnabled());
    QVERIFY(messages.empty());

    auto *rowsField = control<QLineEdit>(Control::editMatArows);
    rowsField->setFocus();
    QTest::keyClick(rowsField, Qt::Key_Up);
    // One step up from 0 leads to 2 rows, not 1, while the columns stay at 0. The matrix is then 2
    // x 0, a shape the window has to cope with.
    QCOMPARE(rowsField->text(), QStringLiteral("2"));
    QCOMPARE(window->workspace().matrix(Panel::A).Rows, 2);
    QCOMPARE(window->workspace().matrix(Panel::A).Cols, 0);
}

void TestTfrmMain::realDialogsRememberTheirFile()
{
    QTemporaryDir folder;
    // Takes away the scripted chooser, so that the window falls back on its own file dialogs.
    window->setFileChooser(nullptr);
    QString offered;
    bool overwriteConfirmed = false;

    // Answers the next modal file dialog with name, after noting what it
    // offered; a dialog that does not look right is cancelled, never left open.
    auto answerDialog = [&](const char *expectedName, const QString &name, bool asksToOverwrite = false) {
        // Must be called before the click that opens the dialog: the click does not return until
        // the dialog closes, so the answer has to be waiting in the event queue and runs inside
        // the dialog's own loop. The arguments are captured by value because this call has ended
        // by then; the test's locals outlive the click and go by reference.
        QTimer::singleShot(0, this, [&, expectedName, name, asksToOverwrite] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            const bool expected = dialog->objectName() == QLatin1String(expectedName)
                && dialog->defaultSuffix() == QLatin1String("mtx")
                && dialog->nameFilters() == QStringList{"Matrix file (*.mtx)", "All Files (*)"}
                && dialog->testOption(QFileDialog::DontUseNativeDialog) && nameField;
            if (!expected) {
                // Rejects first, as QFAIL leaves the lambda at once, and a dialog still open would
                // keep the click from ever returning.
                dialog->reject();
                QFAIL("not the dialog expected");
            }
            offered = nameField->text();
            nameField->setText(name);
            if (asksToOverwrite) {
                // The overwrite question comes up while the Return key below is being handled and
                // blocks there. Its answer is therefore queued before the key is sent.
                QTimer::singleShot(0, this, [&] {
                    if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                        overwriteConfirmed = true;
                        question->button(QMessageBox::Yes)->click();
                    }
                });
            }
            QTest::keyClick(nameField, Qt::Key_Return);
            // Reached with the dialog still open only if Return did not accept the name. Closing
            // it lets the test go on to fail in its comparisons instead of hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
    };

    setOperand(Panel::A, IdentityMatrix(2));
    // Typed without a suffix; the dialog's default suffix makes it identity.mtx, the file looked
    // for below.
    answerDialog("dlgSaveMatrix", folder.filePath("identity"));
    QTest::mouseClick(control<QToolButton>(Control::btnMatASave), Qt::LeftButton);
    const QString saved = folder.filePath("identity.mtx");
    QCOMPARE(fileContents(saved), QByteArray("2 2\r\n1 0 \r\n0 1 \r\n"));

    answerDialog("dlgOpenMatrix", saved);
    QTest::mouseClick(control<QToolButton>(Control::btnMatBOpen), Qt::LeftButton);
    QCOMPARE(window->workspace().matrix(Panel::B), IdentityMatrix(2));

    setOperand(Panel::B, CreateMatrix(1, 1));
    answerDialog("dlgSaveMatrix", saved, true);
    QTest::mouseClick(control<QToolButton>(Control::btnMatBSave), Qt::LeftButton);
    // The file used last is offered by its bare name, even though this save is for B and the
    // earlier one was for A.
    QCOMPARE(offered, QStringLiteral("identity.mtx"));
    QVERIFY(overwriteConfirmed);
    QCOMPARE(fileContents(saved), QByteArray("1 1\r\n0 \r\n"));
    QVERIFY(messages.empty());
}

void TestTfrmMain::realDialogsTakeATypedName()
{
    QTemporaryDir folder;
    window->setFileChooser(nullptr);
    QString offeredSelected;
    // Kept outside the lambda so that the popup can be looked at again once the dialog has closed.
    QWidget *completions = nullptr;

    // How the next file dialog gets its name before Enter: set at once, typed
    // with real keys, or typed in the files' folder until the completions
    // show (Enter then goes to them, as a real key would).
    enum class Entry { Set, Typed, TypedUntilCompleted };
    auto answerDialog = [&](const QString &name, Entry entry) {
        QTimer::singleShot(0, this, [&, name, entry] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!nameField) {
                dialog->reject();
                QFAIL("no file name field");
            }
            auto *files = dialog->findChild<QListView *>(QStringLiteral("listView"));
            QVERIFY(files);
            if (entry == Entry::TypedUntilCompleted)
                dialog->setDirectory(folder.path());
            // A person types once the dialog has the focus and shows the
            // folder; on a real display both come later than keys sent at
            // once, and the remembered file, selected when the listing
            // arrives, would then win over the typed name.
            if (entry != Entry::Set) {
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                QTRY_VERIFY(nameField->hasFocus());
                // Waits for the folder's listing to be complete: it holds first.mtx when the
                // second name is typed, and second.mtx as well by the time of the opening.
                QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), entry == Entry::TypedUntilCompleted ? 2 : 1);
            }
            // Read before anything is typed, since the first key replaces the selection.
            offeredSelected = nameField->selectedText();
            if (entry == Entry::Set)
                nameField->setText(name);
            else
                QTest::keyClicks(nameField, name);
            if (entry == Entry::TypedUntilCompleted && nameField->completer()) {
                completions = nameField->completer()->popup();
                QTRY_VERIFY(completions->isVisible());
            }
            QTest::keyClick(completions && completions->isVisible() ? completions : nameField, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
    };

    setOperand(Panel::A, IdentityMatrix(2));
    answerDialog(folder.filePath("first"), Entry::Set);
    QTest::mouseClick(control<QToolButton>(Control::btnMatASave), Qt::LeftButton);
    QVERIFY(QFile::exists(folder.filePath("first.mtx")));

    // The remembered name is offered selected: a typed name replaces it.
    answerDialog(QStringLiteral("second"), Entry::Typed);
    // Only a bare name was typed, so finding second.mtx in the test's folder also shows that the
    // dialog opened where the first file was saved.
    QTest::mouseClick(control<QToolButton>(Control::btnMatASave), Qt::LeftButton);
    QCOMPARE(offeredSelected, QStringLiteral("first.mtx"));
    QCOMPARE(fileContents(folder.filePath("second.mtx")), QByteArray("2 2\r\n1 0 \r\n0 1 \r\n"));

    // The name's completions close with the dialog: left open, they would
    // take the keys meant for the window.
    answerDialog(QStringLiteral("first.mtx"), Entry::TypedUntilCompleted);
    QTest::mouseClick(control<QToolButton>(Control::btnMatBOpen), Qt::LeftButton);
    QCOMPARE(window->workspace().matrix(Panel::B), IdentityMatrix(2));
    QVERIFY(completions);
    QVERIFY(!completions->isVisible());
    QVERIFY(messages.empty());
}

void TestTfrmMain::separatorFollowsTheLocale()
{
    // Run once in the test's own locale and once with a comma (see CMake),
    // where the run names the separator it expects.
    if (qEnvironmentVariableIsSet("ORVALEN_EXPECTED_SEPARATOR"))
        QCOMPARE(separator(), qEnvironmentVariable("ORVALEN_EXPECTED_SEPARATOR"));
    const QString half = "0" + separator() + "5";
    // The separator that is wrong in the current locale. Text written with it must be refused as a
    // number, not read as 0.5 or cut off to its whole part.
    const QString other = separator() == "," ? "0.5" : "0,5";
    MatrixGrid *a = grid(Control::grdMatA);
    typeIntoCell(a, 1, 1, half);
    typeIntoCell(a, 1, 2, other);
    // The click takes the focus from A's grid, so the cells are committed before the copy is made,
    // and B receives the value and not the typed text.
    QTest::mouseClick(control<QPushButton>(Control::btnCopyAtoB), Qt::LeftButton);
    QCOMPARE(window->workspace().matrix(Panel::A).Data(1, 1), 0.5f);
    QCOMPARE(cell(a, 1, 2), QStringLiteral("0"));
    QCOMPARE(cell(grid(Control::grdMatB), 1, 1), half);

    // Values shown by a refresh commit back to the very same singles.
    TMatrix values = CreateMatrix(2, 3);
    // Values that are hard to carry through text: fractions without an exact binary form,
    // magnitudes near both ends of the normal range of a single, and a large negative one. Nine
    // significant digits are enough to bring any single back exactly.
    const float samples[] = {0.1f, 1.0f / 3.0f, 9.99999974737875e-5f, 3.4e38f, -1e16f, 1.17549435e-38f};
    // Spreads the six samples over 2 rows of 3, counted from 1: i = 4 goes to row 2, column 2.
    for (int i = 0; i < 6; ++i)
        values.Data(i / 3 + 1, i % 3 + 1) = samples[i];
    setOperand(Panel::A, values);
    // Called directly, this commits the grid as leaving it would, though nobody typed. A digit
    // lost in the display would change the matrix merely by tabbing through it.
    window->grdMatAexit();
    QVERIFY(sameBits(window->workspace().matrix(Panel::A), values));
}

void TestTfrmMain::windowMenuOpensTheAboutBox()
{
    TfrmAbout about;
    window->setAboutBox(&about);
    QMenu *menu = windowMenuOf(window.get());
    QVERIFY(menu);

    QTest::keyClick(window.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    QAction *entry = menu->actions().constLast();
    QCOMPARE(entry->text(), QStringLiteral("&О программе..."));

    // Acts once the box is up: the command is posted, so the box opens
    // inside a later event, in a modal loop of its own.
    setOperand(Panel::A, IdentityMatrix(3));
    // A is the identity and B is zero, so a click that got through to Copy A to B would change B.
    // B being unchanged at the end is the proof that it did not.
    const TMatrix before = window->workspace().matrix(Panel::B);
    QPushButton *copyAtoB = control<QPushButton>(Control::btnCopyAtoB);
    const QPoint onCopyAtoB = copyAtoB->mapTo(window.get(), copyAtoB->rect().center());
    QWidget *modalWhileOpen = nullptr;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &about, [&] {
        if (!about.isVisible())
            return;
        // Stopped before anything else: the click below processes events, and a further timeout
        // would run this again inside itself.
        poll.stop();
        modalWhileOpen = QApplication::activeModalWidget();
        // Through the window system, where modality applies: the click on
        // Copy A to B must not reach the main window while the box is open.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onCopyAtoB);
        // Ends the box's modal loop. Without it the test could not continue past the box.
        about.accept();
    });
    poll.start(10);
    entry->trigger();
    // Becomes set only after the poll has seen the box open, so this waits out the posted command
    // whether it runs at once or later.
    QTRY_VERIFY(modalWhileOpen);
    QCOMPARE(modalWhileOpen, &about);
    QVERIFY(!poll.isActive());
    QTRY_VERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QCOMPARE(window->workspace().matrix(Panel::B), before);
}

void TestTfrmMain::windowBuildsItsOwnAboutBoxWhenFirstAsked()
{
    // As the program runs it: no box given, none built until it is asked for.
    QVERIFY(!window->findChild<TfrmAbout *>());
    QAction *entry = windowMenuOf(window.get())->actions().constLast();
    TfrmAbout *shown[2] = {};
    // Each pass binds box to one element of the array, and the lambda writes the dialog it found
    // through that reference. The two showings can then be compared after the loop.
    for (TfrmAbout *&box : shown) {
        QString product;
        QString version;
        QTimer poll;
        connect(&poll, &QTimer::timeout, window.get(), [&] {
            auto *open = qobject_cast<TfrmAbout *>(QApplication::activeModalWidget());
            // The timer keeps asking until an About box is active and visible; a timeout before
            // that does nothing.
            if (!open || !open->isVisible())
                return;
            poll.stop();
            box = open;
            for (auto [name, text] : {std::pair{"Label1", &product}, std::pair{"Label2", &version}})
                if (const auto *label = open->findChild<QLabel *>(QString::fromLatin1(name)))
                    *text = label->text();
            open->accept();
        });
        poll.start(10);
        entry->trigger();
        // Non-null means that the box was seen open, and not visible means that it has closed
        // again. Either alone could hold too early.
        QTRY_VERIFY(box && !box->isVisible());
        QCOMPARE(box->parentWidget(), window.get());
        QCOMPARE(box->windowTitle(), QStringLiteral("О программе..."));
        QCOMPARE(product, QStringLiteral("Orvalen"));
        QCOMPARE(version, QStringLiteral("Version 1.0beta"));
    }
    // Built once: the second showing is the same box.
    QCOMPARE(shown[1], shown[0]);
    // The same address twice would not rule out a further box built on the side; the count does.
    QCOMPARE(window->findChildren<TfrmAbout *>().size(), 1);
}

// Supplies a main() that creates the application object and runs the slots. The moc output is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestTfrmMain)
#include "tst_tfrmmain.moc"
