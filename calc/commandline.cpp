#include "commandline.h"

namespace orvalen::calc {

namespace {

// "-" names standard input and "-3" is a (bad) number, not an option.
bool isOption(std::string_view argument)
{
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

} // namespace

Invocation parseCommandLine(std::span<const std::string> arguments)
{
    Invocation invocation;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            invocation.help = true;
            return invocation;
        }
        if (argument == "-o") {
            if (invocation.outputFile)
                throw UsageError("-o given twice");
            if (i + 1 == arguments.size())
                throw UsageError("-o needs a file name");
            invocation.outputFile = arguments[++i];
        } else if (isOption(argument)) {
            throw UsageError("unknown option " + argument + " (see --help)");
        } else if (invocation.command.empty()) {
            invocation.command = argument;
        } else {
            invocation.operands.push_back(argument);
        }
    }
    if (invocation.command.empty())
        throw UsageError("no command given (see --help)");
    return invocation;
}

std::string_view usageText()
{
    return "Usage: orvalen-calc [-o OUT] COMMAND ARGUMENTS...\n"
           "\n"
           "Computes with matrix files (.mtx) of up to 10 x 10 single-precision\n"
           "elements, exactly as the Orvalen calculator does.\n"
           "\n"
           "Commands:\n"
           "  show FILE          read a matrix file and write it out again\n"
           "  det FILE           print the determinant of a square matrix\n"
           "  inv FILE           the inverse of a square, non-singular matrix\n"
           "  transpose FILE     the transpose of a square matrix\n"
           "  add FILE FILE      the sum of two matrices of the same size\n"
           "  sub FILE FILE      the difference of two matrices of the same size\n"
           "  mul FILE FILE      the product; the first's columns must equal the\n"
           "                     second's rows\n"
           "  zero ROWS COLS     the zero matrix; ROWS and COLS from 1 to 10\n"
           "  identity N         the identity matrix; N from 1 to 10\n"
           "\n"
           "A FILE of - is standard input. A matrix result goes to standard output\n"
           "in the file format: CR LF lines, a space after every element, a point\n"
           "as decimal separator. det prints one line ended by a plain LF.\n"
           "\n"
           "Options:\n"
           "  -o OUT             write the matrix result to the file OUT instead; an\n"
           "                     existing OUT is replaced only once the whole matrix\n"
           "                     is written (-o - is standard output)\n"
           "  --help             show this text\n"
           "\n"
           "Exit status: 0 done; 1 the computation or the save failed (a singular\n"
           "matrix, a floating point overflow, a failed write); 2 a wrong use (an\n"
           "unknown command, wrong arguments, a file that is not a matrix file,\n"
           "matrices of the wrong shape).\n";
}

} // namespace orvalen::calc
