#include "commands.h"

#include "commandline.h"

#include "matrices.h"
#include "safesave.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <functional>
#include <istream>
#include <iterator>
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
    Operands(std::istream &input, MatrixFormat format) : input(input), format(format) {}

    TMatrix load(const std::string &name)
    {
        if (format == MatrixFormat::Mtx) {
            TMatrix m;
            const bool loaded = name == "-" ? parseMatrixFile(standardInput(), m) : LoadMatrix(name, m);
            if (!loaded)
                throw UsageError(displayName(name) + ": not a readable matrix file");
            return m;
        }
        try {
            return parseTable(name == "-" ? standardInput() : fileBytes(name), format);
        } catch (const TableError &error) {
            throw UsageError(displayName(name) + ": " + error.what());
        }
    }

    static std::string displayName(const std::string &name) { return name == "-" ? "standard input" : name; }

private:
    const std::string &standardInput()
    {
        if (!inputBytes)
            inputBytes.emplace(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
        return *inputBytes;
    }

    // A file that cannot be read is named with the calculator's error text.
    static std::string fileBytes(const std::string &name)
    {
        const auto failure = [&name](int errnoValue) {
            return UsageError(name + ": " + ioErrorText(ioErrorCodeFromErrno(errnoValue, FileUse::Reading)));
        };
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw failure(errno);
        std::string bytes;
        std::array<char, 4096> block;
        for (;;) {
            const ssize_t count = read(fd, block.data(), block.size());
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                const int readErrno = errno;
                close(fd);
                throw failure(readErrno);
            }
            if (count == 0)
                break;
            bytes.append(block.data(), static_cast<std::size_t>(count));
        }
        close(fd);
        return bytes;
    }

    std::istream &input;
    MatrixFormat format;
    std::optional<std::string> inputBytes;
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
        throw UsageError(Operands::displayName(first) + " is " + sizeText(both.a) + " and " +
                         Operands::displayName(second) + " is " + sizeText(both.b) + ": the sizes differ");
    return both;
}

TwoMatrices chained(Operands &operands, const std::string &first, const std::string &second)
{
    TwoMatrices both{operands.load(first), operands.load(second)};
    if (!chainable(both.a, both.b))
        throw UsageError(Operands::displayName(first) + " has " + formatInteger(both.a.Cols) + " columns but " +
                         Operands::displayName(second) + " has " + formatInteger(both.b.Rows) + " rows");
    return both;
}

TMatrix inverse(Operands &operands, const std::string &name)
{
    const TMatrix m = square(operands, name);
    if (Determinant(m) == 0.0f)
        throw CalculationError(Operands::displayName(name) +
                               ": the matrix is singular, its inverse cannot be computed");
    return InverseMatrix(m);
}

// A matrix, or the text line of a number.
using Result = std::variant<TMatrix, std::string>;

struct Command {
    std::string_view name;
    std::size_t operandCount;
    std::function<Result(Operands &, const std::vector<std::string> &)> run;
};

const Command commands[] = {
    {"show", 1, [](Operands &o, const auto &args) { return Result(o.load(args[0])); }},
    {"det", 1,
     [](Operands &o, const auto &args) {
         return Result(formatGeneral(Determinant(square(o, args[0])), ".") + "\n");
     }},
    {"inv", 1, [](Operands &o, const auto &args) { return Result(inverse(o, args[0])); }},
    {"transpose", 1, [](Operands &o, const auto &args) { return Result(TransposeMatrix(square(o, args[0]))); }},
    {"add", 2,
     [](Operands &o, const auto &args) {
         const auto [a, b] = sameSize(o, args[0], args[1]);
         return Result(AddMatrices(a, b));
     }},
    {"sub", 2,
     [](Operands &o, const auto &args) {
         const auto [a, b] = sameSize(o, args[0], args[1]);
         return Result(SubMatrices(a, b));
     }},
    {"mul", 2,
     [](Operands &o, const auto &args) {
         const auto [a, b] = chained(o, args[0], args[1]);
         return Result(MulMatrices(a, b));
     }},
    {"zero", 2,
     [](Operands &, const auto &args) {
         return Result(CreateMatrix(dimension(args[0], "ROWS"), dimension(args[1], "COLS")));
     }},
    {"identity", 1, [](Operands &, const auto &args) { return Result(IdentityMatrix(dimension(args[0], "N"))); }},
};

const Command &findCommand(const Invocation &invocation)
{
    for (const Command &command : commands) {
        if (command.name != invocation.command)
            continue;
        if (invocation.operands.size() != command.operandCount)
            throw UsageError(invocation.command + " takes " + std::to_string(command.operandCount) +
                             (command.operandCount == 1 ? " argument" : " arguments") + ", not " +
                             std::to_string(invocation.operands.size()));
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
        writeFileSafely(*invocation.outputFile, bytes);
    } catch (const InOutError &error) {
        throw CalculationError(*invocation.outputFile + ": " + error.what());
    }
}

} // namespace

int runCalc(std::span<const std::string> arguments, std::istream &input, std::ostream &output,
            std::ostream &errors)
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
        if (invocation.outputFile && command.name == "det")
            throw UsageError("-o takes a matrix result; det prints a number");
        Operands operands(input, invocation.inputFormat);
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
