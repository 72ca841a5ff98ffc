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
// Building a dialog costs more than drawing the whole window (its icons, a
// file system model reading the folder) and a few megabytes that a session
// without files never needs, so each is built at its first use.
class MatrixFileDialogs : public FileChooser {
public:
    // The dialogs are children of owner, named dlgOpenMatrix and dlgSaveMatrix.
    explicit MatrixFileDialogs(QWidget *owner);

    std::optional<QString> chooseFileToOpen() override;
    std::optional<QString> chooseFileToSave() override;

private:
    struct RememberingDialog {
        const char *name;
        bool opens; // an open dialog, else a save dialog
        QFileDialog *dialog;
        QString lastFileName;
    };

    std::optional<QString> run(RememberingDialog &dialog);

    QWidget *window;
    RememberingDialog dlgOpenMatrix{"dlgOpenMatrix", true, nullptr, {}};
    RememberingDialog dlgSaveMatrix{"dlgSaveMatrix", false, nullptr, {}};
};

} // namespace orvalen
