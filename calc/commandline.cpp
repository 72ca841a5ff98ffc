/*
 * Turns the arguments of orvalen-calc into an Invocation with GNU getopt_long, and holds the usage
 * and version texts. The arguments are copied, negative numbers in the copies are swapped for
 * placeholders so that getopt does not take them for options, and the options are then read one by
 * one into the Invocation. The words left over become the command and its operands, with the
 * numbers put back. A wrong use leaves as a UsageError. Whether the command exists and has the
 * right number of operands is checked later, by findCommand in commands.cpp.
 */
#include "commandline.h"

#include <getopt.h>

#include <cctype>

namespace orvalen::calc {

namespace {

// Long options without a short form get codes beyond every character.
enum OptionCode : int { Output = 'o', Help = 'h', Version = 256, From, To, Each, KeepGoing };

// With a null flag field getopt_long returns the last field as its code, so --output and -o meet
// in the same case. The row of zeros ends the table and must stay last.
const option longOptions[] = {
    {"output", required_argument, nullptr, Output},  {"from", required_argument, nullptr, From},
    {"to", required_argument, nullptr, To},          {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},      {"each", no_argument, nullptr, Each},
    {"keep-going", no_argument, nullptr, KeepGoing}, {nullptr, 0, nullptr, 0},
};

// The leading colon makes a missing value its own case and silences
// getopt's messages: the tool words its errors itself.
constexpr const char *shortOptions = ":o:h";

// The option as the user wrote it, without its value.
std::string writtenOption(const char *argument)
{
    const std::string_view written(argument);
    // "--from=csv" gives "--from"; without a "=" find returns npos and substr keeps the whole
    // word.
    return std::string(written.substr(0, written.find('=')));
}

// The option's name serves the error message alone; the choice rests on value and forInput.
MatrixFormat formatFrom(const char *value, const std::string &option, bool forInput)
{
    const auto format = matrixFormatNamed(value);
    // text aligns its columns for reading and can only be written, so --from refuses it while --to
    // takes it.
    if (!format || (forInput && *format == MatrixFormat::Text))
        throw UsageError(option + " takes " + (forInput ? "mtx, tsv or csv" : "mtx, tsv, csv or text") + ", not \""
                         + value + "\"");
    return *format;
}

// Value is deduced from the slot and from the value, and both must agree, which is why the caller
// wraps optarg in a std::string. An empty slot means the option has not been seen yet.
template <typename Value>
void setOnce(std::optional<Value> &slot, Value value, const std::string &option)
{
    if (slot)
        throw UsageError(option + " given twice");
    slot = std::move(value);
}

// "-2" and "-0.5" are the values of power and scale, not options.
bool isNegativeNumber(std::string_view word)
{
    // A lone "-" names standard input, so it must not count; the size test also keeps word[1] in
    // range. "-.5" counts, and so does "-5x", which the command's own number check then refuses.
    // isdigit is undefined for negative char values, hence the cast.
    return word.size() > 1 && word[0] == '-' && (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

// getopt takes every word that starts with "-" for options; a negative
// number goes through it as a placeholder of its own, which no other word
// can be: the placeholders are used only when no word starts with their
// first character.
class NegativeNumbers {
public:
    // Rewrites the caller's words in place, so it has to run before pointers to their characters
    // are taken.
    explicit NegativeNumbers(std::vector<std::string> &words)
    {
        // With the mark already in use nothing is replaced and placeholders stays 0, so original
        // returns each word as it is. A negative number then has to stand after "--" to get past
        // getopt.
        for (const std::string &word : words)
            if (word.starts_with(Mark))
                return;
        for (std::string &word : words) {
            // getopt reads no options after "--", so the words from there on can keep their form.
            if (word == "--")
                break;
            // The number in the placeholder is the index into originals: in "power -2 a.mtx" the
            // word "-2" becomes the mark followed by "0", and originals[0] holds "-2".
            if (isNegativeNumber(word)) {
                originals.push_back(word);
                word = std::string(1, Mark) + std::to_string(originals.size() - 1);
            }
        }
        // The break at "--" arrives here too, so numbers replaced ahead of it can still be looked
        // up.
        placeholders = originals.size();
    }

    std::string original(const char *word) const
    {
        for (std::size_t i = 0; i < placeholders; ++i)
            if (word == std::string(1, Mark) + std::to_string(i))
                return originals[i];
        return word;
    }

private:
    static constexpr char Mark = '\x01';
    std::vector<std::string> originals;
    std::size_t placeholders = 0;
};

} // namespace

// Throws UsageError at the first wrong use it meets. getopt keeps its state in globals such as
// optind and optarg, so two calls must not overlap.
Invocation parseCommandLine(std::span<const std::string> arguments)
{
    // getopt reorders the vector it is given, so it gets copies.
    std::vector<std::string> words{"orvalen-calc"};
    // getopt starts reading at index 1, so the program's name has to fill index 0.
    words.insert(words.end(), arguments.begin(), arguments.end());
    const NegativeNumbers negativeNumbers(words);
    // These pointers lead into the strings of words, which must not be changed, added to or moved
    // from here on, or they would dangle.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    // getopt expects the null pointer that ends main's argv; argc does not count it.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    Invocation invocation;
    std::optional<MatrixFormat> inputFormat;
    std::optional<MatrixFormat> outputFormat;
    // In glibc 0 also resets the scan's inner state. An early return or a throw can leave the
    // previous scan halfway through.
    optind = 0; // a fresh scan, also when called again
    opterr = 0;
    for (;;) {
        // Words that are not options are moved behind the options by exchanging pointers in argv;
        // the strings in words stay where they are.
        const int code = getopt_long(argc, argv.data(), shortOptions, longOptions, nullptr);
        if (code == -1)
            break;
        const std::string option = writtenOption(argv[static_cast<std::size_t>(optind - 1)]);
        switch (code) {
        // Help and version return at once, so nothing after them is looked at and no command is
        // needed: "--help --bogus" shows the help, while "--bogus --help" is an error.
        case Help: invocation.help = true; return invocation;
        case Version: invocation.version = true; return invocation;
        case Each: invocation.each = true; break;
        case KeepGoing: invocation.keepGoing = true; break;
        // -o and --output share this slot, so one of each is also refused as given twice.
        case Output: setOnce(invocation.outputFile, std::string(optarg), "-o"); break;
        case From: setOnce(inputFormat, formatFrom(optarg, option, true), option); break;
        case To: setOnce(outputFormat, formatFrom(optarg, option, false), option); break;
        // optopt holds the code of the option whose value is missing; besides Output only From and
        // To take one.
        case ':': throw UsageError(option + (optopt == Output ? " needs a file name" : " needs a format"));
        default: // '?'
            // For a value given to an option that takes none, as in "--each=3", optopt holds that
            // option's code.
            if (optopt == Help || optopt == Version || optopt == Each || optopt == KeepGoing)
                throw UsageError(option + " takes no value");
            if (optopt != 0 && !option.starts_with("--"))
                throw UsageError("unknown option -" + std::string(1, static_cast<char>(optopt)) + " (see --help)");
            // An unknown long option leaves optopt at 0 and so ends up here.
            throw UsageError("unknown option " + option + " (see --help)");
        }
    }
    // Checked after the loop, so that the two options may come in either order.
    if (invocation.keepGoing && !invocation.each)
        throw UsageError("--keep-going goes with --each");
    // The defaults are filled in only now; set earlier, they would make a first --from or --to
    // look like a second one.
    invocation.inputFormat = inputFormat.value_or(MatrixFormat::Mtx);
    invocation.outputFormat = outputFormat.value_or(MatrixFormat::Mtx);

    // optind now stands at the first word that is not an option. For "scale -2 a.mtx -o out.mtx"
    // the command becomes "scale" and the operands "-2" and "a.mtx".
    for (int i = optind; i < argc; ++i)
        (invocation.command.empty() ? invocation.command : invocation.operands.emplace_back())
            = negativeNumbers.original(argv[static_cast<std::size_t>(i)]);
    if (invocation.command.empty())
        throw UsageError("no command given (see --help)");
    return invocation;
}

// The view is of a string literal, so it stays valid for the whole run. The limits 10 and 1000 are
// written out here, while commands.cpp checks against MaxDim and MaxPower; a change to those or to
// the table of commands has to be made here as well.
std::string_view usageText()
{
    return "Usage: orvalen-calc [OPTION]... COMMAND ARGUMENT...\n"
           "\n"
           "Computes with matrices of up to 10 x 10 single-precision elements,\n"
           "exactly as the Orvalen calculator does.\n"
           "\n"
           "Commands:\n"
           "  show FILE          read a matrix and write it out again\n"
           "  det FILE           print the determinant of a square matrix\n"
           "  inv FILE           the inverse of a square, non-singular matrix\n"
           "  transpose FILE     the transpose of a square matrix\n"
           "  add FILE FILE      the sum of two matrices of the same size\n"
           "  sub FILE FILE      the difference of two matrices of the same size\n"
           "  mul FILE FILE      the product; the first's columns must equal the\n"
           "                     second's rows\n"
           "  zero ROWS COLS     the zero matrix; ROWS and COLS from 1 to 10\n"
           "  identity N         the identity matrix; N from 1 to 10\n"
           "  scale K FILE       every element times the number K\n"
           "  power N FILE       a square matrix to the power N, from -1000 to 1000;\n"
           "                     0 gives the identity, a negative N the inverse's power\n"
           "  trace FILE         print the sum of a square matrix's diagonal\n"
           "  adj FILE           the adjugate of a square matrix (its cofactors, transposed)\n"
           "  rank FILE          print the exact rank\n"
           "  rref FILE          the exact reduced row echelon form\n"
           "  solve A B          the exact X with A X = B; A square and not singular,\n"
           "                     B with A's rows\n"
           "\n"
           "A FILE of - is standard input; standard input that holds no matrix (only\n"
           "blanks, or nothing) is an error, so that a loop over it ends. A matrix\n"
           "result goes to standard output in the matrix file format unless --to says\n"
           "otherwise: CR LF lines, a space after every element, a point as decimal\n"
           "separator. det, trace and rank print one line ended by a plain LF.\n"
           "\n"
           "rank, rref and solve are exact: they take the elements as the exact\n"
           "numbers they are and round each result element once to the nearest\n"
           "single. scale, power, trace and adj round every step to single, as the\n"
           "calculator's sum, product and determinant do.\n"
           "\n"
           "Options:\n"
           "  -o, --output=FILE  write the matrix result to FILE instead; an existing\n"
           "                     FILE is replaced only once the whole result is\n"
           "                     written (-o - is standard output)\n"
           "      --from=FORMAT  read every FILE as mtx (the default), tsv or csv\n"
           "      --to=FORMAT    write the matrix result as mtx (the default), tsv,\n"
           "                     csv or text\n"
           "      --each         read matrix after matrix from every FILE (matrix files\n"
           "                     one after another; tsv or csv blocks apart by a blank\n"
           "                     line) and write a result for each in turn; two FILEs\n"
           "                     pair their matrices in order; a fault ends the run,\n"
           "                     the results before it written\n"
           "      --keep-going   with --each, report a matrix that gives no result and\n"
           "                     go on with the next; the exit status is the worst\n"
           "                     fault's; a matrix file whose text goes wrong still\n"
           "                     ends the run, as its next matrix cannot be found\n"
           "  -h, --help         show this text\n"
           "      --version      show the version\n"
           "\n"
           "Formats: mtx is the calculator's matrix file, its first line the size.\n"
           "tsv and csv hold one row per line, the values split by tabs or commas,\n"
           "with a point as decimal separator and LF line ends; the size is that of\n"
           "the block. text aligns the columns for reading.\n"
           "\n"
           "Exit status: 0 done; 1 the computation or the save failed (a singular\n"
           "matrix, a floating point overflow, a failed write); 2 a wrong use (an\n"
           "unknown command, wrong arguments, a file that is not a matrix,\n"
           "matrices of the wrong shape).\n";
}

// ORVALEN_VERSION must be a string literal macro, since it is joined to its neighbours at compile
// time.
std::string versionText()
{
    return "orvalen-calc (Orvalen) " ORVALEN_VERSION "\n";
}

} // namespace orvalen::calc
