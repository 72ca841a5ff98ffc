<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>orvalen</name>
    <message>
        <source>Floating point overflow</source>
        <translation>Gleitkommaüberlauf</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Gleitkommadivision durch Null</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Ungültige Gleitkommaoperation</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Ungültige numerische Eingabe</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Kein Verzeichnis</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Kein solches Gerät und keine solche Adresse</translation>
    </message>
    <message>
        <source>larger than 16 MiB</source>
        <translation>größer als 16 MiB</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>ist ein Ordner</translation>
    </message>
    <message>
        <source>not open for reading</source>
        <translation>nicht zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 is beyond the range of a single</source>
        <translation>%1 liegt außerhalb des Bereichs einfacher Genauigkeit</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>%1 x %2 is not a size from 0 x 0 to 10 x 10</source>
        <translation>%1 x %2 ist keine Größe von 0 x 0 bis 10 x 10</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>Вставка отменена: %1</source>
        <translation>Einfügen abgebrochen: %1</translation>
    </message>
    <message>
        <source>нет значений для вставки</source>
        <translation>es gibt keine Werte zum Einfügen</translation>
    </message>
    <message>
        <source>В матрицу результата вставить нельзя: её заполняют только команды</source>
        <translation>In die Ergebnismatrix kann nicht eingefügt werden: Nur Befehle füllen sie</translation>
    </message>
    <message>
        <source>%1 is not a matrix file: %2</source>
        <translation>%1 ist keine Matrixdatei: %2</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 ist ein Ordner</translation>
    </message>
    <message>
        <source>Only two files open, into A and B: %1 and %2. Not opened: %3</source>
        <translation>Nur zwei Dateien werden geöffnet, in A und B: %1 und %2. Nicht geöffnet: %3</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Матрица A вырожденная, обратную вычислить невозможно</source>
        <translation>Matrix A ist singulär, ihre Inverse kann nicht berechnet werden</translation>
    </message>
    <message>
        <source>Матрица B вырожденная, обратную вычислить невозможно</source>
        <translation>Matrix B ist singulär, ihre Inverse kann nicht berechnet werden</translation>
    </message>
    <message>
        <source>значение «%3» попало бы в строку %1, столбец %2, а в матрице не больше 10 строк и 10 столбцов</source>
        <translation>der Wert „%3“ käme in Zeile %1, Spalte %2, eine Matrix hat aber höchstens 10 Zeilen und 10 Spalten</translation>
    </message>
    <message>
        <source>в строке %1, столбце %2 значение «%3» не является числом</source>
        <translation>der Wert „%3“ in Zeile %1, Spalte %2 ist keine Zahl</translation>
    </message>
    <message>
        <source>в строке %1, столбце %2 значение «%3» не помещается в число одинарной точности</source>
        <translation>der Wert „%3“ in Zeile %1, Spalte %2 passt in keine Zahl einfacher Genauigkeit</translation>
    </message>
    <message>
        <source>Матрица A вырожденная (ранг %1), систему A·X = B решить невозможно</source>
        <translation>Matrix A ist singulär (Rang %1), das System A·X = B kann nicht gelöst werden</translation>
    </message>
    <message>
        <source>в буфере обмена больше 16 МиБ текста, а столько не нужно ни одной матрице</source>
        <translation>die Zwischenablage enthält mehr als 16 MiB Text, weit mehr, als eine Matrix braucht</translation>
    </message>
    <message>
        <source>%1 is not a tab-separated table: %2</source>
        <translation>%1 ist keine durch Tabulatoren getrennte Tabelle: %2</translation>
    </message>
    <message>
        <source>%1 is not a comma-separated table: %2</source>
        <translation>%1 ist keine durch Kommas getrennte Tabelle: %2</translation>
    </message>
    <message>
        <source>%1 is not a table of values separated by tabs or spaces: %2</source>
        <translation>%1 ist keine Tabelle von durch Tabulatoren oder Leerzeichen getrennten Werten: %2</translation>
    </message>
    <message>
        <source>1 value</source>
        <translation>1 Wert</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 Werte</translation>
    </message>
    <message>
        <source>the value</source>
        <translation>der Wert</translation>
    </message>
    <message>
        <source>row %1, column %2: no value</source>
        <translation>Zeile %1, Spalte %2: kein Wert</translation>
    </message>
    <message>
        <source>row %1, column %2: %3 is not a number</source>
        <translation>Zeile %1, Spalte %2: %3 ist keine Zahl</translation>
    </message>
    <message>
        <source>row %1, column %2: %3 is beyond the single-precision range</source>
        <translation>Zeile %1, Spalte %2: %3 liegt außerhalb des Bereichs einfacher Genauigkeit</translation>
    </message>
    <message>
        <source>row %1: more than %2 rows</source>
        <translation>Zeile %1: mehr als %2 Zeilen</translation>
    </message>
    <message>
        <source>row %1, column %2: more than %3 columns</source>
        <translation>Zeile %1, Spalte %2: mehr als %3 Spalten</translation>
    </message>
    <message>
        <source>row %1, column %2: the row ends, but row 1 has %3</source>
        <translation>Zeile %1, Spalte %2: die Zeile endet, aber Zeile 1 hat %3</translation>
    </message>
    <message>
        <source>row %1, column %2: row 1 has only %3</source>
        <translation>Zeile %1, Spalte %2: Zeile 1 hat nur %3</translation>
    </message>
</context>
<context>
    <name>orvalen::GridClipboard</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
<context>
    <name>orvalen::MatrixFileDialogs</name>
    <message>
        <source>Matrix file (*.mtx)</source>
        <translation>Matrixdatei (*.mtx)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>orvalen::MatrixGrid</name>
    <message>
        <source>row %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
</context>
<context>
    <name>orvalen::NumberField</name>
    <message>
        <source>out of date: its matrix has changed since</source>
        <translation>veraltet: seine Matrix hat sich seitdem geändert</translation>
    </message>
</context>
<context>
    <name>orvalen::TfrmAbout</name>
    <message>
        <source>О программе...</source>
        <translation>Über das Programm...</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>for information and updates visit</source>
        <translation>Infos und Updates unter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>orvalen::TfrmMain</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Open a matrix file into the current operand</source>
        <translation>Eine Matrixdatei in den aktuellen Operanden öffnen</translation>
    </message>
    <message>
        <source>Save the current operand as its grid shows it</source>
        <translation>Den aktuellen Operanden so speichern, wie sein Gitter ihn zeigt</translation>
    </message>
    <message>
        <source>Zero matrix</source>
        <translation>Nullmatrix</translation>
    </message>
    <message>
        <source>Identity matrix</source>
        <translation>Einheitsmatrix</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transponieren</translation>
    </message>
    <message>
        <source>Inverse of the current operand into the result</source>
        <translation>Inverse des aktuellen Operanden ins Ergebnis</translation>
    </message>
    <message>
        <source>Determinant of the current matrix (A, B or the result)</source>
        <translation>Determinante der aktuellen Matrix (A, B oder Ergebnis)</translation>
    </message>
    <message>
        <source>A + B</source>
        <translation>A + B</translation>
    </message>
    <message>
        <source>A − B</source>
        <translation>A − B</translation>
    </message>
    <message>
        <source>A × B</source>
        <translation>A × B</translation>
    </message>
    <message>
        <source>Copy A to B</source>
        <translation>A nach B kopieren</translation>
    </message>
    <message>
        <source>Copy B to A</source>
        <translation>B nach A kopieren</translation>
    </message>
    <message>
        <source>Swap A and B</source>
        <translation>A und B tauschen</translation>
    </message>
    <message>
        <source>Copy the result into the current operand</source>
        <translation>Ergebnis in den aktuellen Operanden kopieren</translation>
    </message>
    <message>
        <source>Keyboard shortcuts...</source>
        <translation>Tastenkürzel...</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Tastenkürzel: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>Tab, Shift+Tab	Next and previous control</source>
        <translation>Tab, Umschalt+Tab	Nächstes und voriges Element</translation>
    </message>
    <message>
        <source>Enter, Space	Press the focused button</source>
        <translation>Eingabe, Leertaste	Die fokussierte Schaltfläche drücken</translation>
    </message>
    <message>
        <source>Arrows, Home, End, Page Up, Page Down	Move between cells (Ctrl+Home, Ctrl+End: first and last cell)</source>
        <translation>Pfeiltasten, Pos1, Ende, Bild auf, Bild ab	Von Zelle zu Zelle (Strg+Pos1, Strg+Ende: erste und letzte Zelle)</translation>
    </message>
    <message>
        <source>Typing, F2	Replace the cell, edit the cell; Escape cancels the edit</source>
        <translation>Tippen, F2	Die Zelle ersetzen, die Zelle bearbeiten; Esc bricht die Bearbeitung ab</translation>
    </message>
    <message>
        <source>Enter in a grid	Next cell down, then the top of the next column</source>
        <translation>Eingabe in einem Gitter	Nächste Zelle darunter, dann oben in der nächsten Spalte</translation>
    </message>
    <message>
        <source>Delete	Clear the cell</source>
        <translation>Entf	Die Zelle leeren</translation>
    </message>
    <message>
        <source>Up, Down in Rows or Cols	One row or column more or fewer</source>
        <translation>Auf, Ab in Zeilen oder Spalten	Eine Zeile oder Spalte mehr oder weniger</translation>
    </message>
    <message>
        <source>Shift+arrows, Ctrl+A in a grid	Select cells, select the whole matrix</source>
        <translation>Umschalt+Pfeiltasten, Strg+A in einem Gitter	Zellen auswählen, die ganze Matrix auswählen</translation>
    </message>
    <message>
        <source>Ctrl+C in a grid	Copy the selected cells</source>
        <translation>Strg+C in einem Gitter	Die ausgewählten Zellen kopieren</translation>
    </message>
    <message>
        <source>Ctrl+V or Shift+Insert in a grid	Paste cells at the selection (into A or B)</source>
        <translation>Strg+V oder Umschalt+Einfg in einem Gitter	Zellen an der Auswahl einfügen (in A oder B)</translation>
    </message>
    <message>
        <source>Ctrl+Z	Undo the last change of A, B or the result</source>
        <translation>Strg+Z	Die letzte Änderung von A, B oder dem Ergebnis rückgängig machen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z or Ctrl+Y	Redo</source>
        <translation>Strg+Umschalt+Z oder Strg+Y	Wiederherstellen</translation>
    </message>
    <message>
        <source>Menu, Shift+F10	The grid&apos;s menu in a grid, the window menu elsewhere</source>
        <translation>Menü, Umschalt+F10	In einem Gitter dessen Menü, sonst das Fenstermenü</translation>
    </message>
    <message>
        <source>F1	This list</source>
        <translation>F1	Diese Liste</translation>
    </message>
    <message>
        <source>Keyboard shortcuts. The current operand is the matrix A or B whose panel has or last had the focus.</source>
        <translation>Tastenkürzel. Der aktuelle Operand ist die Matrix A oder B, deren Bereich den Fokus hat oder zuletzt hatte.</translation>
    </message>
    <message>
        <source> Matrix A </source>
        <translation> Matrix A </translation>
    </message>
    <message>
        <source>det A=</source>
        <translation>det A=</translation>
    </message>
    <message>
        <source>Нулевая</source>
        <translation>Nullmatrix</translation>
    </message>
    <message>
        <source>Единичная</source>
        <translation>Einheitsmatrix</translation>
    </message>
    <message>
        <source>Транспонировать</source>
        <translation>Transponieren</translation>
    </message>
    <message>
        <source> Matrix B </source>
        <translation> Matrix B </translation>
    </message>
    <message>
        <source>det B=</source>
        <translation>det B=</translation>
    </message>
    <message>
        <source>Обменять A и B</source>
        <translation>A und B tauschen</translation>
    </message>
    <message>
        <source>Копировать A в B</source>
        <translation>A nach B kopieren</translation>
    </message>
    <message>
        <source>Копировать B в A</source>
        <translation>B nach A kopieren</translation>
    </message>
    <message>
        <source>Копировать результат в A</source>
        <translation>Ergebnis nach A kopieren</translation>
    </message>
    <message>
        <source>Копировать результат в B</source>
        <translation>Ergebnis nach B kopieren</translation>
    </message>
    <message>
        <source>Rows: </source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Cols: </source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source> Result matrix </source>
        <translation> Ergebnismatrix </translation>
    </message>
    <message>
        <source>det C=</source>
        <translation>det C=</translation>
    </message>
    <message>
        <source>Matrix A</source>
        <translation>Matrix A</translation>
    </message>
    <message>
        <source>Rows of A</source>
        <translation>Zeilen von A</translation>
    </message>
    <message>
        <source>Change rows of A</source>
        <translation>Zeilen von A ändern</translation>
    </message>
    <message>
        <source>Columns of A</source>
        <translation>Spalten von A</translation>
    </message>
    <message>
        <source>Change columns of A</source>
        <translation>Spalten von A ändern</translation>
    </message>
    <message>
        <source>Open into A</source>
        <translation>In A öffnen</translation>
    </message>
    <message>
        <source>Save A</source>
        <translation>A speichern</translation>
    </message>
    <message>
        <source>Make A zero</source>
        <translation>A zur Nullmatrix machen</translation>
    </message>
    <message>
        <source>Make A identity</source>
        <translation>A zur Einheitsmatrix machen</translation>
    </message>
    <message>
        <source>Transpose A</source>
        <translation>A transponieren</translation>
    </message>
    <message>
        <source>Cells of A</source>
        <translation>Zellen von A</translation>
    </message>
    <message>
        <source>Determinant of A</source>
        <translation>Determinante von A</translation>
    </message>
    <message>
        <source>Value of determinant of A</source>
        <translation>Wert der Determinante von A</translation>
    </message>
    <message>
        <source>Matrix B</source>
        <translation>Matrix B</translation>
    </message>
    <message>
        <source>Rows of B</source>
        <translation>Zeilen von B</translation>
    </message>
    <message>
        <source>Change rows of B</source>
        <translation>Zeilen von B ändern</translation>
    </message>
    <message>
        <source>Columns of B</source>
        <translation>Spalten von B</translation>
    </message>
    <message>
        <source>Change columns of B</source>
        <translation>Spalten von B ändern</translation>
    </message>
    <message>
        <source>Open into B</source>
        <translation>In B öffnen</translation>
    </message>
    <message>
        <source>Save B</source>
        <translation>B speichern</translation>
    </message>
    <message>
        <source>Make B zero</source>
        <translation>B zur Nullmatrix machen</translation>
    </message>
    <message>
        <source>Make B identity</source>
        <translation>B zur Einheitsmatrix machen</translation>
    </message>
    <message>
        <source>Transpose B</source>
        <translation>B transponieren</translation>
    </message>
    <message>
        <source>Cells of B</source>
        <translation>Zellen von B</translation>
    </message>
    <message>
        <source>Determinant of B</source>
        <translation>Determinante von B</translation>
    </message>
    <message>
        <source>Value of determinant of B</source>
        <translation>Wert der Determinante von B</translation>
    </message>
    <message>
        <source>Result matrix</source>
        <translation>Ergebnismatrix</translation>
    </message>
    <message>
        <source>Rows of the result</source>
        <translation>Zeilen des Ergebnisses</translation>
    </message>
    <message>
        <source>Columns of the result</source>
        <translation>Spalten des Ergebnisses</translation>
    </message>
    <message>
        <source>Cells of the result</source>
        <translation>Zellen des Ergebnisses</translation>
    </message>
    <message>
        <source>Determinant of the result</source>
        <translation>Determinante des Ergebnisses</translation>
    </message>
    <message>
        <source>Value of determinant of the result</source>
        <translation>Wert der Determinante des Ergebnisses</translation>
    </message>
    <message>
        <source>A plus B</source>
        <translation>A plus B</translation>
    </message>
    <message>
        <source>A minus B</source>
        <translation>A minus B</translation>
    </message>
    <message>
        <source>A times B</source>
        <translation>A mal B</translation>
    </message>
    <message>
        <source>Inverse of A</source>
        <translation>Inverse von A</translation>
    </message>
    <message>
        <source>Inverse of B</source>
        <translation>Inverse von B</translation>
    </message>
    <message>
        <source>Copy result to A</source>
        <translation>Ergebnis nach A kopieren</translation>
    </message>
    <message>
        <source>Copy result to B</source>
        <translation>Ergebnis nach B kopieren</translation>
    </message>
    <message>
        <source>&amp;Multiply %1 by...</source>
        <translation>%1 &amp;multiplizieren mit...</translation>
    </message>
    <message>
        <source>Multiply the current operand by a number...</source>
        <translation>Aktuellen Operanden mit einer Zahl multiplizieren...</translation>
    </message>
    <message>
        <source>Po&amp;wer of %1...</source>
        <translation>Pote&amp;nz von %1...</translation>
    </message>
    <message>
        <source>Power of the current operand...</source>
        <translation>Potenz des aktuellen Operanden...</translation>
    </message>
    <message>
        <source>&amp;Trace of %1</source>
        <translation>&amp;Spur von %1</translation>
    </message>
    <message>
        <source>Trace of the current operand</source>
        <translation>Spur des aktuellen Operanden</translation>
    </message>
    <message>
        <source>&amp;Rank of %1</source>
        <translation>&amp;Rang von %1</translation>
    </message>
    <message>
        <source>Rank of the current operand</source>
        <translation>Rang des aktuellen Operanden</translation>
    </message>
    <message>
        <source>&amp;Echelon form of %1</source>
        <translation>Stu&amp;fenform von %1</translation>
    </message>
    <message>
        <source>Reduced row echelon form of the current operand</source>
        <translation>Reduzierte Zeilenstufenform des aktuellen Operanden</translation>
    </message>
    <message>
        <source>Ad&amp;jugate of %1</source>
        <translation>Ad&amp;junkte von %1</translation>
    </message>
    <message>
        <source>Adjugate of the current operand</source>
        <translation>Adjunkte des aktuellen Operanden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number that fits a single. Type it as in a grid cell, for example %2 or 1E-3.</source>
        <translation>„%1“ ist keine Zahl im Bereich einfacher Genauigkeit. Geben Sie sie wie in einer Zelle ein, zum Beispiel %2 oder 1E-3.</translation>
    </message>
    <message>
        <source>Multiply %1 by the number:</source>
        <translation>%1 multiplizieren mit der Zahl:</translation>
    </message>
    <message>
        <source>Raise %1 to the power (a whole number from -1000 to 1000):</source>
        <translation>%1 potenzieren mit (einer ganzen Zahl von -1000 bis 1000):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number from -1000 to 1000.</source>
        <translation>„%1“ ist keine ganze Zahl von -1000 bis 1000.</translation>
    </message>
    <message>
        <source>Sol&amp;ve A·X = B</source>
        <translation>A·X = B &amp;lösen</translation>
    </message>
    <message>
        <source>Solve A·X = B exactly into the result</source>
        <translation>A·X = B exakt lösen, ins Ergebnis</translation>
    </message>
    <message>
        <source>&amp;More</source>
        <translation>&amp;Mehr</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Weitere Befehle</translation>
    </message>
    <message>
        <source>Multiply the current operand by a number, raise it to a power</source>
        <translation>Aktuellen Operanden mit einer Zahl multiplizieren, potenzieren</translation>
    </message>
    <message>
        <source>Trace, rank of the current operand into the result</source>
        <translation>Spur, Rang des aktuellen Operanden ins Ergebnis</translation>
    </message>
    <message>
        <source>Reduced row echelon form, adjugate of the current operand</source>
        <translation>Reduzierte Zeilenstufenform, Adjunkte des aktuellen Operanden</translation>
    </message>
    <message>
        <source>Opens a menu: multiply by a number, power, trace, rank, echelon form and adjugate of A or B, and solve A·X = B</source>
        <translation>Öffnet ein Menü: mit einer Zahl multiplizieren, Potenz, Spur, Rang, Stufenform und Adjunkte von A oder B, und A·X = B lösen</translation>
    </message>
    <message>
        <source>out of date</source>
        <translation>veraltet</translation>
    </message>
</context>
<context>
    <name>orvalen::WindowMenu</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>Ü&amp;ber das Programm...</translation>
    </message>
</context>
</TS>
