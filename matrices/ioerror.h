#pragma once
// I/O errors of the matrix files, with the calculator's error codes and texts.

#include <stdexcept>
#include <string>

namespace orvalen {

// Error codes shown to the user ("File access denied" is 5, "Disk full" 101).
std::string ioErrorText(int code);

// Maps a POSIX errno value to the calculator's error code.
int ioErrorCodeFromErrno(int errnoValue);

class InOutError : public std::runtime_error {
public:
    explicit InOutError(int code) : std::runtime_error(ioErrorText(code)), errorCode(code) {}
    int code() const { return errorCode; }

private:
    int errorCode;
};

} // namespace orvalen
