#include "safesave.h"

#include "filewritecalls.h"
#include "ioerror.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

namespace orvalen {

namespace {

FileWriteCalls installedCalls = systemFileWriteCalls();

[[noreturn]] void failWithErrno(int errnoValue)
{
    throw InOutError(ioErrorCodeFromErrno(errnoValue, FileUse::Writing));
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
    explicit Descriptor(int opened) : fd(opened) {}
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

} // namespace

bool isUsableFileName(const std::string &fileName)
{
    // The system sees a name only up to its first NUL: "a\0b" would be "a".
    return !fileName.empty() && fileName.find('\0') == std::string::npos;
}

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

} // namespace orvalen
