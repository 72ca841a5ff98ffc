// Details of how the panels look: a scrolled grid shows whole cells beside
// its headers, the spin controls show where the focus is, and a group's
// caption sits on its frame line with the Rows and Cols row inside.

#include "framegroup.h"
#include "matrixgrid.h"
#include "tfrmmain.h"
#include "windowfixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace orvalen;

class TestGridLook : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scrolledGridShowsWholeCells();
    void spinControlShowsTheFocus();
    void captionSitsOnTheFrameLine();
};

void TestGridLook::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
}

void TestGridLook::init()
{
    QVERIFY(openWindow());
}

void TestGridLook::cleanup()
{
    closeWindow();
}

void TestGridLook::scrolledGridShowsWholeCells()
{
    window->workspace().assign(Panel::A, IdentityMatrix(10));
    auto *a = control<MatrixGrid>(Control::grdMatA);
    QVERIFY(a->hasScrollBars());
    for (auto [bar, horizontal] :
         {std::pair{a->horizontalScrollBar(), true}, std::pair{a->verticalScrollBar(), false}}) {
        QVERIFY(bar->maximum() > 0);
        for (int value = 0; value <= bar->maximum(); ++value) {
            bar->setValue(value);
            // The first cell in view starts right at the header.
            const int start = horizontal ? a->columnViewportPosition(value) : a->rowViewportPosition(value);
            QVERIFY2(start == 0, qPrintable(QStringLiteral("at %1 the first cell starts at %2").arg(value).arg(start)));
        }
        // At the end, the last cell is in view as a whole.
        const int lastEnd = horizontal ? a->columnViewportPosition(9) + a->columnWidth(9)
                                       : a->rowViewportPosition(9) + a->rowHeight(9);
        QVERIFY(lastEnd <= (horizontal ? a->viewport()->width() : a->viewport()->height()));
    }

    // Walking there with the keyboard keeps whole cells too.
    a->horizontalScrollBar()->setValue(0);
    a->verticalScrollBar()->setValue(0);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(a->currentRow(), 9);
    QCOMPARE(a->columnViewportPosition(a->horizontalScrollBar()->value()), 0);
    QCOMPARE(a->rowViewportPosition(a->verticalScrollBar()->value()), 0);
    QVERIFY(a->visualRect(a->currentIndex()).right() < a->viewport()->width());
}

void TestGridLook::spinControlShowsTheFocus()
{
    QWidget *spin = control(Control::udMatArows);
    control(Control::editMatArows)->setFocus();
    const QImage unfocused = spin->grab().toImage();
    spin->setFocus();
    QVERIFY(spin->hasFocus());
    const QImage focused = spin->grab().toImage();
    QVERIFY(focused != unfocused);
    // The mark is the highlight colour round the edge.
    const QColor highlight = spin->palette().color(QPalette::Highlight);
    QCOMPARE(focused.pixelColor(0, focused.height() / 2), highlight);
    QCOMPARE(focused.pixelColor(focused.width() / 2, 0), highlight);
    control(Control::editMatArows)->setFocus();
    QCOMPARE(spin->grab().toImage(), unfocused);
}

void TestGridLook::captionSitsOnTheFrameLine()
{
    for (const char *name : {"grpMatrixA", "grpMatrixB", "grpMatrixC"}) {
        auto *group = control<FrameGroupBox>(name);
        QVERIFY(group);
        const QRect caption = group->captionRect();
        const int line = group->frameTop();
        // The line runs through the caption's middle, above the first row.
        QVERIFY(std::abs(caption.center().y() - line) <= 1);
        const int firstRow
            = control<QLabel>(name == QLatin1String("grpMatrixC") ? "lblMatCrows" : "lblMatArows")->geometry().top();
        QVERIFY2(line + 1 < firstRow, name);

        // Drawn: the line at the frame's top, broken behind the caption.
        const QImage drawn = group->grab().toImage();
        const QColor face = group->palette().color(QPalette::Window);
        QVERIFY(drawn.pixelColor(caption.left() / 2, line) != face);
        QVERIFY(drawn.pixelColor(caption.left() / 2, line + 4) == face);
        int lineInCaption = 0;
        for (int x = caption.left(); x <= caption.right(); ++x)
            lineInCaption += drawn.pixelColor(x, line) == drawn.pixelColor(caption.left() / 2, line);
        QVERIFY(lineInCaption < caption.width() / 2);
    }
}

QTEST_MAIN(TestGridLook)
#include "tst_gridlook.moc"
