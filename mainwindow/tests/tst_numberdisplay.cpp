// What the window shows of numbers too long for their place: a determinant
// field shows the start of its number, a grid cell keeps the start and the
// exponent, and both give the whole text as a tooltip. Checked on what is
// drawn, against a field or cell drawn with the text that should show.

#include "matrixgrid.h"
#include "matrixof.h"
#include "numberfit.h"
#include "tfrmmain.h"
#include "windowfixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include <algorithm>

using namespace orvalen;

namespace {

QString withSeparator(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// The tooltip that a hover over point of widget shows, through the real
// tooltip machinery.
QString tooltipAt(QWidget *widget, QPoint point)
{
    QHelpEvent hover(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &hover);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// The left part of a widget as drawn, where a number's start is.
QImage leftPart(QWidget *widget, int width)
{
    return widget->grab(QRect(0, 0, width, widget->height())).toImage();
}

} // namespace

class TestNumberDisplay : public QObject, protected WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void determinantFieldShowsTheStartOfItsNumber();
    void longNumbersKeepTheirStartAndExponent_data();
    void longNumbersKeepTheirStartAndExponent();
    void gridCellsDrawTheShortenedTextAndTellTheWholeOne();
};

void TestNumberDisplay::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
}

void TestNumberDisplay::init()
{
    QVERIFY(openWindow());
}

void TestNumberDisplay::cleanup()
{
    closeWindow();
}

void TestNumberDisplay::determinantFieldShowsTheStartOfItsNumber()
{
    window->workspace().assign(Panel::A, matrixOf({{1, 2, 3}, {0.1f, 5, 6}, {7, 8, 10}}));
    QTest::mouseClick(control<QPushButton>(Control::btnMatADeterminant), Qt::LeftButton);
    auto *field = control<QLineEdit>(Control::editMatADeterminant);
    const QString whole = withSeparator(QStringLiteral("-18.6000003814697"));
    QCOMPARE(field->text(), whole);
    QVERIFY(field->fontMetrics().horizontalAdvance(whole) > field->width()); // it cannot show all

    // A field of the same look holding only the start that fits must look
    // the same over the first half: sign and first digits in view.
    QLineEdit reference(window.get());
    reference.setReadOnly(true);
    reference.setFont(field->font());
    reference.setGeometry(field->geometry());
    reference.setText(whole.left(8));
    reference.setCursorPosition(0);
    reference.show();
    const int half = field->width() / 2;
    QCOMPARE(leftPart(field, half), leftPart(&reference, half));

    // Reached with Tab, the field selects its text and still shows its start.
    control(Control::btnMatADeterminant)->setFocus();
    QTest::keyClick(control(Control::btnMatADeterminant), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), whole);
    QCOMPARE(field->cursorPosition(), 0);

    QCOMPARE(tooltipAt(field, field->rect().center()), whole);
}

void TestNumberDisplay::longNumbersKeepTheirStartAndExponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("start"); // what the shown text begins with
    QTest::addColumn<QString>("end");   // and ends with
    QTest::newRow("large single") << "3.00000000549776E38" << 80 << "3.0"
                                  << "…E38";
    QTest::newRow("large single, narrow") << "3.00000000549776E38" << 29 << "3"
                                          << "…E38";
    QTest::newRow("negative exponent") << "-1.40129846432482E-45" << 29 << "-1"
                                       << "…E-45";
    QTest::newRow("comma") << "1,17549435082229E-38" << 60 << "1,"
                           << "…E-38";
    QTest::newRow("no exponent") << "-18.6000003814697" << 29 << "-18"
                                 << "…";
    QTest::newRow("integer is never cut") << "123456789012345" << 29 << "123456789012345"
                                          << "123456789012345";
    QTest::newRow("fits") << "-2.5" << 29 << "-2.5"
                          << "-2.5";
    QTest::newRow("short exponent fits") << "1E-45" << 29 << "1E-45"
                                         << "1E-45";
}

void TestNumberDisplay::longNumbersKeepTheirStartAndExponent()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const QFontMetrics metrics(control(Control::grdMatA)->font());
    const QString shown = fitNumberText(text, metrics, width);
    QVERIFY2(shown.startsWith(start) && shown.endsWith(end), qPrintable(shown));
    if (start == end)
        QCOMPARE(shown, text); // nothing may go
    // Wider than asked only when nothing more could go.
    if (metrics.horizontalAdvance(shown) > width)
        QVERIFY2(shown == text || shown == start + end, qPrintable(shown));
}

void TestNumberDisplay::gridCellsDrawTheShortenedTextAndTellTheWholeOne()
{
    window->workspace().assign(Panel::A, matrixOf({{3e38f, -18.6000003814697f}, {0.5f, 1e-45f}}));
    auto *a = control<MatrixGrid>(Control::grdMatA);
    a->setCurrentCell(1, 1); // keeps the highlight off the cells compared
    const QString large = withSeparator(QStringLiteral("3.00000000549776E38"));
    QCOMPARE(a->item(0, 0)->text(), large);

    // The same grid with the shortened texts typed in: drawn alike, so what
    // the cell shows is the shortened text, exponent and all.
    MatrixGrid reference(MatrixGrid::Cells::Editable, window->findChild<QWidget *>("grpMatrixA"));
    reference.setGeometry(a->geometry());
    reference.showMatrix(CreateMatrix(2, 2), QLocale::system().decimalPoint().toStdString());
    reference.setCurrentCell(1, 1);
    reference.show();
    const QFontMetrics metrics(a->font());
    for (int column = 0; column < 2; ++column) {
        const QRect cell = a->visualRect(a->model()->index(0, column));
        const QString shown = fitNumberText(a->item(0, column)->text(), metrics, cell.width() - 6);
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        reference.item(0, column)->setText(shown);
        const QImage drawn = a->viewport()->grab(cell).toImage();
        QCOMPARE(drawn, reference.viewport()->grab(cell).toImage());

        // Nothing of the text is cut at the cell's edges: its ink ends inside.
        const QRgb background = drawn.pixel(1, drawn.height() / 2);
        int first = drawn.width(), last = -1;
        for (int x = 0; x < drawn.width() - 1; ++x) // the last column is the grid line
            for (int y = 2; y < drawn.height() - 2; ++y)
                if (qGray(drawn.pixel(x, y)) < qGray(background) - 80)
                    first = std::min(first, x), last = std::max(last, x);
        QVERIFY2(first >= 1 && last >= drawn.width() / 2 && last < drawn.width() - 2,
                 qPrintable(QStringLiteral("ink from %1 to %2 in %3").arg(first).arg(last).arg(drawn.width())));
    }
    QVERIFY(fitNumberText(large, metrics, 29).endsWith(QStringLiteral("E38")));

    // Every cell tells its whole text, a short one too.
    const QPoint onLarge = a->visualRect(a->model()->index(0, 0)).center();
    QCOMPARE(tooltipAt(a->viewport(), onLarge), large);
    const QPoint onHalf = a->visualRect(a->model()->index(1, 0)).center();
    QCOMPARE(tooltipAt(a->viewport(), onHalf), withSeparator(QStringLiteral("0.5")));
}

QTEST_MAIN(TestNumberDisplay)
#include "tst_numberdisplay.moc"
