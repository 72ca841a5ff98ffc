#include "commands.h"

#include "commandline.h"

#include "displaytext.h"
#include "exact.h"
#include "matrices.h"
#include "safesave.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <variant>

namespace orvalen::calc {

namespace {

// The command was offered but could not give a result; exit status 1.
class CalculationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string sizeText(const TMatrix &m)
{
    return formatInteger(m.Rows) + " x " + formatInteger(m.Cols);
}

// An input whose place is lost with its fault: its text went wrong in the
// middle of a matrix, or it could not be read at all.
class UnreadableInput : public UsageError {
public:
    using UsageError::UsageError;
};

// An input read past its last matrix in a batch, and how many it held.
struct InputEnded {
    std::string name;
    int matrices;
};

std::string matrixCount(int count)
{
    return std::to_string(count) + (count == 1 ? " matrix" : " matrices");
}

bool blanksOnly(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The operands' matrices, all in one format; standard input is read once,
// so "add - -" adds the matrix on standard input to itself. In a batch
// every input gives its next matrix on each round, the same one to every
// operand that names it.
class Operands {
public:
    Operands(int inputFd, MatrixFormat format, bool batch) : inputFd(inputFd), format(format), batch(batch) {}

    // An input that cannot be read or holds no matrix is a wrong use, with
    // its cause: "a.mtx: Permission denied", "-: line 3: 'x' is not a number".
    TMatrix load(const std::string &name)
    {
        const auto [entry, added] = inputs.try_emplace(name);
        if (added)
            order.push_back(name);
        Input &input = entry->second;
        if (input.round == round && input.matrix)
            return *input.matrix;
        if (input.round == round)
            throw UsageError(displayName(name) + ": not a matrix");
        try {
            input.matrix = readNext(name, input);
        } catch (const MatrixFileError &error) {
            throw UnreadableInput(placeOfFault(name, input, false) + ": " + error.what());
        } catch (const TableError &error) {
            // The block was read whole: the input's next matrix is the
            // next block, and this round has had its matrix.
            const std::string place = placeOfFault(name, input, true);
            countMatrix(input);
            throw UsageError(place + ": " + error.what());
        }
        if (!input.matrix) {
            if (batch)
                throw InputEnded{name, input.matrices};
            // Standard input at its end: a shell loop reading it stops.
            throw UsageError(shownName(name) + ": no matrix");
        }
        countMatrix(input);
        return *input.matrix;
    }

    // The input as messages name it; in a batch with the number and the
    // first line of its present matrix: "a.mtx, matrix 3 (line 21)".
    std::string displayName(const std::string &name) const
    {
        const auto found = inputs.find(name);
        if (!batch || found == inputs.end())
            return shownName(name);
        return shownName(name) + ", matrix " + std::to_string(found->second.matrices) + " (line "
            + std::to_string(found->second.line) + ")";
    }

    // The matrices of the present round, for a fault that is theirs
    // together, such as an overflow.
    std::string roundPlace() const
    {
        std::string place;
        for (const std::string &name : order)
            if (inputs.at(name).round == round)
                place += (place.empty() ? "" : " and ") + displayName(name);
        return place;
    }

    // Starts the next round of a batch; false when the round read no input,
    // as zero and identity do, which give one result.
    bool nextRound()
    {
        if (inputs.empty())
            return false;
        ++round;
        return true;
    }

    // One input has ended; so must every other, at the same round.
    void expectAllEnded(const InputEnded &ended)
    {
        for (const std::string &name : order) {
            if (name == ended.name)
                continue;
            if (inputs.at(name).round != round) {
                try {
                    load(name);
                } catch (const InputEnded &) {
                    continue;
                } catch (const UnreadableInput &) {
                    throw;
                } catch (const UsageError &) {
                    // A block that is no matrix is still one more block.
                }
            }
            throw UsageError(shownName(ended.name) + " ends after " + matrixCount(ended.matrices) + " but "
                             + shownName(name) + " holds more");
        }
    }

    // After a fault that skips the round, the inputs it had not read yet
    // give up their matrices too, so that the next round pairs the next
    // ones. Their own faults are reported in turn.
    void completeRound(const std::function<void(const std::runtime_error &, int)> &report)
    {
        for (const std::string &name : order) {
            if (inputs.at(name).round == round)
                continue;
            try {
                load(name);
            } catch (const InputEnded &ended) {
                expectAllEnded(ended);
            } catch (const UnreadableInput &) {
                throw;
            } catch (const UsageError &error) {
                report(error, WrongUse);
            }
        }
    }

private:
    struct Input {
        std::unique_ptr<BatchInput> reader;
        std::optional<TMatrix> matrix;
        int round = 0;
        int matrices = 0;
        int line = 1;
    };

    void countMatrix(Input &input)
    {
        input.round = round;
        ++input.matrices;
        input.line = input.reader ? input.reader->itemLine() : 1;
    }

    static std::string shownName(const std::string &name)
    {
        return name == "-" ? "standard input" : displayFileName(name);
    }

    // A fault while reading the next matrix of a batch names that matrix;
    // the matrix file's own messages give their line.
    std::string placeOfFault(const std::string &name, const Input &input, bool withLine) const
    {
        if (!batch)
            return shownName(name);
        std::string place = shownName(name) + ", matrix " + std::to_string(input.matrices + 1);
        if (withLine && input.reader)
            place += " (line " + std::to_string(input.reader->itemLine()) + ")";
        return place;
    }

    std::optional<TMatrix> readNext(const std::string &name, Input &input)
    {
        if (!batch && name != "-")
            return format == MatrixFormat::Mtx ? readMatrixFile(name) : parseTable(readInputFile(name), format);
        if (!batch && format != MatrixFormat::Mtx) {
            const std::string text = readInputStream(inputFd);
            return blanksOnly(text) ? std::nullopt : std::optional(parseTable(text, format));
        }
        if (!input.reader)
            input.reader = name == "-" ? std::make_unique<BatchInput>(
                               inputFd, batch ? BatchInput::Limit::EachItem : BatchInput::Limit::WholeInput)
                                       : std::make_unique<BatchInput>(name);
        if (format == MatrixFormat::Mtx) {
            std::optional<TMatrix> m = input.reader->nextMatrix();
            // The next command of a shell loop over the same standard input
            // reads the next matrix.
            if (!batch)
                input.reader->giveBackUnread();
            return m;
        }
        const std::optional<std::string> block = input.reader->nextBlock();
        return block ? std::optional(parseTable(*block, format)) : std::nullopt;
    }

    int inputFd;
    MatrixFormat format;
    bool batch;
    int round = 1;
    std::map<std::string, Input> inputs;
    std::vector<std::string> order; // of the operands that first named them
};

// ROWS, COLS and N take the range of the calculator's size controls.
std::int32_t dimension(const std::string &text, const char *what)
{
    std::int32_t value = 0;
    // from_chars accepts no leading space or plus sign and stops at the first character that does
    // not fit. "3x" therefore yields 3 with end before the x, which the comparison with the text's
    // end refuses. Empty text and numbers too large for 32 bits set error; "0", "-1" and "11"
    // parse and fail the range test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > MaxDim)
        throw UsageError(std::string(what) + " must be a whole number from 1 to 10, not \"" + text + "\"");
    return value;
}

TMatrix square(Operands &operands, const std::string &name)
{
    const TMatrix m = operands.load(name);
    if (!isSquare(m))
        throw UsageError(operands.displayName(name) + ": the matrix is " + sizeText(m) + ", not square");
    return m;
}

struct TwoMatrices {
    TMatrix a;
    TMatrix b;
};

TwoMatrices sameSize(Operands &operands, const std::string &first, const std::string &second)
{
    TwoMatrices both{operands.load(first), operands.load(second)};
    if (!sameShape(both.a, both.b))
        throw UsageError(operands.displayName(first) + " is " + sizeText(both.a) + " and "
                         + operands.displayName(second) + " is " + sizeText(both.b) + ": the sizes differ");
    return both;
}

TwoMatrices chained(Operands &operands, const std::string &first, const std::string &second)
{
    TwoMatrices both{operands.load(first), operands.load(second)};
    if (!chainable(both.a, both.b))
        throw UsageError(operands.displayName(first) + " has " + formatInteger(both.a.Cols) + " columns but "
                         + operands.displayName(second) + " has " + formatInteger(both.b.Rows) + " rows");
    return both;
}

TMatrix inverse(Operands &operands, const std::string &name)
{
    // One expansion gives both the determinant for the test and the inverse.
    const Inversion inversion = InvertMatrix(square(operands, name));
    if (inversion.Determinant == 0.0f)
        throw CalculationError(operands.displayName(name) + ": the matrix is singular, its inverse cannot be computed");
    return inversion.Inverse;
}

// K of scale: a number as a grid cell takes it, with a point, that fits a single.
float scalar(const std::string &text)
{
    const std::optional<long double> value = parseCell(text, ".");
    try {
        if (value)
            return storeSingle(*value);
    } catch (const FloatingPointError &) {}
    throw UsageError("K must be a number within the single range, not \"" + text + "\"");
}

// N of power.
std::int32_t power(const std::string &text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < -MaxPower || value > MaxPower)
        throw UsageError("N must be a whole number from -1000 to 1000, not \"" + text + "\"");
    return value;
}

TMatrix matrixPower(Operands &operands, const std::string &exponent, const std::string &name)
{
    const std::int32_t n = power(exponent);
    try {
        return MatrixPower(square(operands, name), n);
    } catch (const SingularMatrixError &error) {
        throw CalculationError(operands.displayName(name) + ": " + error.what());
    }
}

TMatrix solve(Operands &operands, const std::string &first, const std::string &second)
{
    const TMatrix a = square(operands, first);
    const TMatrix b = operands.load(second);
    if (b.Rows != a.Rows)
        throw UsageError(operands.displayName(first) + " has " + formatInteger(a.Rows) + " rows but "
                         + operands.displayName(second) + " has " + formatInteger(b.Rows));
    try {
        return Solve(a, b);
    } catch (const SingularSystemError &error) {
        throw CalculationError(operands.displayName(first) + ": " + error.what());
    }
}

// A matrix, or the text line of a number.
using Result = std::variant<TMatrix, std::string>;

struct Command {
    std::string_view name;
    std::size_t operandCount;
    // Prints a number rather than a matrix, so -o has nothing to take.
    bool printsNumber;
    std::function<Result(Operands &, const std::vector<std::string> &)> run;
};

const Command commands[] = {
    {"show", 1, false, [](Operands &o, const auto &args) { return Result(o.load(args[0])); }},
    {"det", 1, true,
     [](Operands &o, const auto &args) { return Result(formatGeneral(Determinant(square(o, args[0])), ".") + "\n"); }},
    {"inv", 1, false, [](Operands &o, const auto &args) { return Result(inverse(o, args[0])); }},
    {"transpose", 1, false, [](Operands &o, const auto &args) { return Result(TransposeMatrix(square(o, args[0]))); }},
    {"add", 2, false,
     [](Operands &o, const auto &args) {
         const auto [a, b] = sameSize(o, args[0], args[1]);
         return Result(AddMatrices(a, b));
     }},
    {"sub", 2, false,
     [](Operands &o, const auto &args) {
         const auto [a, b] = sameSize(o, args[0], args[1]);
         return Result(SubMatrices(a, b));
     }},
    {"mul", 2, false,
     [](Operands &o, const auto &args) {
         const auto [a, b] = chained(o, args[0], args[1]);
         return Result(MulMatrices(a, b));
     }},
    {"zero", 2, false,
     [](Operands &, const auto &args) {
         return Result(CreateMatrix(dimension(args[0], "ROWS"), dimension(args[1], "COLS")));
     }},
    {"identity", 1, false,
     [](Operands &, const auto &args) { return Result(IdentityMatrix(dimension(args[0], "N"))); }},
    {"scale", 2, false,
     [](Operands &o, const auto &args) { return Result(ScaleMatrix(scalar(args[0]), o.load(args[1]))); }},
    {"power", 2, false, [](Operands &o, const auto &args) { return Result(matrixPower(o, args[0], args[1])); }},
    {"trace", 1, true,
     [](Operands &o, const auto &args) { return Result(formatGeneral(Trace(square(o, args[0])), ".") + "\n"); }},
    {"adj", 1, false, [](Operands &o, const auto &args) { return Result(Adjugate(square(o, args[0]))); }},
    {"rank", 1, true,
     [](Operands &o, const auto &args) { return Result(formatInteger(Rank(o.load(args[0]))) + "\n"); }},
    {"rref", 1, false, [](Operands &o, const auto &args) { return Result(ReducedRowEchelon(o.load(args[0]))); }},
    {"solve", 2, false, [](Operands &o, const auto &args) { return Result(solve(o, args[0], args[1])); }},
};

const Command &findCommand(const Invocation &invocation)
{
    // The name is matched before the operands are counted, so "add a.mtx" is told "add takes 2
    // arguments, not 1" and not that the command is unknown. The reference returned leads into the
    // constant table and stays valid.
    for (const Command &command : commands) {
        if (command.name != invocation.command)
            continue;
        if (invocation.operands.size() != command.operandCount)
            throw UsageError(invocation.command + " takes " + std::to_string(command.operandCount)
                             + (command.operandCount == 1 ? " argument" : " arguments") + ", not "
                             + std::to_string(invocation.operands.size()));
        return command;
    }
    throw UsageError("unknown command " + invocation.command + " (see --help)");
}

// Everything written to the stream is held back until the flush, which
// shows whether it arrived.
void writeOut(std::ostream &output, std::string_view bytes)
{
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    output.flush();
    // The stream's state covers the write and the flush together. The help and version texts pass
    // through here as well, so they too end with status 1 when they cannot be written.
    if (!output)
        throw CalculationError("standard output: cannot write the result");
}

void saveResult(const std::string &fileName, std::string_view bytes)
{
    try {
        // In a pipeline a FIFO's reader may come later: it is waited for.
        writeFileSafely(fileName, bytes, PipeWait::WaitForReader);
    } catch (const InOutError &error) {
        std::string message = displayFileName(fileName) + ": " + error.what();
        // "I/O error 27" alone says little on a terminal; the system's words follow.
        if (!hasOwnText(error.code()) && error.errnoValue() != 0)
            if (const char *cause = strerrordesc_np(error.errnoValue()))
                message += std::string(" (") + cause + ")";
        throw CalculationError(message);
    }
}

// Where the results go: standard output as each one is ready, so that a
// batch's reader sees it at once; a file saved once, when all are there.
class Results {
public:
    Results(const Invocation &invocation, std::ostream &output) : invocation(invocation), output(output) {}

    void deliver(const Result &result)
    {
        if (const auto *text = std::get_if<std::string>(&result)) {
            writeOut(output, *text);
            return;
        }
        std::string bytes = formatMatrix(std::get<TMatrix>(result), invocation.outputFormat);
        // Matrix files end where their size says; the other forms' blocks
        // are told apart by a blank line, as a batch reads them.
        if (matrices++ > 0 && invocation.outputFormat != MatrixFormat::Mtx)
            bytes.insert(0, "\n");
        if (toFile())
            saved += bytes;
        else
            writeOut(output, bytes);
    }

    void finish() const
    {
        if (toFile())
            saveResult(*invocation.outputFile, saved);
    }

    // A batch that stopped at a fault keeps the results before it.
    void finishBeforeFault(std::ostream &errors) const
    {
        if (matrices == 0)
            return;
        try {
            finish();
        } catch (const CalculationError &error) {
            errors << "orvalen-calc: " << error.what() << '\n';
        }
    }

private:
    bool toFile() const { return invocation.outputFile && *invocation.outputFile != "-"; }

    const Invocation &invocation;
    std::ostream &output;
    std::string saved;
    int matrices = 0;
};

// One result, or with --each one for each round of matrices; the exit
// status, which with --keep-going is that of the worst fault gone past.
int runCommand(const Command &command, const Invocation &invocation, int inputFd, std::ostream &output,
               std::ostream &errors)
{
    Operands operands(inputFd, invocation.inputFormat, invocation.each);
    Results results(invocation, output);
    int status = Done;
    const auto report = [&](const std::runtime_error &fault, int faultStatus) {
        if (!invocation.keepGoing)
            throw;
        errors << "orvalen-calc: " << fault.what() << '\n';
        status = std::max(status, faultStatus);
    };
    try {
        do {
            std::optional<Result> result;
            try {
                try {
                    result = command.run(operands, invocation.operands);
                } catch (const FloatingPointError &error) {
                    if (!invocation.each)
                        throw;
                    throw CalculationError(operands.roundPlace() + ": " + error.what());
                }
            } catch (const InputEnded &ended) {
                operands.expectAllEnded(ended);
                break;
            } catch (const UnreadableInput &) {
                throw;
            } catch (const UsageError &error) {
                report(error, WrongUse);
            } catch (const CalculationError &error) {
                report(error, Failed);
            }
            if (result)
                results.deliver(*result);
            else
                operands.completeRound(report);
        } while (invocation.each && operands.nextRound());
    } catch (...) {
        if (invocation.each)
            results.finishBeforeFault(errors);
        throw;
    }
    results.finish();
    return status;
}

} // namespace

int runCalc(std::span<const std::string> arguments, int inputFd, std::ostream &output, std::ostream &errors)
{
    try {
        const Invocation invocation = parseCommandLine(arguments);
        if (invocation.help) {
            writeOut(output, usageText());
            return Done;
        }
        if (invocation.version) {
            writeOut(output, versionText());
            return Done;
        }
        const Command &command = findCommand(invocation);
        if (invocation.outputFile && command.printsNumber)
            throw UsageError("-o takes a matrix result; " + std::string(command.name) + " prints a number");
        return runCommand(command, invocation, inputFd, output, errors);
    } catch (const UsageError &error) {
        errors << "orvalen-calc: " << error.what() << '\n';
        return WrongUse;
    } catch (const CalculationError &error) {
        errors << "orvalen-calc: " << error.what() << '\n';
        return Failed;
    } catch (const FloatingPointError &error) {
        // The calculator's error report, for a tool: the error's own text.
        errors << "orvalen-calc: " << error.what() << '\n';
        return Failed;
    }
}

} // namespace orvalen::calc
