#include "matrixfile.h"

#include "filewritecalls.h"
#include "floaterrors.h"
#include "ioerror.h"
#include "numbertext.h"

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

namespace {

FileWriteCalls installedCalls = systemFileWriteCalls();

[[noreturn]] void failWithErrno(int errnoValue)
{
    throw InOutError(ioErrorCodeFromErrno(errnoValue, FileUse::Writing));
}

bool isUsableFileName(const std::string &fileName)
{
    // The system sees a name only up to its first NUL: "a\0b" would be "a".
    return !fileName.empty() && fileName.find('\0') == std::string::npos;
}

std::string parentFolder(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

struct SaveTarget {
    std::string path;
    std::optional<struct stat> existing;
};

// Follows a chain of symbolic links to the file that is really written, so
// that the link itself stays a link; a missing final file is a new one.
SaveTarget resolveSaveTarget(const std::string &fileName)
{
    constexpr int maxLinkHops = 40; // the kernel's own limit for one lookup
    std::string path = fileName;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return {path, std::nullopt};
            failWithErrno(errno);
        }
        if (!S_ISLNK(status.st_mode))
            return {path, status};

        std::array<char, PATH_MAX> link{};
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0)
            failWithErrno(errno);
        if (static_cast<std::size_t>(length) >= link.size())
            failWithErrno(ENAMETOOLONG);
        const std::string linkText(link.data(), static_cast<std::size_t>(length));
        path = linkText.starts_with('/') ? linkText : parentFolder(path) + "/" + linkText;
    }
    failWithErrno(ELOOP);
}

mode_t currentUmask()
{
    // umask can only be read by setting it; the program is single-threaded,
    // so nobody creates a file in between.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The descriptor counts as released once close was called, whatever it
// returned: Linux frees it even when close reports an error.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }

    // Writes every byte, then closes; the first failure raises.
    void writeAllAndClose(std::string_view bytes)
    {
        const FileWriteCalls &calls = fileWriteCalls();
        while (!bytes.empty()) {
            const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                failWithErrno(errno);
            // A write that takes nothing and reports nothing: no room left.
            if (written == 0)
                failWithErrno(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        // Without fsync a full disk may only show itself after the rename,
        // when the old file is already gone. EINVAL: nothing to sync (a device).
        if (calls.fsync(fd) != 0 && errno != EINVAL)
            failWithErrno(errno);
        const int closing = fd;
        fd = -1;
        if (calls.close(closing) != 0)
            failWithErrno(errno);
    }

private:
    int fd;
};

// The temporary file beside the target; removed unless it replaced it.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string &folder) : path(folder + "/.orvalen-save-XXXXXX")
    {
        const int fd = mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            failWithErrno(errno);
        descriptor.emplace(fd);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        descriptor.reset();
        if (!renamed)
            unlink(path.c_str());
    }

    void takeModeOf(const std::optional<struct stat> &existing)
    {
        const int fd = descriptor->get();
        if (existing) {
            // Keeping the owner needs privileges; without them the file
            // becomes the saver's, as with any editor that saves this way.
            if (existing->st_uid != geteuid() || existing->st_gid != getegid())
                [[maybe_unused]] const int ignored = fchown(fd, existing->st_uid, existing->st_gid);
        }
        const mode_t mode = existing ? (existing->st_mode & 07777) : (0666 & ~currentUmask());
        if (fchmod(fd, mode) != 0)
            failWithErrno(errno);
    }

    void write(std::string_view bytes) { descriptor->writeAllAndClose(bytes); }

    void replace(const std::string &target)
    {
        if (rename(path.c_str(), target.c_str()) != 0)
            failWithErrno(errno);
        renamed = true;
    }

private:
    std::string path;
    std::optional<Descriptor> descriptor;
    bool renamed = false;
};

void syncFolder(const std::string &folder)
{
    // Makes the rename itself durable; a folder that cannot be synced does
    // not undo a save that has already happened.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
}

// A device or a pipe cannot be replaced by a file; it is written in place.
void writeInPlace(const std::string &path, std::string_view bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failWithErrno(errno);
    Descriptor(fd).writeAllAndClose(bytes);
}

// Writes into a temporary file and renames it over the target, so a failed
// save leaves the old file exactly as it was.
void writeFileSafely(const std::string &fileName, std::string_view bytes)
{
    if (!isUsableFileName(fileName))
        throw InOutError(ioErrorCodeFromErrno(EINVAL));

    const SaveTarget target = resolveSaveTarget(fileName);
    if (target.existing) {
        if (S_ISDIR(target.existing->st_mode))
            failWithErrno(EISDIR);
        if (!S_ISREG(target.existing->st_mode)) {
            writeInPlace(target.path, bytes);
            return;
        }
        // A read-only file stays read-only, even where its folder would
        // allow replacing it.
        if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            failWithErrno(errno);
    }

    const std::string folder = parentFolder(target.path);
    TemporaryFile temporary(folder);
    temporary.takeModeOf(target.existing);
    temporary.write(bytes);
    temporary.replace(target.path);
    syncFolder(folder);
}

} // namespace

FileWriteCalls systemFileWriteCalls()
{
    return {::write, ::fsync, ::close};
}

const FileWriteCalls &fileWriteCalls()
{
    return installedCalls;
}

void setFileWriteCalls(const FileWriteCalls &calls)
{
    installedCalls = calls;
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
    explicit ByteSource(int fd) : fd(fd) {}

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
    explicit Tokens(ByteSource &source) : source(source) {}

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
    const Descriptor file(fd);
    ByteSource source(file.get());
    return readInto(source, m);
}

} // namespace orvalen
