<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>orvalen</name>
    <message>
        <source>Floating point overflow</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Invalid filename</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Invalid numeric input</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>larger than 16 MiB</source>
        <translation>larger than 16 MiB</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>not open for reading</source>
        <translation>not open for reading</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 is not a whole number</translation>
    </message>
    <message>
        <source>%1 is not a number</source>
        <translation>%1 is not a number</translation>
    </message>
    <message>
        <source>%1 is beyond the range of a single</source>
        <translation>%1 is beyond the range of a single</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1 x %2 is not a size from 0 x 0 to 10 x 10</source>
        <translation>%1 x %2 is not a size from 0 x 0 to 10 x 10</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>Вставка отменена: %1</source>
        <translation>Paste cancelled: %1</translation>
    </message>
    <message>
        <source>нет значений для вставки</source>
        <translation>there are no values to paste</translation>
    </message>
    <message>
        <source>В матрицу результата вставить нельзя: её заполняют только команды</source>
        <translation>Cannot paste into the result matrix: only commands fill it</translation>
    </message>
    <message>
        <source>%1 is not a matrix file: %2</source>
        <translation>%1 is not a matrix file: %2</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 is a folder</translation>
    </message>
    <message>
        <source>Only two files open, into A and B: %1 and %2. Not opened: %3</source>
        <translation>Only two files open, into A and B: %1 and %2. Not opened: %3</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>Матрица A вырожденная, обратную вычислить невозможно</source>
        <translation>Matrix A is singular, its inverse cannot be computed</translation>
    </message>
    <message>
        <source>Матрица B вырожденная, обратную вычислить невозможно</source>
        <translation>Matrix B is singular, its inverse cannot be computed</translation>
    </message>
    <message>
        <source>значение «%3» попало бы в строку %1, столбец %2, а в матрице не больше 10 строк и 10 столбцов</source>
        <translation>the value “%3” would land in row %1, column %2, and a matrix has at most 10 rows and 10 columns</translation>
    </message>
    <message>
        <source>в строке %1, столбце %2 значение «%3» не является числом</source>
        <translation>the value “%3” in row %1, column %2 is not a number</translation>
    </message>
    <message>
        <source>в строке %1, столбце %2 значение «%3» не помещается в число одинарной точности</source>
        <translation>the value “%3” in row %1, column %2 does not fit a single-precision number</translation>
    </message>
    <message>
        <source>Матрица A вырожденная (ранг %1), систему A·X = B решить невозможно</source>
        <translation>Matrix A is singular (rank %1), the system A·X = B cannot be solved</translation>
    </message>
    <message>
        <source>в буфере обмена больше 16 МиБ текста, а столько не нужно ни одной матрице</source>
        <translation>the clipboard holds more than 16 MiB of text, far more than any matrix needs</translation>
    </message>
    <message>
        <source>%1 is not a tab-separated table: %2</source>
        <translation>%1 is not a tab-separated table: %2</translation>
    </message>
    <message>
        <source>%1 is not a comma-separated table: %2</source>
        <translation>%1 is not a comma-separated table: %2</translation>
    </message>
    <message>
        <source>%1 is not a table of values separated by tabs or spaces: %2</source>
        <translation>%1 is not a table of values separated by tabs or spaces: %2</translation>
    </message>
    <message>
        <source>1 value</source>
        <translation>1 value</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 values</translation>
    </message>
    <message>
        <source>the value</source>
        <translation>the value</translation>
    </message>
    <message>
        <source>row %1, column %2: no value</source>
        <translation>row %1, column %2: no value</translation>
    </message>
    <message>
        <source>row %1, column %2: %3 is not a number</source>
        <translation>row %1, column %2: %3 is not a number</translation>
    </message>
    <message>
        <source>row %1, column %2: %3 is beyond the single-precision range</source>
        <translation>row %1, column %2: %3 is beyond the single-precision range</translation>
    </message>
    <message>
        <source>row %1: more than %2 rows</source>
        <translation>row %1: more than %2 rows</translation>
    </message>
    <message>
        <source>row %1, column %2: more than %3 columns</source>
        <translation>row %1, column %2: more than %3 columns</translation>
    </message>
    <message>
        <source>row %1, column %2: the row ends, but row 1 has %3</source>
        <translation>row %1, column %2: the row ends, but row 1 has %3</translation>
    </message>
    <message>
        <source>row %1, column %2: row 1 has only %3</source>
        <translation>row %1, column %2: row 1 has only %3</translation>
    </message>
</context>
<context>
    <name>orvalen::GridClipboard</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>Select &amp;all</translation>
    </message>
</context>
<context>
    <name>orvalen::MatrixFileDialogs</name>
    <message>
        <source>Matrix file (*.mtx)</source>
        <translation>Matrix file (*.mtx)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
</context>
<context>
    <name>orvalen::MatrixGrid</name>
    <message>
        <source>row %1, column %2</source>
        <translation>row %1, column %2</translation>
    </message>
</context>
<context>
    <name>orvalen::NumberField</name>
    <message>
        <source>out of date: its matrix has changed since</source>
        <translation>out of date: its matrix has changed since</translation>
    </message>
</context>
<context>
    <name>orvalen::TfrmAbout</name>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>for information and updates visit</source>
        <translation>for information and updates visit</translation>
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
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Open a matrix file into the current operand</source>
        <translation>Open a matrix file into the current operand</translation>
    </message>
    <message>
        <source>Save the current operand as its grid shows it</source>
        <translation>Save the current operand as its grid shows it</translation>
    </message>
    <message>
        <source>Zero matrix</source>
        <translation>Zero matrix</translation>
    </message>
    <message>
        <source>Identity matrix</source>
        <translation>Identity matrix</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>Inverse of the current operand into the result</source>
        <translation>Inverse of the current operand into the result</translation>
    </message>
    <message>
        <source>Determinant of the current matrix (A, B or the result)</source>
        <translation>Determinant of the current matrix (A, B or the result)</translation>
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
        <translation>Copy A to B</translation>
    </message>
    <message>
        <source>Copy B to A</source>
        <translation>Copy B to A</translation>
    </message>
    <message>
        <source>Swap A and B</source>
        <translation>Swap A and B</translation>
    </message>
    <message>
        <source>Copy the result into the current operand</source>
        <translation>Copy the result into the current operand</translation>
    </message>
    <message>
        <source>Keyboard shortcuts...</source>
        <translation>Keyboard shortcuts...</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Shortcut: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Tab, Shift+Tab	Next and previous control</source>
        <translation>Tab, Shift+Tab	Next and previous control</translation>
    </message>
    <message>
        <source>Enter, Space	Press the focused button</source>
        <translation>Enter, Space	Press the focused button</translation>
    </message>
    <message>
        <source>Arrows, Home, End, Page Up, Page Down	Move between cells (Ctrl+Home, Ctrl+End: first and last cell)</source>
        <translation>Arrows, Home, End, Page Up, Page Down	Move between cells (Ctrl+Home, Ctrl+End: first and last cell)</translation>
    </message>
    <message>
        <source>Typing, F2	Replace the cell, edit the cell; Escape cancels the edit</source>
        <translation>Typing, F2	Replace the cell, edit the cell; Escape cancels the edit</translation>
    </message>
    <message>
        <source>Enter in a grid	Next cell down, then the top of the next column</source>
        <translation>Enter in a grid	Next cell down, then the top of the next column</translation>
    </message>
    <message>
        <source>Delete	Clear the cell</source>
        <translation>Delete	Clear the cell</translation>
    </message>
    <message>
        <source>Up, Down in Rows or Cols	One row or column more or fewer</source>
        <translation>Up, Down in Rows or Cols	One row or column more or fewer</translation>
    </message>
    <message>
        <source>Shift+arrows, Ctrl+A in a grid	Select cells, select the whole matrix</source>
        <translation>Shift+arrows, Ctrl+A in a grid	Select cells, select the whole matrix</translation>
    </message>
    <message>
        <source>Ctrl+C in a grid	Copy the selected cells</source>
        <translation>Ctrl+C in a grid	Copy the selected cells</translation>
    </message>
    <message>
        <source>Ctrl+V or Shift+Insert in a grid	Paste cells at the selection (into A or B)</source>
        <translation>Ctrl+V or Shift+Insert in a grid	Paste cells at the selection (into A or B)</translation>
    </message>
    <message>
        <source>Ctrl+Z	Undo the last change of A, B or the result</source>
        <translation>Ctrl+Z	Undo the last change of A, B or the result</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z or Ctrl+Y	Redo</source>
        <translation>Ctrl+Shift+Z or Ctrl+Y	Redo</translation>
    </message>
    <message>
        <source>Menu, Shift+F10	The grid&apos;s menu in a grid, the window menu elsewhere</source>
        <translation>Menu, Shift+F10	The grid&apos;s menu in a grid, the window menu elsewhere</translation>
    </message>
    <message>
        <source>F1	This list</source>
        <translation>F1	This list</translation>
    </message>
    <message>
        <source>Keyboard shortcuts. The current operand is the matrix A or B whose panel has or last had the focus.</source>
        <translation>Keyboard shortcuts. The current operand is the matrix A or B whose panel has or last had the focus.</translation>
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
        <translation>Zero</translation>
    </message>
    <message>
        <source>Единичная</source>
        <translation>Identity</translation>
    </message>
    <message>
        <source>Транспонировать</source>
        <translation>Transpose</translation>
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
        <translation>Swap A and B</translation>
    </message>
    <message>
        <source>Копировать A в B</source>
        <translation>Copy A to B</translation>
    </message>
    <message>
        <source>Копировать B в A</source>
        <translation>Copy B to A</translation>
    </message>
    <message>
        <source>Копировать результат в A</source>
        <translation>Copy result to A</translation>
    </message>
    <message>
        <source>Копировать результат в B</source>
        <translation>Copy result to B</translation>
    </message>
    <message>
        <source>Rows: </source>
        <translation>Rows: </translation>
    </message>
    <message>
        <source>Cols: </source>
        <translation>Cols: </translation>
    </message>
    <message>
        <source> Result matrix </source>
        <translation> Result matrix </translation>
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
        <translation>Rows of A</translation>
    </message>
    <message>
        <source>Change rows of A</source>
        <translation>Change rows of A</translation>
    </message>
    <message>
        <source>Columns of A</source>
        <translation>Columns of A</translation>
    </message>
    <message>
        <source>Change columns of A</source>
        <translation>Change columns of A</translation>
    </message>
    <message>
        <source>Open into A</source>
        <translation>Open into A</translation>
    </message>
    <message>
        <source>Save A</source>
        <translation>Save A</translation>
    </message>
    <message>
        <source>Make A zero</source>
        <translation>Make A zero</translation>
    </message>
    <message>
        <source>Make A identity</source>
        <translation>Make A identity</translation>
    </message>
    <message>
        <source>Transpose A</source>
        <translation>Transpose A</translation>
    </message>
    <message>
        <source>Cells of A</source>
        <translation>Cells of A</translation>
    </message>
    <message>
        <source>Determinant of A</source>
        <translation>Determinant of A</translation>
    </message>
    <message>
        <source>Value of determinant of A</source>
        <translation>Value of determinant of A</translation>
    </message>
    <message>
        <source>Matrix B</source>
        <translation>Matrix B</translation>
    </message>
    <message>
        <source>Rows of B</source>
        <translation>Rows of B</translation>
    </message>
    <message>
        <source>Change rows of B</source>
        <translation>Change rows of B</translation>
    </message>
    <message>
        <source>Columns of B</source>
        <translation>Columns of B</translation>
    </message>
    <message>
        <source>Change columns of B</source>
        <translation>Change columns of B</translation>
    </message>
    <message>
        <source>Open into B</source>
        <translation>Open into B</translation>
    </message>
    <message>
        <source>Save B</source>
        <translation>Save B</translation>
    </message>
    <message>
        <source>Make B zero</source>
        <translation>Make B zero</translation>
    </message>
    <message>
        <source>Make B identity</source>
        <translation>Make B identity</translation>
    </message>
    <message>
        <source>Transpose B</source>
        <translation>Transpose B</translation>
    </message>
    <message>
        <source>Cells of B</source>
        <translation>Cells of B</translation>
    </message>
    <message>
        <source>Determinant of B</source>
        <translation>Determinant of B</translation>
    </message>
    <message>
        <source>Value of determinant of B</source>
        <translation>Value of determinant of B</translation>
    </message>
    <message>
        <source>Result matrix</source>
        <translation>Result matrix</translation>
    </message>
    <message>
        <source>Rows of the result</source>
        <translation>Rows of the result</translation>
    </message>
    <message>
        <source>Columns of the result</source>
        <translation>Columns of the result</translation>
    </message>
    <message>
        <source>Cells of the result</source>
        <translation>Cells of the result</translation>
    </message>
    <message>
        <source>Determinant of the result</source>
        <translation>Determinant of the result</translation>
    </message>
    <message>
        <source>Value of determinant of the result</source>
        <translation>Value of determinant of the result</translation>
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
        <translation>A times B</translation>
    </message>
    <message>
        <source>Inverse of A</source>
        <translation>Inverse of A</translation>
    </message>
    <message>
        <source>Inverse of B</source>
        <translation>Inverse of B</translation>
    </message>
    <message>
        <source>Copy result to A</source>
        <translation>Copy result to A</translation>
    </message>
    <message>
        <source>Copy result to B</source>
        <translation>Copy result to B</translation>
    </message>
    <message>
        <source>&amp;Multiply %1 by...</source>
        <translation>&amp;Multiply %1 by...</translation>
    </message>
    <message>
        <source>Multiply the current operand by a number...</source>
        <translation>Multiply the current operand by a number...</translation>
    </message>
    <message>
        <source>Po&amp;wer of %1...</source>
        <translation>Po&amp;wer of %1...</translation>
    </message>
    <message>
        <source>Power of the current operand...</source>
        <translation>Power of the current operand...</translation>
    </message>
    <message>
        <source>&amp;Trace of %1</source>
        <translation>&amp;Trace of %1</translation>
    </message>
    <message>
        <source>Trace of the current operand</source>
        <translation>Trace of the current operand</translation>
    </message>
    <message>
        <source>&amp;Rank of %1</source>
        <translation>&amp;Rank of %1</translation>
    </message>
    <message>
        <source>Rank of the current operand</source>
        <translation>Rank of the current operand</translation>
    </message>
    <message>
        <source>&amp;Echelon form of %1</source>
        <translation>&amp;Echelon form of %1</translation>
    </message>
    <message>
        <source>Reduced row echelon form of the current operand</source>
        <translation>Reduced row echelon form of the current operand</translation>
    </message>
    <message>
        <source>Ad&amp;jugate of %1</source>
        <translation>Ad&amp;jugate of %1</translation>
    </message>
    <message>
        <source>Adjugate of the current operand</source>
        <translation>Adjugate of the current operand</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number that fits a single. Type it as in a grid cell, for example %2 or 1E-3.</source>
        <translation>&quot;%1&quot; is not a number that fits a single. Type it as in a grid cell, for example %2 or 1E-3.</translation>
    </message>
    <message>
        <source>Multiply %1 by the number:</source>
        <translation>Multiply %1 by the number:</translation>
    </message>
    <message>
        <source>Raise %1 to the power (a whole number from -1000 to 1000):</source>
        <translation>Raise %1 to the power (a whole number from -1000 to 1000):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number from -1000 to 1000.</source>
        <translation>&quot;%1&quot; is not a whole number from -1000 to 1000.</translation>
    </message>
    <message>
        <source>Sol&amp;ve A·X = B</source>
        <translation>Sol&amp;ve A·X = B</translation>
    </message>
    <message>
        <source>Solve A·X = B exactly into the result</source>
        <translation>Solve A·X = B exactly into the result</translation>
    </message>
    <message>
        <source>&amp;More</source>
        <translation>&amp;More</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>More commands</translation>
    </message>
    <message>
        <source>Multiply the current operand by a number, raise it to a power</source>
        <translation>Multiply the current operand by a number, raise it to a power</translation>
    </message>
    <message>
        <source>Trace, rank of the current operand into the result</source>
        <translation>Trace, rank of the current operand into the result</translation>
    </message>
    <message>
        <source>Reduced row echelon form, adjugate of the current operand</source>
        <translation>Reduced row echelon form, adjugate of the current operand</translation>
    </message>
    <message>
        <source>Opens a menu: multiply by a number, power, trace, rank, echelon form and adjugate of A or B, and solve A·X = B</source>
        <translation>Opens a menu: multiply by a number, power, trace, rank, echelon form and adjugate of A or B, and solve A·X = B</translation>
    </message>
    <message>
        <source>out of date</source>
        <translation>out of date</translation>
    </message>
</context>
<context>
    <name>orvalen::WindowMenu</name>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
</context>
</TS>
