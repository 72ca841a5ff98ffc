#pragma once
// What orvalen-calc was asked to do, read from its arguments in the GNU
// manner, and its usage and version texts.

#include "formats.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvalen::calc {

// A use of the tool that it does not offer; exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Invocation {
    bool help = false;
    bool version = false;
    bool each = false;      // a result for every matrix of the inputs in turn
    bool keepGoing = false; // past a matrix that gives no result, with each
    std::string command;
    std::vector<std::string> operands;
    std::optional<std::string> outputFile; // -o; "-" is standard output
    MatrixFormat inputFormat = MatrixFormat::Mtx;
    MatrixFormat outputFormat = MatrixFormat::Mtx;
};

// The arguments after the program's name. Options may come anywhere before
// a "--"; everything after it is a command or an operand.
Invocation parseCommandLine(std::span<const std::string> arguments);

std::string_view usageText();
std::string versionText();

} // namespace orvalen::calc
