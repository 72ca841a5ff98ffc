#pragma once
// Where the window asks which matrix file to open or to save: the Qt file
// dialogs in the program, a scripted answer in the tests.

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

namespace orvalen {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen() = 0;
    virtual std::optional<QString> chooseFileToSave() = 0;
};

// One open dialog and one save dialog for both operands; each remembers the
// last file chosen in it and offers it again.
class MatrixFileDialogs : public FileChooser {
public:
    // The dialogs are children of window, named dlgOpenMatrix and dlgSaveMatrix.
    explicit MatrixFileDialogs(QWidget *window);

    std::optional<QString> chooseFileToOpen() override;
    std::optional<QString> chooseFileToSave() override;

private:
    struct RememberingDialog {
        QFileDialog *dialog;
        QString lastFileName;
    };

    static std::optional<QString> run(RememberingDialog &dialog);

    RememberingDialog dlgOpenMatrix;
    RememberingDialog dlgSaveMatrix;
};

} // namespace orvalen
