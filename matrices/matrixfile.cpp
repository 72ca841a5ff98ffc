#include "matrixfile.h"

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
#include <optional>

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

// Any reason why a file does not hold a matrix; never leaves this unit.
struct UnreadableFile {};

constexpr unsigned char EndOfFileMark = 26; // Ctrl-Z
constexpr unsigned char LineFeed = 10;
constexpr std::size_t MaxIntegerToken = 32;
constexpr std::size_t MaxRealToken = 64;

// The bytes of a matrix file one at a time, from memory or from an open
// file read block by block.
class ByteSource {
public:
    explicit ByteSource(std::string_view bytes) : pending(bytes) {}
    explicit ByteSource(int file) : fd(file) {}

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
        if (byte == EndOfFileMark) {
            ended = true;
            return std::nullopt;
        }
        return byte;
    }

    void advance() { pending.remove_prefix(1); }

private:
    bool refill()
    {
        if (fd < 0)
            return false;
        ssize_t count;
        do
            count = read(fd, block.data(), block.size());
        while (count < 0 && errno == EINTR);
        if (count < 0)
            throw UnreadableFile{};
        pending = std::string_view(block.data(), static_cast<std::size_t>(count));
        return count > 0;
    }

    int fd = -1;
    std::string_view pending;
    bool ended = false;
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
            throw UnreadableFile{};
        return *value;
    }

    float real()
    {
        const std::string_view token = next(MaxRealToken);
        if (token.empty())
            return 0.0f;
        const auto value = parseFileReal(token);
        if (!value)
            throw UnreadableFile{};
        return storeSingle(*value);
    }

private:
    ByteSource &source;
    std::array<char, MaxRealToken> buffer{};
};

TMatrix readMatrix(ByteSource &source)
{
    Tokens tokens(source);
    const std::int32_t rows = tokens.integer();
    const std::int32_t cols = tokens.integer();
    tokens.skipRestOfLine();
    // Larger sizes do not fit the store; the file is refused, not clipped.
    if (rows < 0 || rows > MaxDim || cols < 0 || cols > MaxDim)
        throw UnreadableFile{};

    TMatrix m = CreateMatrix(rows, cols);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j)
            m.Data(i, j) = tokens.real();
        tokens.skipRestOfLine();
    }
    return m;
}

// The matrix is read into a fresh value and only assigned when the whole
// file was good, so a failure leaves m exactly as it was.
bool readInto(ByteSource &source, TMatrix &m)
{
    try {
        m = readMatrix(source);
        return true;
    } catch (const UnreadableFile &) {
    } catch (const FloatingPointError &) {
        // A value beyond the extended range, or beyond the single range on store.
    }
    return false;
}

} // namespace

bool parseMatrixFile(std::string_view bytes, TMatrix &m)
{
    ByteSource source(bytes);
    return readInto(source, m);
}

bool LoadMatrix(const std::string &fileName, TMatrix &m)
{
    if (!isUsableFileName(fileName))
        return false;
    const int fd = open(fileName.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ByteSource source(fd);
    const bool loaded = readInto(source, m);
    close(fd);
    return loaded;
}

} // namespace orvalen
