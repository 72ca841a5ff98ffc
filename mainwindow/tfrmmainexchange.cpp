// The window's exchange with other programs: Copy and Paste in the grids,
// and files and text dropped on the operand panels.

#include "tfrmmain.h"

#include "errorreport.h"
#include "gridclipboard.h"
#include "matrixdrop.h"
#include "matrixgrid.h"
#include "pasteplan.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <exception>
#include <vector>

namespace orvalen {
namespace {

std::string_view viewOf(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

void TfrmMain::createExchange()
{
    const auto editorPaste = [this](std::string_view text) { return work.editorPaste(text); };
    for (Panel which : {Panel::A, Panel::B, Panel::C}) {
        auto *clipboard = new GridClipboard(
            grid(which), which == Panel::C ? GridClipboard::Paste::Refused : GridClipboard::Paste::Allowed,
            editorPaste);
        connect(clipboard, &GridClipboard::copyRequested, this,
                [this, which] { runGuarded([this, which] { copyFrom(which); }); });
        connect(clipboard, &GridClipboard::pasteTooLarge, this,
                [this] { runGuarded([] { throw PasteRefused(pasteTooLargeMessage()); }); });
        connect(clipboard, &GridClipboard::pasteRequested, this, [this, which](const QString &text, int row, int col) {
            runGuarded([&] { pasteInto(which, text, row, col); });
        });
    }
    for (Operand which : {Operand::A, Operand::B}) {
        auto *drop = new MatrixDrop(panel(which).group, panel(which).grid);
        connect(drop, &MatrixDrop::filesDropped, this, [this, which](const std::vector<std::string> &fileNames) {
            // One file opens into the panel it is dropped on; several, as
            // orvalen FILE_A FILE_B opens them, into A and B.
            if (fileNames.size() == 1)
                runGuarded([&] { work.openFile(which, fileNames.front()); });
            else
                for (const UserText &report : work.openFiles(fileNames))
                    reportError(UserError(report));
        });
        connect(drop, &MatrixDrop::textDropped, this, [this, which](const QString &text, int row, int col) {
            runGuarded([&] { pasteInto(panelOf(which), text, row, col); });
        });
    }
}

MatrixGrid *TfrmMain::grid(Panel which)
{
    switch (which) {
    case Panel::A: return panelA.grid;
    case Panel::B: return panelB.grid;
    case Panel::C: break;
    }
    return grdMatC;
}

void TfrmMain::copyFrom(Panel which)
{
    const auto range = grid(which)->selectedCells();
    if (!range)
        return;
    const CopiedCells copied = work.copy(which, {range->top, range->left, range->bottom, range->right});
    auto *cells = new QMimeData;
    cells->setText(QString::fromStdString(copied.text));
    cells->setHtml(QString::fromStdString(copied.html));
    QGuiApplication::clipboard()->setMimeData(cells);
}

void TfrmMain::pasteInto(Panel which, const QString &text, int row, int col)
{
    const QByteArray utf8 = text.toUtf8();
    const CellRectangle pasted = work.paste(which, row, col, viewOf(utf8));
    // The pasted cells stay selected, as in a spreadsheet.
    grid(which)->selectCells({pasted.top, pasted.left, pasted.bottom, pasted.right});
}

void TfrmMain::openStartFiles(const std::vector<std::string> &files)
{
    // Held back until the window shows: each failure is the one Open
    // reports, after a start in which nothing else could show it.
    const std::vector<UserText> failures = work.openStartFiles(files);
    if (!failures.empty())
        QTimer::singleShot(0, this, [failures] {
            for (const UserText &failure : failures)
                reportError(UserError(failure));
        });
}

} // namespace orvalen
