#pragma once
// The calculator's command line: orvalen [FILE_A [FILE_B]], --help and
// --version.

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace orvalen {

// Before the application is made, so without a display: --help and
// --version answered on standard output. Returns the exit status when the
// program ends here. Other options are left for the next step, since Qt
// takes its own (-platform, -display ...) out of the arguments first.
std::optional<int> answerInformationRequest(int argc, char *argv[]);

// The files to open into A and B, from the arguments the application left
// in argv, as the bytes they were given (a name need not be UTF-8); beyond
// two the window tells which it left out. Nothing
// when the command line is wrong, which has then been said on standard error.
std::optional<std::vector<std::string>> startFiles(int argc, char *argv[]);

} // namespace orvalen
