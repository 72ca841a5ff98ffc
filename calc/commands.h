#pragma once
// The commands of orvalen-calc over the matrix library: arguments in, the
// result on a stream or in a file, the exit status back.

#include <iosfwd>
#include <span>
#include <string>

namespace orvalen::calc {

enum ExitStatus { Done = 0, Failed = 1, WrongUse = 2 };

// Runs the arguments after the program's name; inputFd is the standard
// input that "-" names. Standard output receives nothing unless the whole
// command succeeded.
int runCalc(std::span<const std::string> arguments, int inputFd, std::ostream &output, std::ostream &errors);

} // namespace orvalen::calc
