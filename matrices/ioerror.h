#pragma once
// I/O errors of the matrix files, with the calculator's error codes and texts.

#include <stdexcept>
#include <string>

namespace orvalen {

// Error codes shown to the user ("File access denied" is 5, "Disk full" 101).
std::string ioErrorText(int code);

// What the failing call was doing: a missing file means "File not found" to
// a reader but a missing folder, an invalid name, to a writer.
enum class FileUse { Writing, Reading };

// Maps a POSIX errno value to the calculator's error code.
int ioErrorCodeFromErrno(int errnoValue, FileUse use = FileUse::Writing);

class InOutError : public std::runtime_error {
public:
    explicit InOutError(int code) : std::runtime_error(ioErrorText(code)), errorCode(code) {}
    int code() const { return errorCode; }

private:
    int errorCode;
};

} // namespace orvalen
