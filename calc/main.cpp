// orvalen-calc: the calculator's matrix commands for scripts and pipelines.

#include "commands.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// A standard stream the caller closed (<&-, >&-) is taken by /dev/null
// opened the wrong way round: the next file opened cannot land on it and be
// taken for the stream, and reading or writing it fails as closed would.
void holdClosedStandardStreams()
{
    const int wrongWay[] = {O_WRONLY, O_RDONLY, O_RDONLY};
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0)
            open("/dev/null", wrongWay[fd]); // the lowest free descriptor: fd
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    // Beyond the file size limit (ulimit -f) a write then fails with EFBIG,
    // which is reported, instead of the signal killing the tool silently.
    signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvalen::calc::runCalc(arguments, STDIN_FILENO, std::cout, std::cerr);
}
