#include "filechooser.h"

#include "focusreturn.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>

namespace orvalen {
namespace {

QFileDialog *makeDialog(QWidget *window, const char *name, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(window);
    dialog->setObjectName(QString::fromLatin1(name));
    // Qt's own dialog, the same everywhere, and one the tests can drive.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("mtx"));
    dialog->setNameFilters({QCoreApplication::translate("orvalen::MatrixFileDialogs", "Matrix file (*.mtx)"),
                            QCoreApplication::translate("orvalen::MatrixFileDialogs", "All Files (*)")});
    dialog->setSizeGripEnabled(true);
    return dialog;
}

} // namespace

MatrixFileDialogs::MatrixFileDialogs(QWidget *owner) : window(owner) {}

std::optional<QString> MatrixFileDialogs::chooseFileToOpen()
{
    return run(dlgOpenMatrix);
}

std::optional<QString> MatrixFileDialogs::chooseFileToSave()
{
    return run(dlgSaveMatrix);
}

std::optional<QString> MatrixFileDialogs::run(RememberingDialog &remembering)
{
    if (!remembering.dialog)
        remembering.dialog = makeDialog(window, remembering.name,
                                        remembering.opens ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    QFileDialog *dialog = remembering.dialog;
    QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!remembering.lastFileName.isEmpty()) {
        dialog->selectFile(remembering.lastFileName);
        // Offered selected, so that typing a new name replaces it.
        if (name)
            name->selectAll();
    }
    int result = QDialog::Rejected;
    {
        const FocusReturn focusReturn;
        result = dialog->exec();
        // Qt leaves the name's completions open when Enter accepts the
        // dialog; left open, they would take the keys meant for the window.
        if (name && name->completer())
            name->completer()->popup()->hide();
    }
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    remembering.lastFileName = chosen.first();
    return remembering.lastFileName;
}

} // namespace orvalen
