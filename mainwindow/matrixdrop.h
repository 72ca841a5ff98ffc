#pragma once
// Drops on an operand's panel: a local file opens into the operand, text is
// pasted into its grid, at the cell it is dropped on.

#include <QByteArray>
#include <QObject>

#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace orvalen {

class MatrixGrid;

// What a drop brings: local files, text, or nothing the panel takes (a web
// address).
struct DroppedMatrix {
    enum class Kind { None, Files, Text } kind = Kind::None;
    QString content;                    // the text
    std::vector<std::string> fileNames; // the files' names, as the system's bytes, in the drop's order
};
DroppedMatrix droppedMatrix(const QMimeData *data);

class MatrixDrop : public QObject {
    Q_OBJECT
public:
    // Makes panel take drops; grid is the panel's grid. A child of panel.
    MatrixDrop(QWidget *panel, MatrixGrid *grid);

signals:
    void filesDropped(const std::vector<std::string> &fileNames);
    // Text dropped with its first cell at (row, col), counted from 1.
    void textDropped(const QString &text, int row, int col);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *panel;
    MatrixGrid *grid;
};

} // namespace orvalen
