#include "safesave.h"

#include "descriptornames.h"
#include "fileattributes.h"
#include "filewritecalls.h"
#include "ioerror.h"
#include "pathnames.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace orvalen {

namespace {

FileWriteCalls installedCalls = systemFileWriteCalls();

[[noreturn]] void failWithErrno(int errnoValue)
{
    throw InOutError(ioErrorCodeFromErrno(errnoValue, FileUse::Writing), errnoValue);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Without this a write beyond the file size limit (ulimit -f) would kill the
// process on the spot, leaving its temporary file; ignored, the write fails
// with EFBIG like any other.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored &) = delete;
    FileSizeSignalIgnored &operator=(const FileSizeSignalIgnored &) = delete;
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous, nullptr); }

private:
    struct sigaction previous {};
};

// An open descriptor, closed when it goes. Closing counts as done once close
// was called, whatever it returned: Linux frees it even when close reports
// an error.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(Descriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

    // Reports a close that failed: the data may not have reached the disk.
    void close()
    {
        const int closing = std::exchange(fd, -1);
        if (fileWriteCalls().close(closing) != 0)
            failWithErrno(errno);
    }

private:
    int fd = -1;
};

// Writes every byte at the descriptor's offset; the first failure raises.
void writeAll(int fd, std::string_view bytes)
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
}

// Without fsync a full disk may only show itself after the rename, when the
// old file is already gone. EINVAL: nothing to sync (a pipe, a device).
void syncData(int fd)
{
    if (fileWriteCalls().fsync(fd) != 0 && errno != EINVAL)
        failWithErrno(errno);
}

void clearNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK))
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Writes through a stream in place: a device, a pipe, or the file behind a
// descriptor name. opened is what the kernel opened for the name; a
// descriptor of this process that is the same file is used instead, so
// the bytes land at its offset, appended when it appends.
void writeInPlace(Descriptor opened, const struct stat &openedStatus, const std::optional<DescriptorName> &named,
                  std::string_view bytes)
{
    clearNonBlocking(opened.get());
    if (named && named->ownProcess) {
        struct stat own {};
        if (fstat(named->fd, &own) == 0 && sameFile(own, openedStatus)) {
            writeAll(named->fd, bytes);
            syncData(named->fd);
            return;
        }
    }
    if (named && !named->ownProcess && S_ISREG(openedStatus.st_mode)) {
        // Another process's descriptor: its offset is not ours to share, but
        // its appending is honoured; otherwise the file holds just the matrix.
        if (appendsPerFdinfo(named->fdinfo))
            fcntl(opened.get(), F_SETFL, fcntl(opened.get(), F_GETFL) | O_APPEND);
        else if (ftruncate(opened.get(), 0) != 0)
            failWithErrno(errno);
    }
    writeAll(opened.get(), bytes);
    syncData(opened.get());
    opened.close();
}

// ---------------------------------------------------------------------------
// Replacing a regular file

// The folder a file lives in, opened for the *at calls; read access lets it
// be synced after the rename, but a folder without it still serves.
Descriptor openFolder(const std::string &folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failWithErrno(errno);
    return Descriptor(fd);
}

// The path of the file behind an open descriptor, as the kernel found it.
std::string realPathOf(int fd)
{
    std::array<char, PATH_MAX> path{};
    const std::string procLink = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(procLink.c_str(), path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || path[0] != '/')
        failWithErrno(length < 0 ? errno : ENAMETOOLONG);
    return std::string(path.data(), static_cast<std::size_t>(length));
}

// Where the file is renamed: the folder and the name of the file the kernel
// opened, checked to be that very file. Nothing when the name no longer
// holds it: another save replaced it meanwhile, or it was deleted.
struct Place {
    Descriptor folder;
    std::string name;
};

std::optional<Place> placeOf(int fd, const struct stat &status)
{
    const std::string path = realPathOf(fd);
    Place place{openFolder(parentFolder(path)), lastComponent(path)};
    struct stat there {};
    if (fstatat(place.folder.get(), place.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(there, status))
        return std::nullopt;
    return place;
}

// The temporary file beside the target, ".orvalen-save-" and six random
// letters; removed unless it replaced the target.
class TemporaryFile {
public:
    TemporaryFile(int inFolder, mode_t mode) : folder(inFolder)
    {
        constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::array<unsigned char, 6> random{};
            if (getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
                failWithErrno(errno);
            name = ".orvalen-save-";
            for (const unsigned char byte : random)
                name += letters[byte % letters.size()];
            const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0) {
                descriptor = Descriptor(fd);
                return;
            }
            if (errno != EEXIST)
                failWithErrno(errno);
        }
        failWithErrno(EEXIST);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        descriptor = Descriptor();
        if (!renamed)
            unlinkat(folder, name.c_str(), 0);
    }

    int fd() const { return descriptor.get(); }

    void write(std::string_view bytes)
    {
        writeAll(descriptor.get(), bytes);
        syncData(descriptor.get());
        descriptor.close();
    }

    void replace(const std::string &target)
    {
        if (fileWriteCalls().renameat(folder, name.c_str(), folder, target.c_str()) != 0)
            failWithErrno(errno);
        renamed = true;
    }

private:
    int folder;
    std::string name;
    Descriptor descriptor;
    bool renamed = false;
};

// Makes the rename itself durable; a folder that cannot be synced does not
// undo a save that has already happened.
void syncFolder(int folder)
{
    fsync(folder);
}

// False when the file was replaced before its place was found.
bool replaceFile(int oldFd, const struct stat &old, std::string_view bytes)
{
    const std::optional<Place> place = placeOf(oldFd, old);
    if (!place)
        return false;
    TemporaryFile temporary(place->folder.get(), 0600);
    takeAttributesOf(oldFd, old, temporary.fd());
    temporary.write(bytes);
    temporary.replace(place->name);
    syncFolder(place->folder.get());
    return true;
}

// A name that does not exist yet, and is no link: the file is made under it.
void createFile(const std::string &fileName, std::string_view bytes)
{
    const std::string name = lastComponent(fileName);
    if (name.empty()) // "missing/": no name of a file
        failWithErrno(ENOTDIR);
    const Descriptor folder = openFolder(parentFolder(fileName));
    // Created with the usual mode, so the folder's default ACL or the umask
    // applies as to any new file.
    TemporaryFile temporary(folder.get(), 0666);
    temporary.write(bytes);
    temporary.replace(name);
    syncFolder(folder.get());
}

bool isSymbolicLink(const std::string &path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

bool isUsableFileName(const std::string &fileName)
{
    // The system sees a name only up to its first NUL: "a\0b" would be "a".
    return !fileName.empty() && fileName.find('\0') == std::string::npos;
}

namespace {

// One attempt; false when another save replaced the file in between.
bool trySave(const std::string &fileName, std::string_view bytes, PipeWait pipeWait)
{
    // Opening lets the kernel follow the links, with its own protections.
    // Opening for writing also checks that the file may be written: a
    // read-only file stays read-only, even where its folder would allow
    // replacing it.
    const int openFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (pipeWait == PipeWait::Fail ? O_NONBLOCK : 0);
    Descriptor target(open(fileName.c_str(), openFlags));
    bool createdHere = false;
    if (!target.isOpen() && errno == ENXIO) {
        // A socket cannot be opened by name; one that is this process's
        // own descriptor (a service's standard output) is written as it is.
        const std::optional<DescriptorName> named = namedDescriptor(fileName);
        struct stat status {};
        if (named && named->ownProcess && fstat(named->fd, &status) == 0 && S_ISSOCK(status.st_mode)) {
            writeAll(named->fd, bytes);
            return true;
        }
        errno = ENXIO;
    }
    if (!target.isOpen()) {
        if (errno != ENOENT)
            failWithErrno(errno);
        if (!isSymbolicLink(fileName)) {
            createFile(fileName, bytes);
            return true;
        }
        // A link to a file that does not exist yet: the kernel creates it
        // where the link points, if it lets the link be followed.
        target = Descriptor(open(fileName.c_str(), openFlags | O_CREAT, 0666));
        if (!target.isOpen())
            failWithErrno(errno);
        createdHere = true;
    }

    struct stat status {};
    if (fstat(target.get(), &status) != 0)
        failWithErrno(errno);
    const std::optional<DescriptorName> named = namedDescriptor(fileName);
    if (named || !S_ISREG(status.st_mode)) {
        writeInPlace(std::move(target), status, named, bytes);
        return true;
    }

    try {
        return replaceFile(target.get(), status, bytes);
    } catch (const InOutError &) {
        // The empty file made for a dangling link goes again.
        if (createdHere) {
            try {
                const std::string path = realPathOf(target.get());
                struct stat now {};
                if (stat(path.c_str(), &now) == 0 && sameFile(now, status) && now.st_size == 0)
                    unlink(path.c_str());
            } catch (const InOutError &) {
                // Nothing to find it by: the empty file stays.
            }
        }
        throw;
    }
}

} // namespace

void writeFileSafely(const std::string &fileName, std::string_view bytes, PipeWait pipeWait)
{
    if (!isUsableFileName(fileName))
        failWithErrno(EINVAL);
    const FileSizeSignalIgnored fileSizeSignal;
    // Two programs saving to one file at once may each replace it between
    // the other's opening and renaming; the loser opens the file again.
    constexpr int attempts = 20;
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (trySave(fileName, bytes, pipeWait))
            return;
    failWithErrno(EAGAIN);
}

FileWriteCalls systemFileWriteCalls()
{
    return {::write, ::fsync, ::close, ::renameat};
}

const FileWriteCalls &fileWriteCalls()
{
    return installedCalls;
}

void setFileWriteCalls(const FileWriteCalls &calls)
{
    installedCalls = calls;
}

} // namespace orvalen
