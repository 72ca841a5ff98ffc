#pragma once
// What orvalen-calc was asked to do, read from its arguments, and its usage text.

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
    std::string command;
    std::vector<std::string> operands;
    std::optional<std::string> outputFile; // -o; "-" is standard output
};

// The arguments after the program's name.
Invocation parseCommandLine(std::span<const std::string> arguments);

std::string_view usageText();

} // namespace orvalen::calc
