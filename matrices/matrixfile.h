#pragma once
// The ".mtx" matrix file: a line "Rows Cols", then one line per row, each
// element in the general form with a point and followed by a space, CR LF.

#include "tmatrix.h"
#include "usertext.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvalen {

// Writes m to fileName. A failure raises InOutError and leaves any file that
// was there untouched.
void SaveMatrix(TMatrix m, const std::string &fileName);

// Reads fileName into m. On any failure returns false and m is unchanged.
// It never waits: only a regular file is read (see readMatrixFile).
bool LoadMatrix(const std::string &fileName, TMatrix &m);

// A matrix file is far smaller; a larger input is refused, not read on.
inline constexpr std::size_t MaxMatrixFileSize = 16 * 1024 * 1024;

// Why an input gave no matrix, in words for a message after its name:
// "No such file or directory", "is a folder", "not a regular file",
// "larger than 16 MiB", "line 3: 'abc' is not a number".
class MatrixFileError : public UserError {
public:
    using UserError::UserError;
};

// An input that was read but holds no matrix: its text goes wrong somewhere
// ("line 3: ...") or it is larger than any matrix file. The other failures
// are those of the file itself: missing, a folder, not readable.
class NotAMatrixFileError : public MatrixFileError {
public:
    using MatrixFileError::MatrixFileError;
};

// The matrix in the file fileName. The file is opened without waiting and
// refused unless it is a regular file, so a FIFO, a device or a folder
// never hangs the caller. Failures raise MatrixFileError.
TMatrix readMatrixFile(const std::string &fileName);

// The matrix on an open stream that may be anything readable (a pipe, a
// terminal, a file), as standard input is; it is read up to the end of the
// matrix and never beyond MaxMatrixFileSize bytes. Failures raise
// MatrixFileError.
TMatrix readMatrixStream(int fd);

// The matrix in the bytes of a whole file; failures raise MatrixFileError.
TMatrix readMatrixBytes(std::string_view bytes);

// The bytes of a file or a stream in another form, read by the same rules as
// readMatrixFile and readMatrixStream (a named file is regular and never
// waited for, neither is larger than MaxMatrixFileSize) up to its end.
std::string readInputFile(const std::string &fileName);
std::string readInputStream(int fd);

// Matrix after matrix from one input, for batch work: matrix files one
// after another, or blocks of text lines (the tools' forms) apart by blank
// lines. Each is read by the rules of readMatrixStream and readInputStream;
// with EachItem the size limit holds for each item rather than the whole
// input, so a batch may be larger than any one file.
class BatchInput {
public:
    enum class Limit { WholeInput, EachItem };

    // An open stream, left open; a named file is opened as readMatrixFile
    // opens it (regular files only, never waited for) and limited per item.
    BatchInput(int fd, Limit limit);
    explicit BatchInput(const std::string &fileName);
    BatchInput(const BatchInput &) = delete;
    BatchInput &operator=(const BatchInput &) = delete;
    ~BatchInput();

    // The next matrix file, or nothing when only blanks (bytes <= 32) are
    // left before the end. Failures raise MatrixFileError; lines count from
    // the input's start.
    std::optional<TMatrix> nextMatrix();

    // The next block of lines up to a blank line (nothing but spaces, tabs
    // and a CR) or the end, line ends included; nothing when only blank
    // lines are left.
    std::optional<std::string> nextBlock();

    // The line on which the last item began.
    int itemLine() const;

    // Moves a seekable stream back to just after the last item, so that the
    // next reader of a shared descriptor (the next command of a shell loop
    // reading the same standard input) starts there.
    void giveBackUnread();

private:
    struct State;
    std::unique_ptr<State> state;
};

// The bytes SaveMatrix writes for m.
std::string formatMatrixFile(const TMatrix &m);

// Reads the bytes of a whole matrix file into m, by the rules of LoadMatrix.
bool parseMatrixFile(std::string_view bytes, TMatrix &m);

} // namespace orvalen
