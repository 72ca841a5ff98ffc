#include "matrixfile.h"

#include "displaytext.h"
#include "floaterrors.h"
#include "ioerror.h"
#include "numbertext.h"
#include "safesave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace orvalen {

// ---------------------------------------------------------------------------
// Writing

std::string formatMatrixFile(const TMatrix &m)
{
    // Always a point: the reader accepts nothing else, so a comma from the
    // user's locale would make the user's own files unreadable.
    constexpr std::string_view separator = ".";

    std::string text = formatInteger(m.Rows) + " " + formatInteger(m.Cols) + "\r\n";
    // The store holds 10 x 10; a malformed size must not read beyond it.
    const int rows = std::min(m.Rows, MaxDim);
    const int cols = std::min(m.Cols, MaxDim);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) {
            text += formatGeneral(m.Data(i, j), separator);
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

void SaveMatrix(TMatrix m, const std::string &fileName)
{
    writeFileSafely(fileName, formatMatrixFile(m));
}

// ---------------------------------------------------------------------------
// Reading

namespace {

constexpr unsigned char EndOfFileMark = 26; // Ctrl-Z
constexpr unsigned char LineFeed = 10;
constexpr std::size_t MaxIntegerToken = 32;
constexpr std::size_t MaxRealToken = 64;

[[noreturn]] void failWith(UserText cause)
{
    throw MatrixFileError(std::move(cause));
}

[[noreturn]] void tooLarge()
{
    throw NotAMatrixFileError({ORVALEN_TEXT("orvalen", "larger than 16 MiB")});
}

[[noreturn]] void failWithErrno(int errnoValue)
{
    switch (errnoValue) {
    case EISDIR: failWith({ORVALEN_TEXT("orvalen", "is a folder")});
    case EBADF: failWith({ORVALEN_TEXT("orvalen", "not open for reading")});
    default: failWith(systemErrorWords(errnoValue));
    }
}

// The bytes of a matrix file one at a time, from memory or from an open
// stream read block by block, with the number of the line they are on.
class ByteSource {
public:
    explicit ByteSource(std::string_view bytes) : pending(bytes) {}
    // The tools' other forms are plain text, where a Ctrl-Z is a byte like
    // any other.
    explicit ByteSource(int file, bool endsAtControlZ = true) : fd(file), controlZEnds(endsAtControlZ) {}

    // The next byte, or nothing at the end of the file; a Ctrl-Z ends it too.
    std::optional<unsigned char> peek()
    {
        if (ended)
            return std::nullopt;
        if (pending.empty() && !refill()) {
            ended = true;
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(pending.front());
        if (byte == EndOfFileMark && controlZEnds) {
            ended = true;
            return std::nullopt;
        }
        return byte;
    }

    void advance()
    {
        if (pending.front() == LineFeed)
            ++lineNumber;
        pending.remove_prefix(1);
    }

    int line() const { return lineNumber; }

    // The size limit starts again for the next item of a batch; what was
    // read ahead of it already counts.
    void startItem() { consumed = pending.size(); }

    int descriptor() const { return fd; }
    std::size_t unreadBytes() const { return pending.size(); }

private:
    bool refill()
    {
        if (fd < 0)
            return false;
        // Never more than the limit, whatever the stream offers: /dev/zero
        // on standard input ends here instead of running forever.
        if (consumed >= MaxMatrixFileSize + 1)
            tooLarge();
        const std::size_t wanted = std::min(block.size(), MaxMatrixFileSize + 1 - consumed);
        ssize_t count;
        do
            count = read(fd, block.data(), wanted);
        while (count < 0 && errno == EINTR);
        if (count < 0)
            failWithErrno(errno);
        consumed += static_cast<std::size_t>(count);
        if (consumed > MaxMatrixFileSize)
            tooLarge();
        pending = std::string_view(block.data(), static_cast<std::size_t>(count));
        return count > 0;
    }

    int fd = -1;
    bool controlZEnds = true;
    std::string_view pending;
    bool ended = false;
    int lineNumber = 1;
    std::size_t consumed = 0;
    std::array<char, 4096> block{};
};

// A number's token: the blanks (every byte <= 32) before it are skipped
// across lines, and it runs to the next blank or to `limit` bytes, the rest
// of a longer run being the next token. Empty at the end of the file.
class Tokens {
public:
    explicit Tokens(ByteSource &bytes) : source(bytes) {}

    std::string_view next(std::size_t limit)
    {
        auto byte = source.peek();
        while (byte && *byte <= 32) {
            source.advance();
            byte = source.peek();
        }
        tokenLine = source.line();
        std::size_t length = 0;
        while (byte && *byte > 32 && length < limit) {
            buffer[length++] = static_cast<char>(*byte);
            source.advance();
            byte = source.peek();
        }
        return std::string_view(buffer.data(), length);
    }

    // Up to and including the next LF; a lone CR is an ordinary byte.
    void skipRestOfLine()
    {
        for (auto byte = source.peek(); byte; byte = source.peek()) {
            source.advance();
            if (*byte == LineFeed)
                return;
        }
    }

    // The end of the file while looking for a number gives 0.
    std::int32_t integer()
    {
        const std::string_view token = next(MaxIntegerToken);
        if (token.empty())
            return 0;
        const auto value = parseFileInteger(token);
        if (!value)
            failAtToken(token, ORVALEN_TEXT("orvalen", "%1 is not a whole number"));
        return *value;
    }

    float real()
    {
        const std::string_view token = next(MaxRealToken);
        if (token.empty())
            return 0.0f;
        try {
            const auto value = parseFileReal(token);
            if (!value)
                failAtToken(token, ORVALEN_TEXT("orvalen", "%1 is not a number"));
            return storeSingle(*value);
        } catch (const FloatingPointError &) {
            failAtToken(token, ORVALEN_TEXT("orvalen", "%1 is beyond the range of a single"));
        }
    }

    [[noreturn]] void failAtLine(UserText what) const
    {
        throw NotAMatrixFileError(
            {ORVALEN_TEXT("orvalen", "line %1: %2"), {verbatim(std::to_string(tokenLine)), std::move(what)}});
    }

private:
    // what has %1 for the token.
    [[noreturn]] void failAtToken(std::string_view token, const char *what) const
    {
        failAtLine({what, {verbatim("'" + escapeControls(token) + "'")}});
    }

    ByteSource &source;
    std::array<char, MaxRealToken> buffer{};
    int tokenLine = 1;
};

TMatrix readMatrix(ByteSource &source)
{
    Tokens tokens(source);
    const std::int32_t rows = tokens.integer();
    const std::int32_t cols = tokens.integer();
    // Larger sizes do not fit the store; the file is refused, not clipped.
    if (rows < 0 || rows > MaxDim || cols < 0 || cols > MaxDim)
        tokens.failAtLine({ORVALEN_TEXT("orvalen", "%1 x %2 is not a size from 0 x 0 to 10 x 10"),
                           {verbatim(formatInteger(rows)), verbatim(formatInteger(cols))}});
    tokens.skipRestOfLine();

    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j)
            m.Data(i, j) = tokens.real();
        tokens.skipRestOfLine();
    }
    return m;
}

// Closes the descriptor on every path.
class OpenFile {
public:
    explicit OpenFile(int opened) : fd(opened) {}
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile() { close(fd); }
    int get() const { return fd; }

private:
    int fd;
};

} // namespace

TMatrix readMatrixBytes(std::string_view bytes)
{
    if (bytes.size() > MaxMatrixFileSize)
        tooLarge();
    ByteSource source(bytes);
    return readMatrix(source);
}

namespace {

// What every stream must be: no folder, and no regular file beyond the
// limit, which is then refused before anything is read.
void checkStream(int fd, bool limitWhole = true)
{
    struct stat status {};
    if (fstat(fd, &status) != 0)
        failWithErrno(errno);
    if (S_ISDIR(status.st_mode))
        failWithErrno(EISDIR);
    if (limitWhole && S_ISREG(status.st_mode) && status.st_size > static_cast<off_t>(MaxMatrixFileSize))
        tooLarge();
}

// A named input: opened without waiting and refused unless it is a regular
// file. Without O_NONBLOCK opening a FIFO waits for a writer, for ever if
// none comes; with it, the FIFO opens at once and is refused here.
int openRegularFile(const std::string &fileName)
{
    if (fileName.empty())
        failWithErrno(ENOENT);
    if (!isUsableFileName(fileName))
        failWithErrno(EINVAL);
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failWithErrno(errno);
    struct stat status {};
    const int statResult = fstat(fd, &status);
    const int statErrno = errno;
    if (statResult != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        if (statResult != 0)
            failWithErrno(statErrno);
        if (S_ISDIR(status.st_mode))
            failWithErrno(EISDIR);
        failWith({ORVALEN_TEXT("orvalen", "not a regular file")});
    }
    return fd;
}

} // namespace

TMatrix readMatrixStream(int fd)
{
    checkStream(fd);
    ByteSource source(fd);
    return readMatrix(source);
}

TMatrix readMatrixFile(const std::string &fileName)
{
    const OpenFile file(openRegularFile(fileName));
    return readMatrixStream(file.get());
}

std::string readInputStream(int fd)
{
    checkStream(fd);
    std::string bytes;
    std::array<char, 4096> block{};
    for (;;) {
        const ssize_t count = read(fd, block.data(), block.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failWithErrno(errno);
        if (count == 0)
            return bytes;
        if (bytes.size() + static_cast<std::size_t>(count) > MaxMatrixFileSize)
            tooLarge();
        bytes.append(block.data(), static_cast<std::size_t>(count));
    }
}

std::string readInputFile(const std::string &fileName)
{
    const OpenFile file(openRegularFile(fileName));
    return readInputStream(file.get());
}

bool parseMatrixFile(std::string_view bytes, TMatrix &m)
{
    // The matrix is read into a fresh value and only assigned when the whole
    // file was good, so a failure leaves m exactly as it was.
    try {
        m = readMatrixBytes(bytes);
        return true;
    } catch (const MatrixFileError &) {
        return false;
    }
}

bool LoadMatrix(const std::string &fileName, TMatrix &m)
{
    try {
        m = readMatrixFile(fileName);
        return true;
    } catch (const MatrixFileError &) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Batches

struct BatchInput::State {
    State(int fd, Limit itemLimit) : limit(itemLimit), matrices(fd), text(fd, false) {}

    // Which reading the caller takes settles which source serves it.
    ByteSource &started(ByteSource &source)
    {
        if (limit == Limit::EachItem)
            source.startItem();
        used = &source;
        return source;
    }

    std::optional<OpenFile> owned;
    Limit limit;
    ByteSource matrices;
    ByteSource text;
    ByteSource *used = nullptr;
    int itemLine = 1;
};

BatchInput::BatchInput(int fd, Limit limit)
{
    checkStream(fd, limit == Limit::WholeInput);
    state = std::make_unique<State>(fd, limit);
}

BatchInput::BatchInput(const std::string &fileName)
{
    const int fd = openRegularFile(fileName);
    state = std::make_unique<State>(fd, Limit::EachItem);
    state->owned.emplace(fd);
}

BatchInput::~BatchInput() = default;

std::optional<TMatrix> BatchInput::nextMatrix()
{
    ByteSource &source = state->started(state->matrices);
    for (auto byte = source.peek(); byte && *byte <= 32; byte = source.peek())
        source.advance();
    if (!source.peek())
        return std::nullopt;
    state->itemLine = source.line();
    return readMatrix(source);
}

std::optional<std::string> BatchInput::nextBlock()
{
    ByteSource &source = state->started(state->text);
    std::string block;
    while (source.peek()) {
        const int line = source.line();
        std::string text;
        bool blank = true;
        for (auto byte = source.peek(); byte; byte = source.peek()) {
            source.advance();
            text += static_cast<char>(*byte);
            if (*byte == LineFeed)
                break;
            blank = blank && (*byte == ' ' || *byte == '\t' || *byte == '\r');
        }
        if (blank && block.empty())
            continue;
        if (blank)
            break;
        if (block.empty())
            state->itemLine = line;
        block += text;
    }
    if (block.empty())
        return std::nullopt;
    return block;
}

int BatchInput::itemLine() const
{
    return state->itemLine;
}

void BatchInput::giveBackUnread()
{
    // A pipe cannot go back; its next reader starts where the block ended.
    if (state->used && state->used->unreadBytes() > 0)
        lseek(state->used->descriptor(), -static_cast<off_t>(state->used->unreadBytes()), SEEK_CUR);
}

} // namespace orvalen
