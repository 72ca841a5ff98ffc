#pragma once
// I/O errors of the matrix files, with the calculator's error codes and texts.

#include "usertext.h"

#include <string>

namespace orvalen {

// Error codes shown to the user ("File access denied" is 5, "Disk full" 101).
UserText ioErrorWords(int code);
std::string ioErrorText(int code);

// The system's own words for a failed call (those of strerrordesc_np:
// "Permission denied"); those a user meets in opening and reading a file are
// marked for the window to translate.
UserText systemErrorWords(int errnoValue);

// What the failing call was doing: a missing file means "File not found" to
// a reader but a missing folder, an invalid name, to a writer.
enum class FileUse { Writing, Reading };

// Maps a POSIX errno value to the calculator's error code.
int ioErrorCodeFromErrno(int errnoValue, FileUse use = FileUse::Writing);

// Whether the code has a text of its own rather than "I/O error N".
bool hasOwnText(int code);

class InOutError : public UserError {
public:
    explicit InOutError(int code, int errnoValue = 0)
        : UserError(ioErrorWords(code)), errorCode(code), systemError(errnoValue)
    {}
    int code() const { return errorCode; }
    // The errno value behind the code; 0 when there was none.
    int errnoValue() const { return systemError; }

private:
    int errorCode;
    int systemError;
};

} // namespace orvalen
