#pragma once
// What the calculator window should hold after a sequence of user actions,
// worked out with the matrix library alone: the random-use test compares the
// real window against it after every step.

#include "arithmetic.h"
#include "cellcommit.h"
#include "commandavailability.h"
#include "determinant.h"
#include "errorreport.h"
#include "floaterrors.h"
#include "matrixbits.h"
#include "matrixfile.h"
#include "numbertext.h"
#include "panel.h"
#include "tmatrix.h"
#include "workspace.h"

#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace randomuse {

using orvalen::Operand;
using orvalen::Panel;
using orvalen::TMatrix;

using Cell = std::pair<int, int>; // row, column from 1

struct ExpectedMessage {
    orvalen::MessageKind kind;
    QString text;
    friend bool operator==(const ExpectedMessage &, const ExpectedMessage &) = default;
};

// The enabled state the window's buttons must show: the workspace's own rule.
using Availability = orvalen::CommandAvailability;

// Where the input focus is: inside grid A, inside grid B, or elsewhere.
enum class Focus { GridA, GridB, Elsewhere };

constexpr Focus gridFocus(Operand which)
{
    return which == Operand::A ? Focus::GridA : Focus::GridB;
}

class WindowModel {
public:
    explicit WindowModel(QString separator) : sep(std::move(separator)), sepUtf8(sep.toStdString())
    {
        A = orvalen::CreateMatrix(3, 3);
        B = orvalen::CreateMatrix(3, 3);
        C = orvalen::CreateMatrix(0, 0);
    }

    TMatrix A, B, C;
    std::array<std::string, 3> determinantTexts;
    // Cells typed since the last commit: their editor may still be open.
    std::array<std::map<Cell, QString>, 2> uncommitted;
    // Cells committed since the last refresh: they show the typing, or "0".
    std::array<std::map<Cell, QString>, 2> typedShown;
    Focus focus = Focus::Elsewhere;
    std::vector<ExpectedMessage> messages; // expected during the current step

    const QString &separator() const { return sep; }

    TMatrix &operand(Operand which) { return which == Operand::A ? A : B; }
    const TMatrix &matrix(Panel panel) const { return panel == Panel::A ? A : panel == Panel::B ? B : C; }

    // The element a typed text gives when committed; nothing when the cell
    // must turn into "0".
    std::optional<float> committedValue(const QString &text) const
    {
        const QByteArray utf8 = text.toUtf8();
        return orvalen::committedCellValue(std::string_view(utf8.constData(), std::size_t(utf8.size())), sepUtf8);
    }

    void typed(Operand which, Cell cell, const QString &text) { uncommitted[slot(which)][cell] = text; }

    void commit(Operand which)
    {
        change([&] {
            TMatrix &m = operand(which);
            for (const auto &[cell, text] : uncommitted[slot(which)]) {
                const std::optional<float> value = committedValue(text);
                m.Data(cell.first, cell.second) = value.value_or(0.0f);
                typedShown[slot(which)][cell] = value ? text : QStringLiteral("0");
            }
            uncommitted[slot(which)].clear();
        });
    }

    // The focus moves to a control; leaving a grid commits it.
    void focusMovesTo(Focus target)
    {
        for (Operand which : {Operand::A, Operand::B})
            if (focus == gridFocus(which) && target != focus)
                commit(which);
        focus = target;
    }

    void refresh(Panel panel)
    {
        if (panel == Panel::C)
            return;
        const std::size_t s = panel == Panel::A ? 0 : 1;
        uncommitted[s].clear();
        typedShown[s].clear();
    }

    void assign(Panel panel, const TMatrix &value)
    {
        change([&] {
            (panel == Panel::A ? A : panel == Panel::B ? B : C) = value;
            refresh(panel);
        });
    }

    // Runs a library computation the way a command does: an error it raises
    // is reported and nothing is assigned.
    void command(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const std::exception &error) {
            messages.push_back(
                {orvalen::MessageKind::Error, orvalen::errorReportText(QString::fromUtf8(error.what()))});
        }
    }

    void add()
    {
        command([this] { assign(Panel::C, orvalen::AddMatrices(A, B)); });
    }
    void subtract()
    {
        command([this] { assign(Panel::C, orvalen::SubMatrices(A, B)); });
    }
    void multiply()
    {
        command([this] { assign(Panel::C, orvalen::MulMatrices(A, B)); });
    }
    void inverse(Operand which)
    {
        command([this, which] {
            const TMatrix &m = operand(which);
            if (orvalen::Determinant(m) == 0.0f) {
                messages.push_back({orvalen::MessageKind::Plain, singularText(which)});
                return;
            }
            assign(Panel::C, orvalen::InverseMatrix(m));
        });
    }
    void determinant(Panel panel)
    {
        command([this, panel] {
            const std::string text = orvalen::formatGeneral(orvalen::Determinant(matrix(panel)), sepUtf8);
            change([&] { determinantTexts[std::size_t(panel)] = text; });
        });
    }
    void transpose(Operand which)
    {
        change([&] {
            commit(which);
            assign(panelOf(which), orvalen::TransposeMatrix(operand(which)));
        });
    }
    // Zero, Identity and a successful Open take the typed cells in first, as
    // a step of their own, so that Undo gives back what the user saw.
    void zero(Operand which)
    {
        commit(which);
        assign(panelOf(which), orvalen::CreateMatrix(operand(which).Rows, operand(which).Cols));
    }
    void identity(Operand which)
    {
        commit(which);
        assign(panelOf(which), orvalen::IdentityMatrix(operand(which).Rows));
    }
    void copyAtoB() { assign(Panel::B, A); }
    void copyBtoA() { assign(Panel::A, B); }
    void swap()
    {
        change([&] {
            std::swap(A, B);
            refresh(Panel::A);
            refresh(Panel::B);
        });
    }
    void copyResultTo(Operand which) { assign(panelOf(which), C); }

    // A dimension stepped by its spin control: nothing happens at the ends of
    // 1 ... 10; otherwise only Rows or Cols changes and the panel is redrawn.
    void stepDimension(Operand which, bool rows, int direction)
    {
        TMatrix &m = operand(which);
        int &dimension = rows ? m.Rows : m.Cols;
        const int next = std::clamp(dimension + direction, 1, orvalen::MaxDim);
        if (next == dimension)
            return;
        change([&] {
            dimension = next;
            refresh(panelOf(which));
        });
    }

    // Save writes the grid as the user sees it: the window commits it first.
    void save(Operand which) { commit(which); }
    // A failed read keeps the matrix, redraws the panel and is reported.
    void open(Operand which, const std::optional<std::string> &fileName)
    {
        if (fileName) {
            try {
                const TMatrix read = orvalen::readMatrixFile(*fileName);
                commit(which);
                assign(panelOf(which), read);
                return;
            } catch (const orvalen::MatrixFileError &error) {
                messages.push_back({orvalen::MessageKind::Error,
                                    orvalen::errorReportText(QString::fromStdString(
                                        orvalen::sourceWords(orvalen::openFailureText(*fileName, error))))});
            }
        }
        refresh(panelOf(which));
    }

    // A block of cell texts pasted with its first cell at cell: refused
    // whole, with the first faulty cell named, or committed with the typed
    // cells as one step, the matrix grown to hold it.
    void paste(Operand which, Cell at, const std::vector<std::vector<QString>> &block)
    {
        const TMatrix &m = operand(which);
        TMatrix pasted = m;
        const auto blank = [](const QString &text) { return QString(text).remove(' ').isEmpty(); };
        if (std::all_of(block.begin(), block.end(),
                        [&](const auto &row) { return std::all_of(row.begin(), row.end(), blank); }))
            return refusePaste(QStringLiteral("нет значений для вставки"));
        for (std::size_t i = 0; i < block.size(); ++i) {
            for (std::size_t j = 0; j < block[i].size(); ++j) {
                const int r = at.first + int(i);
                const int c = at.second + int(j);
                const QString &text = block[i][j];
                const QString where = QStringLiteral("в строке %1, столбце %2 значение «%3»").arg(r).arg(c).arg(text);
                if (r > orvalen::MaxDim || c > orvalen::MaxDim)
                    return refusePaste(QStringLiteral("значение «%1» попало бы в строку %2, столбец %3, а в матрице "
                                                      "не больше 10 строк и 10 столбцов")
                                           .arg(text)
                                           .arg(r)
                                           .arg(c));
                const QByteArray utf8 = text.toUtf8();
                // An empty cell is 0, as an emptied grid cell is.
                const orvalen::CellReading reading = blank(text)
                    ? orvalen::CellReading{orvalen::CellReading::Kind::Value, 0.0L}
                    : orvalen::readCell({utf8.constData(), std::size_t(utf8.size())}, sepUtf8);
                if (reading.kind == orvalen::CellReading::Kind::NotANumber)
                    return refusePaste(where + " не является числом");
                try {
                    if (reading.kind == orvalen::CellReading::Kind::BeyondExtended)
                        throw orvalen::FloatOverflowError();
                    pasted.Data(r, c) = orvalen::storeSingle(reading.value);
                } catch (const orvalen::FloatingPointError &) {
                    return refusePaste(where + " не помещается в число одинарной точности");
                }
                pasted.Rows = std::max(pasted.Rows, r);
                pasted.Cols = std::max(pasted.Cols, c);
            }
        }
        change([&] {
            commit(which);
            // The commit wrote only typed cells, which the block may cover.
            TMatrix result = operand(which);
            for (int r = 1; r <= orvalen::MaxDim; ++r)
                for (int c = 1; c <= orvalen::MaxDim; ++c)
                    if (pastedCell(at, block, r, c))
                        result.Data(r, c) = pasted.Data(r, c);
            result.Rows = pasted.Rows;
            result.Cols = pasted.Cols;
            assign(panelOf(which), result);
        });
    }

    // Undo and Redo, given where the focus is not in a grid: each step the
    // window took is taken back whole, and only a panel whose matrix changes
    // is redrawn.
    void undo() { stepThrough(undoStates, redoStates); }
    void redo() { stepThrough(redoStates, undoStates); }

    static QString singularText(Operand which)
    {
        return QString::fromStdString(orvalen::sourceWords(orvalen::singularMessage(which)));
    }

private:
    static std::size_t slot(Operand which) { return which == Operand::A ? 0 : 1; }

    struct State {
        TMatrix A, B, C;
        std::array<std::string, 3> determinantTexts;
        friend bool operator==(const State &, const State &) = default;
    };
    State state() const { return {A, B, C, determinantTexts}; }

    // Every change the window makes is one step, however many smaller
    // changes it is made of; a change that leaves everything equal is none.
    template <typename Action>
    void change(Action action)
    {
        if (changeDepth++ == 0)
            changeStart = state();
        struct End {
            WindowModel &model;
            ~End()
            {
                if (--model.changeDepth == 0 && !(model.state() == model.changeStart)) {
                    model.undoStates.push_back(model.changeStart);
                    model.redoStates.clear();
                }
            }
        } end{*this};
        action();
    }

    void stepThrough(std::vector<State> &from, std::vector<State> &to)
    {
        if (from.empty())
            return;
        to.push_back(state());
        const State target = from.back();
        from.pop_back();
        for (Panel panel : {Panel::A, Panel::B, Panel::C}) {
            TMatrix &m = panel == Panel::A ? A : panel == Panel::B ? B : C;
            const TMatrix &restored = panel == Panel::A ? target.A : panel == Panel::B ? target.B : target.C;
            if (!orvalen::sameBits(m, restored)) {
                m = restored;
                refresh(panel);
            }
        }
        determinantTexts = target.determinantTexts;
    }

    static bool pastedCell(Cell at, const std::vector<std::vector<QString>> &block, int r, int c)
    {
        const int i = r - at.first;
        const int j = c - at.second;
        return i >= 0 && j >= 0 && std::size_t(i) < block.size() && std::size_t(j) < block[std::size_t(i)].size();
    }

    void refusePaste(const QString &why)
    {
        messages.push_back({orvalen::MessageKind::Error, "Вставка отменена: " + why + "."});
    }

    std::vector<State> undoStates;
    std::vector<State> redoStates;
    int changeDepth = 0;
    State changeStart;

    QString sep;
    std::string sepUtf8;
};

} // namespace randomuse
