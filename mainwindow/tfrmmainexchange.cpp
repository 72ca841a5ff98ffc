// The window's exchange with other programs: Copy and Paste in the grids,
// and files and text dropped on the operand panels.

#include "tfrmmain.h"

#include "cellblock.h"
#include "copytext.h"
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

#include <stdexcept>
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
    const auto cellBlockOf = [this](std::string_view text) { return work.cellBlockOf(text); };
    for (Panel which : {Panel::A, Panel::B, Panel::C}) {
        auto *clipboard = new GridClipboard(
            grid(which), which == Panel::C ? GridClipboard::Paste::Refused : GridClipboard::Paste::Allowed,
            cellBlockOf);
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
        connect(drop, &MatrixDrop::fileDropped, this, [this, which](const QByteArray &fileName) {
            runGuarded([&] { work.openFile(which, fileName.toStdString()); });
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
    // What the user typed counts, as for Save: the cells go to the clipboard
    // as the matrix holds them, in full.
    if (which != Panel::C)
        commitPanel(which == Panel::A ? Operand::A : Operand::B);
    const auto range = grid(which)->selectedCells();
    if (!range)
        return;
    const TMatrix &m = work.matrix(which);
    auto *cells = new QMimeData;
    cells->setText(QString::fromStdString(
        formatCellBlock(m, range->top, range->left, range->bottom, range->right, work.decimalSeparator())));
    cells->setHtml(QString::fromStdString(
        formatCellBlockHtml(m, range->top, range->left, range->bottom, range->right, work.decimalSeparator())));
    QGuiApplication::clipboard()->setMimeData(cells);
}

void TfrmMain::pasteInto(Panel which, const QString &text, int row, int col)
{
    if (which == Panel::C)
        throw PasteRefused(pasteIntoResultMessage());
    const QByteArray utf8 = text.toUtf8();
    work.paste(which == Panel::A ? Operand::A : Operand::B, row, col, viewOf(utf8));
    // The pasted cells stay selected, as in a spreadsheet.
    const CellBlock block = work.cellBlockOf(viewOf(utf8));
    grid(which)->selectCells(
        {row, col, row + static_cast<int>(block.rows.size()) - 1, col + static_cast<int>(block.width()) - 1});
}

void TfrmMain::openStartFiles(const std::vector<std::string> &files)
{
    // Held back until the window shows: each failure is the one Open
    // reports, after a start in which nothing else could show it.
    std::vector<std::string> failures;
    for (std::size_t i = 0; i < files.size() && i < 2; ++i) {
        try {
            work.openFile(i == 0 ? Operand::A : Operand::B, files[i]);
        } catch (const std::exception &failure) {
            failures.emplace_back(failure.what());
        }
    }
    work.clearHistory();
    if (!failures.empty())
        QTimer::singleShot(0, this, [failures] {
            for (const std::string &failure : failures)
                reportError(std::runtime_error(failure));
        });
}

} // namespace orvalen
