#include "commands.h"

#include "commandline.h"

#include "displaytext.h"
#include "exact.h"
#include "matrices.h"
#include "safesave.h"

#include <charconv>
#include <cstring>
#include <functional>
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

// The operands' matrices, all in one format; standard input is read once,
// so "add - -" adds the matrix on standard input to itself.
class Operands {
public:
    Operands(int inputFd, MatrixFormat format) : inputFd(inputFd), format(format) {}

    // An input that cannot be read or holds no matrix is a wrong use, with
    // its cause: "a.mtx: Permission denied", "-: line 3: 'x' is not a number".
    TMatrix load(const std::string &name)
    {
        try {
            if (name != "-")
                return format == MatrixFormat::Mtx ? readMatrixFile(name) : parseTable(readInputFile(name), format);
            if (!standardInput)
                standardInput = format == MatrixFormat::Mtx ? readMatrixStream(inputFd)
                                                            : parseTable(readInputStream(inputFd), format);
            return *standardInput;
        } catch (const MatrixFileError &error) {
            throw UsageError(displayName(name) + ": " + error.what());
        } catch (const TableError &error) {
            throw UsageError(displayName(name) + ": " + error.what());
        }
    }

    static std::string displayName(const std::string &name)
    {
        return name == "-" ? "standard input" : displayFileName(name);
    }

private:
    int inputFd;
    MatrixFormat format;
    std::optional<TMatrix> standardInput;
};

// ROWS, COLS and N take the range of the calculator's size controls.
std::int32_t dimension(const std::string &text, const char *what)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > MaxDim)
        throw UsageError(std::string(what) + " must be a whole number from 1 to 10, not \"" + text + "\"");
    return value;
}

TMatrix square(Operands &operands, const std::string &name)
{
    const TMatrix m = operands.load(name);
    if (!isSquare(m))
        throw UsageError(Operands::displayName(name) + ": the matrix is " + sizeText(m) + ", not square");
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
        throw UsageError(Operands::displayName(first) + " is " + sizeText(both.a) + " and "
                         + Operands::displayName(second) + " is " + sizeText(both.b) + ": the sizes differ");
    return both;
}

TwoMatrices chained(Operands &operands, const std::string &first, const std::string &second)
{
    TwoMatrices both{operands.load(first), operands.load(second)};
    if (!chainable(both.a, both.b))
        throw UsageError(Operands::displayName(first) + " has " + formatInteger(both.a.Cols) + " columns but "
                         + Operands::displayName(second) + " has " + formatInteger(both.b.Rows) + " rows");
    return both;
}

TMatrix inverse(Operands &operands, const std::string &name)
{
    // One expansion gives both the determinant for the test and the inverse.
    const Inversion inversion = InvertMatrix(square(operands, name));
    if (inversion.Determinant == 0.0f)
        throw CalculationError(Operands::displayName(name)
                               + ": the matrix is singular, its inverse cannot be computed");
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
        throw CalculationError(Operands::displayName(name) + ": " + error.what());
    }
}

TMatrix solve(Operands &operands, const std::string &first, const std::string &second)
{
    const TMatrix a = square(operands, first);
    const TMatrix b = operands.load(second);
    if (b.Rows != a.Rows)
        throw UsageError(Operands::displayName(first) + " has " + formatInteger(a.Rows) + " rows but "
                         + Operands::displayName(second) + " has " + formatInteger(b.Rows));
    try {
        return Solve(a, b);
    } catch (const SingularSystemError &error) {
        throw CalculationError(Operands::displayName(first) + ": " + error.what());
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
    if (!output)
        throw CalculationError("standard output: cannot write the result");
}

void deliver(const Result &result, const Invocation &invocation, std::ostream &output)
{
    if (const auto *text = std::get_if<std::string>(&result)) {
        writeOut(output, *text);
        return;
    }
    const TMatrix &m = std::get<TMatrix>(result);
    const std::string bytes = formatMatrix(m, invocation.outputFormat);
    if (!invocation.outputFile || *invocation.outputFile == "-") {
        writeOut(output, bytes);
        return;
    }
    try {
        // In a pipeline a FIFO's reader may come later: it is waited for.
        writeFileSafely(*invocation.outputFile, bytes, PipeWait::WaitForReader);
    } catch (const InOutError &error) {
        std::string message = displayFileName(*invocation.outputFile) + ": " + error.what();
        // "I/O error 27" alone says little on a terminal; the system's words follow.
        if (!hasOwnText(error.code()) && error.errnoValue() != 0)
            if (const char *cause = strerrordesc_np(error.errnoValue()))
                message += std::string(" (") + cause + ")";
        throw CalculationError(message);
    }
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
        Operands operands(inputFd, invocation.inputFormat);
        deliver(command.run(operands, invocation.operands), invocation, output);
        return Done;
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
