// The window in each language the program speaks: Russian and the C locale
// show the program's own texts, English and German their translations, with
// nothing left in another language and no text wider than its control.

#include "floaterrors.h"
#include "language.h"
#include "tfrmabout.h"
#include "windowfixture.h"
#include "windowmenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace orvalen;

// Gives Qt's meta-type system the type behind addColumn<Language> and QFETCH(Language, ...). The
// macro specialises a Qt template, so it stands at global scope, outside the unnamed namespace,
// and spells the name in full.
Q_DECLARE_METATYPE(orvalen::Language)

namespace {

// The languages in which every test runs.
void addLanguageRows()
{
    // The column name has to equal the name in QFETCH. A test that uses these rows runs four
    // times, with cleanup after each, and a failure is reported with the row's tag, such as "de".
    QTest::addColumn<Language>("language");
    QTest::newRow("C") << Language::Untranslated;
    QTest::newRow("ru") << Language::Russian;
    QTest::newRow("en") << Language::English;
    QTest::newRow("de") << Language::German;
}

// Every text of the window the user reads or hears, each with where it is.
QList<QPair<QString, QString>> textsOf(QWidget *window)
{
    QList<QPair<QString, QString>> texts;
    // Empty texts are dropped here, so the calls below need not ask whether a widget has a tooltip
    // or a name at all. The place reads like "btnMatAZero tooltip", which is what a failure later
    // prints.
    const auto add = [&texts](const QObject *where, const char *what, const QString &text) {
        if (!text.isEmpty())
            texts.append({where->objectName() + QLatin1Char(' ') + QLatin1String(what), text});
    };
    // findChildren goes down through all levels but leaves out the widget it starts from, so the
    // window is put in front by hand; otherwise its own title would go unread.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        // Only a window shows its title. For other widgets the empty string makes add skip the
        // entry.
        add(widget, "title", widget->isWindow() ? widget->windowTitle() : QString());
        add(widget, "tooltip", widget->toolTip());
        add(widget, "name", widget->accessibleName());
        add(widget, "description", widget->accessibleDescription());
        // The casts give null for other classes, so each widget adds just the texts its class has.
        // QAbstractButton takes in push buttons and tool buttons alike.
        if (const auto *label = qobject_cast<QLabel *>(widget))
            add(widget, "text", label->text());
        if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            add(widget, "text", button->text());
        if (const auto *group = qobject_cast<QGroupBox *>(widget))
            add(widget, "caption", group->title());
    }
    // Actions are no widgets, so the pass above cannot find them. Only those owned somewhere below
    // the window are met here.
    for (const QAction *action : window->findChildren<QAction *>())
        add(action, "text", action->text());
    return texts;
}

bool hasCyrillic(const QString &text)
{
    // One Cyrillic letter anywhere is enough for a match, so "Обменять A и B" counts despite its
    // Latin letters. Being static, the pattern is built once for all the texts.
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return cyrillic.match(text).hasMatch();
}

// The room a control leaves its text: a label's contents, a button's face
// inside its frame, a group box's top edge beside its corners.
int roomFor(const QWidget *widget)
{
    // The margins are taken off both sides: a button 89 px wide leaves 89 - 2 * 3 = 83 px. A
    // widget that is neither a group box nor a push button falls through to its contents
    // rectangle.
    if (qobject_cast<const QGroupBox *>(widget))
        return widget->width() - 2 * 8;
    if (qobject_cast<const QPushButton *>(widget))
        return widget->width() - 2 * 3;
    return widget->contentsRect().width();
}

void checkNothingIsCut(QWidget *window)
{
    // Looks at labels, push buttons and group boxes; any other widget leaves the text empty and is
    // passed over.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        QString text;
        // A label that wraps its words may need several lines, so the width of the whole text on
        // one line says nothing about it. It matches neither of the other casts and is skipped
        // with the empty texts.
        if (const auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
            text = label->text();
        else if (const auto *button = qobject_cast<QPushButton *>(widget))
            text = button->text();
        else if (const auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        if (text.isEmpty())
            continue;
        // Measured as a single line in the widget's own font. Blanks at the ends and the "&" of a
        // mnemonic count too, so the check asks for slightly more room than such a caption takes
        // on screen.
        const int width = widget->fontMetrics().horizontalAdvance(text);
        QVERIFY2(width <= roomFor(widget),
                 qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                .arg(widget->objectName(), text)
                                .arg(width)
                                .arg(roomFor(widget))));
    }
}

} // namespace

// Each test opens the window itself, because the language has to be chosen first, and cleanup
// takes both back. QObject must stay the first base class, as moc requires; the fixture supplies
// the window, the control lookup and the collected messages.
class TestLanguages : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Orvalen")); }
    // Runs after every row, also after one that a failed check left early, so no window is carried
    // into the next row. The window goes first and the language after it, the reverse of
    // openWindowIn.
    void cleanup()
    {
        closeWindow();
        QVERIFY(useLanguage(Language::Untranslated));
    }

    void controlsSpeakTheLanguage_data();
    void controlsSpeakTheLanguage();
    // Qt Test pairs a test with the slot of the same name ending in _data. This test and
    // noTextIsCut need no expected texts, so they share the plain language rows.
    void nothingIsLeftInRussian_data() { addLanguageRows(); }
    void nothingIsLeftInRussian();
    void noTextIsCut_data() { addLanguageRows(); }
    void noTextIsCut();
    void messagesSpeakTheLanguage_data();
    void messagesSpeakTheLanguage();

private:
    // The language comes first so that the window is built with its texts in place. If it cannot
    // be set, && opens no window, and the caller's QVERIFY reports the false.
    bool openWindowIn(Language language) { return useLanguage(language) && openWindow(); }
};

// Values are streamed into a row by position, so each row gives seven of them in the order of the
// columns below. A new column needs a value in all four rows.
void TestLanguages::controlsSpeakTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    // The hints of Zero, Identity, Transpose, Swap, Copy A to B, Copy B to A
    // and the two copies of the result.
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QString>("resultCaption");
    QTest::addColumn<QString>("rowsLabel");
    QTest::addColumn<QString>("zeroName");
    QTest::addColumn<QString>("aboutEntry");
    QTest::addColumn<QString>("aboutTitle");

    // Shared by the C and ru rows, which expect the same texts. The order is that of the button
    // names in the test, where index 1 also serves for B's Identity button.
    const QStringList ownHints{
        "Нулевая",          "Единичная",        "Транспонировать",          "Обменять A и B",
        "Копировать A в B", "Копировать B в A", "Копировать результат в A", "Копировать результат в B"};
    QTest::newRow("C") << Language::Untranslated << ownHints << " Result matrix "
                       << "Rows: "
                       << "Make A zero"
                       << "&О программе..."
                       << "О программе...";
    QTest::newRow("ru") << Language::Russian << ownHints << " Result matrix "
                        << "Rows: "
                        << "Make A zero"
                        << "&О программе..."
                        << "О программе...";
    QTest::newRow("en") << Language::English
                        << QStringList{"Zero",        "Identity",    "Transpose",        "Swap A and B",
                                       "Copy A to B", "Copy B to A", "Copy result to A", "Copy result to B"}
                        << " Result matrix "
                        << "Rows: "
                        << "Make A zero"
                        << "&About..."
                        << "About...";
    // The comparisons are exact, so blanks matter: the caption keeps one at each end, while
    // "Zeilen:" has none after the colon, unlike "Rows: ". The "&" in the menu entry marks the
    // mnemonic letter and has no place in the title.
    QTest::newRow("de") << Language::German << QStringList{"Nullmatrix",
                                                           "Einheitsmatrix",
                                                           "Transponieren",
                                                           "A und B tauschen",
                                                           "A nach B kopieren",
                                                           "B nach A kopieren",
                                                           "Ergebnis nach A kopieren",
                                                           "Ergebnis nach B kopieren"}
                        << " Ergebnismatrix "
                        << "Zeilen:"
                        << "A zur Nullmatrix machen"
                        << "Ü&ber das Programm..."
                        << "Über das Programm...";
}

void TestLanguages::controlsSpeakTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QStringList, hints);
    QVERIFY(openWindowIn(language));

    QStringList shown;
    // Keep this order equal to that of the hints column; the lists are compared element by
    // element.
    for (const char *name : {"btnMatAZero", "btnMatAIdentity", "btnMatATranspose", "btnSwapAB", "btnCopyAtoB",
                             "btnCopyBtoA", "btnCopyResultToA", "btnCopyResultToB"})
        shown << control(name)->toolTip();
    QCOMPARE(shown, hints);
    // B's tools have A's hints.
    QCOMPARE(control("btnMatBIdentity")->toolTip(), hints[1]);
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(control<QGroupBox>("grpMatrixC")->title(), "resultCaption");
    QTEST(control<QLabel>("lblMatBrows")->text(), "rowsLabel");
    QTEST(control("btnMatAZero")->accessibleName(), "zeroName");
    // The About entry is found by its position, so it has to stay the last one in the window menu.
    QTEST(windowMenuOf(window.get())->actions().constLast()->text(), "aboutEntry");
    TfrmAbout about;
    QTEST(about.windowTitle(), "aboutTitle");
    // The captions the program gives in English stay as they are.
    QCOMPARE(control<QPushButton>("btnMatADeterminant")->text(), QStringLiteral("det A="));
    QCOMPARE(control<QGroupBox>("grpMatrixA")->title(), QStringLiteral(" Matrix A "));
}

void TestLanguages::nothingIsLeftInRussian()
{
    QFETCH(Language, language);
    QVERIFY(openWindowIn(language));
    const bool russianAllowed = language == Language::Untranslated || language == Language::Russian;

    // Collects from the window, the About box, the menus and the shortcut list before judging
    // anything. A menu below the window was already met in the first pass, so a text may stand in
    // the list more than once.
    auto texts = textsOf(window.get());
    TfrmAbout about;
    texts += textsOf(&about);
    for (QMenu *menu : window->findChildren<QMenu *>())
        texts += textsOf(menu);
    texts.append({QStringLiteral("shortcut list"), window->keyCommandList()});
    // The count guards the Russian rows against passing on an empty collection. Ten is the least
    // to expect: eight hints, the About entry and the title of its box. Repeated texts count
    // again, hence >= and not an exact number.
    int russian = 0;
    for (const auto &[where, text] : texts) {
        if (hasCyrillic(text)) {
            ++russian;
            QVERIFY2(russianAllowed, qPrintable(where + QStringLiteral(": ") + text));
        }
    }
    // In Russian the hints, the About entry and its box are the program's own.
    if (russianAllowed)
        QVERIFY(russian >= 10);
}

void TestLanguages::noTextIsCut()
{
    QFETCH(Language, language);
    QVERIFY(openWindowIn(language));
    // A failed check inside the helper returns from the helper alone, so the About box is still
    // measured afterwards.
    checkNothingIsCut(window.get());
    TfrmAbout about;
    checkNothingIsCut(&about);
}

// The expected texts repeat the file names, the bad cells and their positions that the test sets
// up. Whoever changes one of those in messagesSpeakTheLanguage has to change all four rows here.
void TestLanguages::messagesSpeakTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("singular");
    QTest::addColumn<QString>("missingFile");
    QTest::addColumn<QString>("notAMatrix");
    QTest::addColumn<QString>("notATable");
    QTest::addColumn<QString>("notANumber");
    QTest::addColumn<QString>("intoResult");
    QTest::addColumn<QString>("overflow");

    // The program's own messages are partly Russian and partly English. These three are the
    // Russian ones, shared by the C and ru rows.
    const QString ownSingular = "Матрица B вырожденная, обратную вычислить невозможно";
    const QString ownNotANumber = "Вставка отменена: в строке 2, столбце 3 значение «12.50%» не является числом.";
    const QString ownIntoResult = "В матрицу результата вставить нельзя: её заполняют только команды.";
    QTest::newRow("C") << Language::Untranslated << ownSingular << "Cannot open gone.mtx: No such file or directory."
                       << "list.mtx is not a matrix file: line 2: 'x' is not a number."
                       << "table.csv is not a comma-separated table: row 1, column 2: \"x\" is not a number."
                       << ownNotANumber << ownIntoResult << "Floating point overflow.";
    QTest::newRow("ru") << Language::Russian << ownSingular << "Cannot open gone.mtx: No such file or directory."
                        << "list.mtx is not a matrix file: line 2: 'x' is not a number."
                        << "table.csv is not a comma-separated table: row 1, column 2: \"x\" is not a number."
                        << ownNotANumber << ownIntoResult << "Floating point overflow.";
    QTest::newRow("en") << Language::English << "Matrix B is singular, its inverse cannot be computed"
                        << "Cannot open gone.mtx: No such file or directory."
                        << "list.mtx is not a matrix file: line 2: 'x' is not a number."
                        << "table.csv is not a comma-separated table: row 1, column 2: \"x\" is not a number."
                        << "Paste cancelled: the value “12.50%” in row 2, column 3 is not a number."
                        << "Cannot paste into the result matrix: only commands fill it."
                        << "Floating point overflow.";
    // Here the system's cause is expected in German as well, while file names and the refused
    // values stay as they were given.
    QTest::newRow("de")
        << Language::German << "Matrix B ist singulär, ihre Inverse kann nicht berechnet werden"
        << "gone.mtx kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden."
        << "list.mtx ist keine Matrixdatei: Zeile 2: 'x' ist keine Zahl."
        << "table.csv ist keine durch Kommas getrennte Tabelle: Zeile 1, Spalte 2: \"x\" ist keine Zahl."
        << "Einfügen abgebrochen: der Wert „12.50%“ in Zeile 2, Spalte 3 ist keine Zahl."
        << "In die Ergebnismatrix kann nicht eingefügt werden: Nur Befehle füllen sie."
        << "Gleitkommaüberlauf.";
}

void TestLanguages::messagesSpeakTheLanguage()
{
    QFETCH(Language, language);
    QVERIFY(openWindowIn(language));
    // Gives an empty text when no message has come, as back() must not be called on an empty
    // container. If a step shows nothing, the previous message is still the last one and differs
    // from the next column, so the test fails there.
    const auto lastMessage = [this] { return messages.empty() ? QString() : messages.back().text; };

    // The workspace's own message: B is the zero matrix.
    control<QPushButton>("btnMatBInverse")->click();
    QTEST(lastMessage(), "singular");

    // A failed Open: the file's own name in a translated sentence, with the
    // system's words for the cause.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The path has to be set before the click that uses it. The file is never created, so opening
    // it fails; the message names just gone.mtx, not the folder.
    files.nextOpen = folder.filePath(QStringLiteral("gone.mtx"));
    control<QToolButton>("btnMatAOpen")->click();
    QTEST(lastMessage(), "missingFile");
    QFile list(folder.filePath(QStringLiteral("list.mtx")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("2 2\r\n1 x\r\n3 4\r\n");
    // Closing writes the buffered bytes out, so the click below reads the whole file.
    list.close();
    files.nextOpen = list.fileName();
    control<QToolButton>("btnMatAOpen")->click();
    QTEST(lastMessage(), "notAMatrix");
    // A table named by its extension, with a fault of its own.
    QFile table(folder.filePath(QStringLiteral("table.csv")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // The table has no size line, so the same kind of fault is reported as row 1, column 2. The
    // button is the one used for the matrix file.
    table.write("1,x\n");
    table.close();
    files.nextOpen = table.fileName();
    control<QToolButton>("btnMatAOpen")->click();
    QTEST(lastMessage(), "notATable");

    // Refused pastes: a cell that is no number, and the result grid.
    MatrixGrid *a = grid("grdMatA");
    // With the paste starting at the top left cell, row 2, column 3 is the same place in the
    // clipboard text and in the grid.
    a->setFocus();
    a->setCurrentCell(0, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\n4\t5\t12.50%\n"));
    QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
    QTEST(lastMessage(), "notANumber");
    MatrixGrid *c = grid("grdMatC");
    // The sum gives the result grid something to hold before the paste is tried. The clipboard
    // still has the text with "12.50%", so the expected message also shows that the refusal of the
    // target comes before any complaint about a cell.
    control<QPushButton>("btnAddAB")->click();
    c->setFocus();
    QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    QTEST(lastMessage(), "intoResult");

    // An error of the arithmetic, through the error report.
    runGuarded([] { throw FloatOverflowError(); });
    // This line is reached only if runGuarded caught the exception and turned it into a message.
    QTEST(lastMessage(), "overflow");
}

// Supplies main with an application object and runs the private slots. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
