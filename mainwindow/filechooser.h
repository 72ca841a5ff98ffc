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
//
// Building the two dialogs costs more than drawing the whole window (their
// icons, a file system model reading the folder), so they are built just
// after the window's first frame, or at their first use if that comes sooner.
class MatrixFileDialogs : public FileChooser {
public:
    // The dialogs are children of owner, named dlgOpenMatrix and dlgSaveMatrix.
    explicit MatrixFileDialogs(QWidget *owner);

    std::optional<QString> chooseFileToOpen() override;
    std::optional<QString> chooseFileToSave() override;

private:
    struct RememberingDialog {
        QFileDialog *dialog;
        QString lastFileName;
    };

    void buildDialogs();
    std::optional<QString> run(RememberingDialog &dialog);

    QWidget *window;
    RememberingDialog dlgOpenMatrix{};
    RememberingDialog dlgSaveMatrix{};
};

} // namespace orvalen
