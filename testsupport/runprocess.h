#pragma once
// Runs a program as a real child process: feeds its standard input and
// captures its standard output, standard error and exit status.

#include <string>
#include <vector>

namespace orvalen {

struct ProcessResult {
    int exitStatus = -1; // -1 when the child did not exit normally
    std::string output;
    std::string errors;
};

// program gets arguments as argv[1...], runs in folder, and reads input on
// its standard input; its standard output may be redirected to a file.
ProcessResult runProcess(const std::string &program, const std::vector<std::string> &arguments,
                         const std::string &folder, const std::string &input, const std::string &outputFile = {});

} // namespace orvalen
