// orvalen-calc's standard-input path on arbitrary bytes, through a real
// pipe: "show -" must give exactly what the reader gives for the same bytes
// in memory, or fail with exit status 2 and one line naming the same cause.

#include "fuzzcheck.h"

#include "commands.h"
#include "matrixfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace orvalen;

namespace {

// A pipe already holding the bytes, its writing end closed.
int pipeHolding(std::string_view bytes)
{
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("pipe");
        std::abort();
    }
    // Up to the pipe's capacity; libFuzzer's inputs stay far below it.
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    // Two writes, so the reader may meet the bytes in two pieces.
    const std::size_t half = bytes.size() / 2;
    for (const std::string_view piece : {bytes.substr(0, half), bytes.substr(half)})
        if (!piece.empty() && write(ends[1], piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) {
            std::perror("write");
            std::abort();
        }
    close(ends[1]);
    return ends[0];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    std::string expectedOutput;
    std::string expectedErrors;
    // Blanks alone up to the end (or a Ctrl-Z) hold no matrix.
    const std::string_view beforeEnd = input.substr(0, input.find('\x1a'));
    const bool blanksOnly
        = std::all_of(beforeEnd.begin(), beforeEnd.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
    try {
        if (blanksOnly)
            expectedErrors = "orvalen-calc: standard input: no matrix\n";
        else
            expectedOutput = formatMatrixFile(readMatrixBytes(input));
    } catch (const MatrixFileError &error) {
        expectedErrors = std::string("orvalen-calc: standard input: ") + error.what() + "\n";
    }

    const int fd = pipeHolding(input);
    std::ostringstream output;
    std::ostringstream errors;
    const std::vector<std::string> arguments = {"show", "-"};
    const int status = calc::runCalc(arguments, fd, output, errors);
    close(fd);

    FUZZ_CHECK(status == (expectedErrors.empty() ? 0 : 2), errors.str());
    FUZZ_CHECK(output.str() == expectedOutput, output.str());
    FUZZ_CHECK(errors.str() == expectedErrors, errors.str());
    // One line, nothing in it that a terminal would obey.
    const std::string message = errors.str();
    for (std::size_t i = 0; i + 1 < message.size(); ++i)
        FUZZ_CHECK(static_cast<unsigned char>(message[i]) >= 32 && message[i] != 127, message);
    return 0;
}
