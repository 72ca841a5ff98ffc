// What assistive technology gets from the calculator window, read through
// Qt's accessibility interfaces as a screen reader's bridge reads them.

#include "errorreport.h"
#include "matrixgrid.h"
#include "matrixof.h"
#include "tfrmabout.h"
#include "tfrmmain.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

using namespace orvalen;

namespace {

// Every interface below root, depth first, as a bridge walks the tree.
void collect(QAccessibleInterface *root, std::vector<QAccessibleInterface *> &found)
{
    // A child is appended before its own descendants, so found lists parents ahead of their parts.
    // The root itself is not added. The interfaces stay Qt's; callers must not delete them.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        // An interface may answer null for an index, and then there is no name to read and no
        // subtree to walk.
        if (!child)
            continue;
        found.push_back(child);
        collect(child, found);
    }
}

// What the window tells assistive technology while a test runs: every
// event's kind and the object it is about (a grid for one of its cells).
struct ToldEvent {
    QAccessible::Event type;
    QObject *object;
    int child;
};
std::vector<ToldEvent> told;

void keepEvent(QAccessibleEvent *event)
{
    told.push_back({event->type(), event->object(), event->child()});
}

// The root's own name is left out, and an item without a name adds an empty string, so a caller
// should look for the texts it expects rather than compare the whole list.
QStringList namesBelow(QAccessibleInterface *root)
{
    std::vector<QAccessibleInterface *> all;
    collect(root, all);
    QStringList names;
    for (QAccessibleInterface *item : all)
        names << item->text(QAccessible::Name);
    return names;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlHasANameOfItsOwn();
    void fieldsAreNotNamedByTheirLabels();
    void determinantIsToldAndGoesOutOfDate();
    void dimensionControlIsASpinBox();
    void gridCellsGiveTheirTexts();
    void messageBoxAndAboutBoxRead();
    void focusIsTrueAfterEveryCommand_data();
    void focusIsTrueAfterEveryCommand();
    void onlyTheFocusedGridHasAFocusedCell();

private:
    // Gives null for an unknown object name, and most callers use the result unchecked, so
    // renaming a control in the window means renaming it here.
    QWidget *control(const QString &name) const { return window->findChild<QWidget *>(name); }

    std::unique_ptr<TfrmMain> window;
};

void TestAccessibility::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
}

void TestAccessibility::init()
{
    window = std::make_unique<TfrmMain>();
    // A failed check in init() makes Qt Test skip the test function, so no test runs on a window
    // that did not become active.
    QVERIFY(showActive(window.get()));
}

void TestAccessibility::cleanup()
{
    window.reset();
}

void TestAccessibility::everyControlHasANameOfItsOwn()
{
    struct Expected {
        QAccessible::Role role;
        const char *name;
    };
    const std::map<QString, Expected> expected = {
        {"grpMatrixA", {QAccessible::Grouping, "Matrix A"}},
        {"editMatArows", {QAccessible::SpinBox, "Rows of A"}},
        {"udMatArows", {QAccessible::SpinBox, "Change rows of A"}},
        {"editMatAcols", {QAccessible::SpinBox, "Columns of A"}},
        {"udMatACols", {QAccessible::SpinBox, "Change columns of A"}},
        {"btnMatAOpen", {QAccessible::Button, "Open into A"}},
        {"btnMatASave", {QAccessible::Button, "Save A"}},
        {"btnMatAZero", {QAccessible::Button, "Make A zero"}},
        {"btnMatAIdentity", {QAccessible::Button, "Make A identity"}},
        {"btnMatATranspose", {QAccessible::Button, "Transpose A"}},
        {"grdMatA", {QAccessible::Table, "Cells of A"}},
        {"btnMatADeterminant", {QAccessible::Button, "Determinant of A"}},
        {"editMatADeterminant", {QAccessible::EditableText, "Value of determinant of A"}},
        {"grpMatrixB", {QAccessible::Grouping, "Matrix B"}},
        {"editMatBrows", {QAccessible::SpinBox, "Rows of B"}},
        {"udMatBrows", {QAccessible::SpinBox, "Change rows of B"}},
        {"editMatBcols", {QAccessible::SpinBox, "Columns of B"}},
        {"udMatBcols", {QAccessible::SpinBox, "Change columns of B"}},
        {"btnMatBOpen", {QAccessible::Button, "Open into B"}},
        {"btnMatBSave", {QAccessible::Button, "Save B"}},
        {"btnMatBZero", {QAccessible::Button, "Make B zero"}},
        {"btnMatBIdentity", {QAccessible::Button, "Make B identity"}},
        {"btnMatBTranspose", {QAccessible::Button, "Transpose B"}},
        {"grdMatB", {QAccessible::Table, "Cells of B"}},
        {"btnMatBDeterminant", {QAccessible::Button, "Determinant of B"}},
        {"editMatBDeterminant", {QAccessible::EditableText, "Value of determinant of B"}},
        {"grpMatrixC", {QAccessible::Grouping, "Result matrix"}},
        {"editMatCrows", {QAccessible::EditableText, "Rows of the result"}},
        {"editMatCcols", {QAccessible::EditableText, "Columns of the result"}},
        {"grdMatC", {QAccessible::Table, "Cells of the result"}},
        {"btnMatCDeterminant", {QAccessible::Button, "Determinant of the result"}},
        {"editMatCDeterminant", {QAccessible::EditableText, "Value of determinant of the result"}},
        {"btnAddAB", {QAccessible::Button, "A plus B"}},
        {"btnSubAB", {QAccessible::Button, "A minus B"}},
        {"btnMulAB", {QAccessible::Button, "A times B"}},
        {"btnMatAInverse", {QAccessible::Button, "Inverse of A"}},
        {"btnMatBInverse", {QAccessible::Button, "Inverse of B"}},
        {"btnMoreCommands", {QAccessible::ButtonMenu, "More commands"}},
        {"btnSwapAB", {QAccessible::Button, "Swap A and B"}},
        {"btnCopyAtoB", {QAccessible::Button, "Copy A to B"}},
        {"btnCopyBtoA", {QAccessible::Button, "Copy B to A"}},
        {"btnCopyResultToA", {QAccessible::Button, "Copy result to A"}},
        {"btnCopyResultToB", {QAccessible::Button, "Copy result to B"}},
    };

    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), QStringLiteral("Orvalen 1.0beta"));

    // Walked from the window as a bridge walks it: every control is reached,
    // and none but the labels and the grids' own parts goes unnamed.
    std::vector<QAccessibleInterface *> all;
    collect(top, all);
    std::map<QString, QString> seen; // name -> control
    int controls = 0;
    for (QAccessibleInterface *item : all) {
        QWidget *widget
            = item->object() && item->object()->isWidgetType() ? static_cast<QWidget *>(item->object()) : nullptr;
        if (!widget || widget->objectName().isEmpty() || qobject_cast<QLabel *>(widget))
            continue;
        const QString id = widget->objectName();
        const auto row = expected.find(id);
        QVERIFY2(row != expected.end(), qPrintable("a control not in the table: " + id));
        const QString name = item->text(QAccessible::Name);
        QCOMPARE(item->role(), row->second.role);
        QCOMPARE(name, QString::fromUtf8(row->second.name));
        QVERIFY2(seen.emplace(name, id).second, qPrintable("two controls named " + name));
        ++controls;
    }
    QCOMPARE(controls, int(expected.size()));

    // The tool buttons and the copy buttons say their shortcut; the hint of
    // a tool button stays its tooltip.
    QCOMPARE(QAccessible::queryAccessibleInterface(control("btnMatBOpen"))->text(QAccessible::Description),
             QStringLiteral("Shortcut: Ctrl+O"));
    QCOMPARE(QAccessible::queryAccessibleInterface(control("btnAddAB"))->text(QAccessible::Description),
             QStringLiteral("Shortcut: Ctrl++ or Ctrl+="));
    QCOMPARE(control("btnMatBZero")->toolTip(), QStringLiteral("Нулевая"));
    QCOMPARE(control("btnAddAB")->toolTip(), QString());
}

void TestAccessibility::fieldsAreNotNamedByTheirLabels()
{
    // A label joined to a field is what a screen reader reads for it: every
    // panel's would read "Rows:", not which matrix's rows.
    for (const char *panel : {"A", "B", "C"}) {
        for (const char *dimension : {"rows", "cols"}) {
            const QString field = QStringLiteral("editMat%1%2").arg(panel, dimension);
            for (const auto &relation :
                 QAccessible::queryAccessibleInterface(control(field))->relations(QAccessible::Label))
                QVERIFY2(!qobject_cast<QLabel *>(relation.first->object()), qPrintable(field));
        }
    }
}

void TestAccessibility::dimensionControlIsASpinBox()
{
    // The field is the spin box too: the focus is on it while Up and Down
    // step its value, which it tells.
    auto *field = window->findChild<QLineEdit *>("editMatBrows");
    QAccessibleInterface *fieldSpin = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(fieldSpin->text(QAccessible::Name), QStringLiteral("Rows of B"));
    QCOMPARE(fieldSpin->valueInterface()->currentValue().toInt(), 3);
    QCOMPARE(fieldSpin->valueInterface()->maximumValue().toInt(), 10);
    QVERIFY(!fieldSpin->state().readOnly);
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    told.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(keepEvent);
    QTest::keyClick(field, Qt::Key_Up);
    QAccessible::installUpdateHandler(previous);
    QCOMPARE(fieldSpin->valueInterface()->currentValue().toInt(), 4);
    QCOMPARE(fieldSpin->text(QAccessible::Value), QStringLiteral("4"));
    if (QAccessible::isActive())
        QVERIFY(std::any_of(told.begin(), told.end(), [&](const ToldEvent &event) {
            return event.type == QAccessible::ValueChanged && event.object == field;
        }));
    fieldSpin->valueInterface()->setCurrentValue(2);
    QCOMPARE(window->workspace().matrix(Panel::B).Rows, 2);

    QAccessibleInterface *spin = QAccessible::queryAccessibleInterface(control("udMatBcols"));
    QAccessibleValueInterface *value = spin->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 3);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 10);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    QCOMPARE(spin->text(QAccessible::Value), QStringLiteral("3"));
    QCOMPARE(spin->childCount(), 0); // the arrows are its parts

    // Setting and stepping from assistive technology acts like the user.
    value->setCurrentValue(5);
    QCOMPARE(window->findChild<QLineEdit *>("editMatBcols")->text(), QStringLiteral("5"));
    QCOMPARE(window->workspace().matrix(Panel::B).Cols, 5);
    spin->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(window->workspace().matrix(Panel::B).Cols, 4);
    value->setCurrentValue(40);
    QCOMPARE(value->currentValue().toInt(), 10);

    // A refresh that changes the size shows in the value too.
    window->workspace().assign(Panel::B, CreateMatrix(2, 7));
    QCOMPARE(value->currentValue().toInt(), 7);
    QCOMPARE(QAccessible::queryAccessibleInterface(control("editMatBcols"))->text(QAccessible::Value),
             QStringLiteral("7"));
}

void TestAccessibility::gridCellsGiveTheirTexts()
{
    window->workspace().assign(Panel::A, matrixOf({{0.1f, -2}, {3e38f, 4}}));
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(control("grdMatA"))->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    const QString point = QLocale::system().decimalPoint();
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), "0" + point + "100000001490116");
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("-2"));
    // The whole text, however narrow the cell draws it.
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), "3" + point + "00000000549776E38");
    // Each cell knows its place and its headers, which are the table's own
    // children, at the places a bridge reckons from the cell's index.
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(control("grdMatA"));
    QAccessibleInterface *cellItem = table->cellAt(1, 0);
    QAccessibleTableCellInterface *cell = cellItem->tableCellInterface();
    QCOMPARE(std::pair(cell->rowIndex(), cell->columnIndex()), std::pair(1, 0));
    QCOMPARE(cellItem->text(QAccessible::Description), QStringLiteral("row 2, column 1"));
    QCOMPARE(grid->child(grid->indexOfChild(cellItem)), cellItem);
    QCOMPARE(cellItem->parent(), grid);
    QCOMPARE(grid->childCount(), 9); // the corner, two header cells and two cells in each of three rows
    for (const QList<QAccessibleInterface *> &headers : {cell->rowHeaderCells(), cell->columnHeaderCells()}) {
        QCOMPARE(headers.size(), 1);
        QCOMPARE(grid->child(grid->indexOfChild(headers.constFirst())), headers.constFirst());
    }
    QCOMPARE(cell->rowHeaderCells().constFirst()->text(QAccessible::Name), QStringLiteral("2"));
    QCOMPARE(cell->rowHeaderCells().constFirst()->role(), QAccessible::RowHeader);
    QCOMPARE(cell->columnHeaderCells().constFirst()->text(QAccessible::Name), QStringLiteral("1"));

    // A new shape renumbers the cells: none of the old ones is handed out.
    window->workspace().assign(Panel::A, matrixOf({{5, 6, 7}}));
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("7"));
    QVERIFY(!table->cellAt(1, 0));
    QCOMPARE(grid->childCount(), 8);
}

void TestAccessibility::messageBoxAndAboutBoxRead()
{
    // The error report's own box, as the user gets it.
    QStringList boxNames;
    QString boxTitle;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);
        boxTitle = read->text(QAccessible::Name);
        boxNames = namesBelow(read);
        box->accept();
    });
    showPlainMessage(QStringLiteral("Матрица A вырожденная, обратную вычислить невозможно"));
    QCOMPARE(boxTitle, QStringLiteral("Orvalen"));
    QVERIFY2(boxNames.contains(QStringLiteral("Матрица A вырожденная, обратную вычислить невозможно")),
             qPrintable(boxNames.join('|')));
    QVERIFY(boxNames.contains(QStringLiteral("OK")));

    TfrmAbout about(window.get());
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&about);
    QCOMPARE(read->role(), QAccessible::Dialog);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("О программе..."));
    const QStringList names = namesBelow(read);
    // The box says the name and the version, which a screen reader skipped.
    QCOMPARE(read->text(QAccessible::Description), QStringLiteral("Orvalen, Version 1.0beta"));
    for (const char *text : {"Orvalen", "Version 1.0beta", "for information and updates visit", "OK"})
        QVERIFY2(names.contains(QString::fromUtf8(text)), text);
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(about.findChild<QWidget *>("Label5"));
    QCOMPARE(link->role(), QAccessible::Link);
    QVERIFY(link->actionInterface());
    QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void TestAccessibility::focusIsTrueAfterEveryCommand_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("focusAfter");

    // A push button's command takes the focus to its button; a tool button's,
    // a resize and Undo leave it where it was.
    QTest::newRow("Ctrl+M in B's grid") << "grdMatB" << QKeySequence("Ctrl+M") << "btnMulAB";
    QTest::newRow("Ctrl+Shift+X in A's grid") << "grdMatA" << QKeySequence("Ctrl+Shift+X") << "btnSwapAB";
    QTest::newRow("Ctrl+0 in A's grid") << "grdMatA" << QKeySequence("Ctrl+0") << "grdMatA";
    QTest::newRow("Ctrl+T in B's grid") << "grdMatB" << QKeySequence("Ctrl+T") << "grdMatB";
    QTest::newRow("Ctrl+0 in a determinant field")
        << "editMatADeterminant" << QKeySequence("Ctrl+0") << "editMatADeterminant";
    QTest::newRow("Ctrl+1 in a determinant field")
        << "editMatBDeterminant" << QKeySequence("Ctrl+1") << "editMatBDeterminant";
    QTest::newRow("Ctrl+R in the result's grid") << "grdMatC" << QKeySequence("Ctrl+R") << "btnCopyResultToA";
    QTest::newRow("Ctrl+Shift+D in the result's grid")
        << "grdMatC" << QKeySequence("Ctrl+Shift+D") << "btnMatCDeterminant";
    QTest::newRow("Space on Copy result to A")
        << "btnCopyResultToA" << QKeySequence(Qt::Key_Space) << "btnCopyResultToA";
    QTest::newRow("Enter on A plus B") << "btnAddAB" << QKeySequence(Qt::Key_Return) << "btnAddAB";
    QTest::newRow("Up in Rows of A") << "editMatArows" << QKeySequence(Qt::Key_Up) << "editMatArows";
    QTest::newRow("Down in Cols of B") << "editMatBcols" << QKeySequence(Qt::Key_Down) << "editMatBcols";
    QTest::newRow("Up on the spin of Rows of B") << "udMatBrows" << QKeySequence(Qt::Key_Up) << "udMatBrows";
    QTest::newRow("Ctrl+Z in a determinant field")
        << "editMatCDeterminant" << QKeySequence("Ctrl+Z") << "editMatCDeterminant";
}

void TestAccessibility::focusIsTrueAfterEveryCommand()
{
    QFETCH(QString, start);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, focusAfter);

    Workspace &work = window->workspace();
    work.assign(Panel::A, matrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}));
    work.assign(Panel::B, matrixOf({{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}));
    work.multiply();
    work.assign(Panel::A, matrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 11}})); // something for Ctrl+Z to undo
    // Current cells away from the first one, which a refresh must keep.
    const std::map<QString, std::pair<int, int>> current
        = {{"grdMatA", {1, 2}}, {"grdMatB", {2, 0}}, {"grdMatC", {0, 1}}};
    for (const auto &[name, cell] : current)
        static_cast<MatrixGrid *>(control(name))->setCurrentCell(cell.first, cell.second);
    control(start)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control(start));
    QTest::qWait(0); // the grid's focus is told after its own event

    told.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(keepEvent);
    QAccessible::setActive(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
    QTest::qWait(0);
    QAccessible::installUpdateHandler(previous);

    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), focusAfter);
    // Whatever was told of the focus on the way was about the control that
    // has it. (Qt tells nothing where the platform has no accessibility,
    // as offscreen; on X with a bus it does.)
    std::vector<ToldEvent> focusEvents;
    std::copy_if(told.begin(), told.end(), std::back_inserter(focusEvents),
                 [](const ToldEvent &event) { return event.type == QAccessible::Focus; });
    for (const ToldEvent &event : focusEvents)
        QVERIFY2(event.object == focus, qPrintable("focus told of " + event.object->objectName()));
    if (focusAfter != start && QAccessible::isActive())
        QVERIFY(!focusEvents.empty());

    // Only the control with the focus (and, in a grid, its current cell)
    // says it is focused.
    std::vector<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(window.get()), all);
    for (QAccessibleInterface *item : all) {
        if (!item->state().focused)
            continue;
        const bool isFocus = item->object() == focus;
        const auto *cell = item->tableCellInterface();
        const bool isCurrentCell = cell && cell->table()->object() == focus
            && static_cast<MatrixGrid *>(focus)->currentIndex().row() == cell->rowIndex()
            && static_cast<MatrixGrid *>(focus)->currentIndex().column() == cell->columnIndex();
        QVERIFY2(isFocus || isCurrentCell, qPrintable("focused: " + item->text(QAccessible::Name)));
    }
    // No command moves a grid's current cell.
    for (const auto &[name, cell] : current) {
        const QModelIndex index = static_cast<MatrixGrid *>(control(name))->currentIndex();
        QCOMPARE(std::pair(index.row(), index.column()), cell);
    }
}

void TestAccessibility::onlyTheFocusedGridHasAFocusedCell()
{
    QAccessible::setActive(true);
    auto *gridA = static_cast<MatrixGrid *>(control("grdMatA"));
    auto *gridB = static_cast<MatrixGrid *>(control("grdMatB"));
    gridB->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(gridB->hasFocus());
    QTest::keyClick(gridB, Qt::Key_Down);
    QAccessibleTableInterface *tableA = QAccessible::queryAccessibleInterface(gridA)->tableInterface();
    QAccessibleTableInterface *tableB = QAccessible::queryAccessibleInterface(gridB)->tableInterface();
    QVERIFY(!tableA->cellAt(0, 0)->state().focused);
    QVERIFY(tableB->cellAt(1, 0)->state().focused);
    QCOMPARE(QAccessible::queryAccessibleInterface(gridB)->focusChild(), tableB->cellAt(1, 0));
    QVERIFY(!QAccessible::queryAccessibleInterface(gridA)->focusChild());

    // Entering a grid tells its current cell, with its place and its text.
    told.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(keepEvent);
    QTest::keyClick(gridB, Qt::Key_Backtab, Qt::ShiftModifier);
    gridA->setFocus(Qt::TabFocusReason);
    QTest::qWait(0);
    QAccessible::installUpdateHandler(previous);
    QVERIFY(tableA->cellAt(0, 0)->state().focused);
    QVERIFY(!tableB->cellAt(1, 0)->state().focused);
    if (!QAccessible::isActive())
        return;
    // The last focus told is the cell's, and then its place.
    const auto lastFocus = std::find_if(told.rbegin(), told.rend(),
                                        [](const ToldEvent &event) { return event.type == QAccessible::Focus; });
    QVERIFY(lastFocus != told.rend());
    QCOMPARE(lastFocus->object, gridA);
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(gridA)->child(lastFocus->child);
    QCOMPARE(cell, tableA->cellAt(0, 0));
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("0"));
    QCOMPARE(told.back().type, QAccessible::DescriptionChanged);
    QCOMPARE(told.back().child, lastFocus->child);
    QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("row 1, column 1"));
}

void TestAccessibility::determinantIsToldAndGoesOutOfDate()
{
    window->workspace().assign(Panel::A, matrixOf({{1, 2}, {3, -69}}));
    auto *gridA = static_cast<MatrixGrid *>(control("grdMatA"));
    auto *field = static_cast<QLineEdit *>(control("editMatADeterminant"));
    gridA->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(gridA->hasFocus());
    const QColor normalText = field->palette().color(QPalette::Active, QPalette::Text);

    // The button that has the focus says the value it computed.
    QTest::keyClick(gridA, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control("btnMatADeterminant"));
    QCOMPARE(field->text(), QStringLiteral("-75"));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(control("btnMatADeterminant"));
    QCOMPARE(button->text(QAccessible::Description), QStringLiteral("-75. Shortcut: Ctrl+Shift+D"));

    // A changed A leaves the text as it was, greyed and said to be out of
    // date; typed cells count once taken in; computing again mends it.
    QTest::keyClick(control("btnMatADeterminant"), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window->workspace().matrix(Panel::A), CreateMatrix(2, 2));
    QCOMPARE(field->text(), QStringLiteral("-75"));
    QVERIFY(field->palette().color(QPalette::Active, QPalette::Text) != normalText);
    QAccessibleInterface *value = QAccessible::queryAccessibleInterface(field);
    QVERIFY(value->text(QAccessible::Description).contains(QStringLiteral("out of date")));
    QVERIFY(button->text(QAccessible::Description).startsWith(QStringLiteral("-75, out of date")));
    QTest::keyClick(control("btnMatADeterminant"), Qt::Key_Space);
    QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(field->palette().color(QPalette::Active, QPalette::Text), normalText);
    QVERIFY(!value->text(QAccessible::Description).contains(QStringLiteral("out of date")));
    window->workspace().undo(); // back to -75 of the matrix before, which A is no longer
    QCOMPARE(field->text(), QStringLiteral("-75"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
