#include "fileattributes.h"

#include "ioerror.h"

#include <endian.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace orvalen {

namespace {

[[noreturn]] void failWithErrno(int errnoValue)
{
    throw InOutError(ioErrorCodeFromErrno(errnoValue, FileUse::Writing), errnoValue);
}

constexpr const char *accessAclName = "system.posix_acl_access";

std::optional<std::string> attributeOf(int fd, const char *name)
{
    for (;;) {
        const ssize_t size = fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0 && got <= size) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (got < 0 && errno != ERANGE)
            return std::nullopt;
    }
}

std::vector<std::string> attributeNames(int fd)
{
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size <= 0)
            return {};
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return {};
        std::vector<std::string> names;
        for (std::size_t start = 0; start < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', start);
            names.push_back(list.substr(start, end - start));
            start = end + 1;
        }
        return names;
    }
}

// With an access ACL the group bits of st_mode show the ACL's mask, not the
// owning group's permissions: those are the ACL's group entry.
mode_t modeWithoutAclMask(mode_t mode, const std::optional<std::string> &acl)
{
    if (!acl || acl->size() < sizeof(posix_acl_xattr_header))
        return mode;
    const std::size_t count = (acl->size() - sizeof(posix_acl_xattr_header)) / sizeof(posix_acl_xattr_entry);
    for (std::size_t i = 0; i < count; ++i) {
        posix_acl_xattr_entry entry{};
        std::memcpy(&entry, acl->data() + sizeof(posix_acl_xattr_header) + i * sizeof(entry), sizeof(entry));
        if (le16toh(entry.e_tag) == ACL_GROUP_OBJ)
            return static_cast<mode_t>((mode & ~mode_t{070}) | ((le16toh(entry.e_perm) & 07u) << 3));
    }
    return mode;
}

// Failures that only mean the attribute cannot be kept here (no support, or
// a namespace such as trusted.* or security.* that needs privileges); any
// other failure (no room, a device error) fails the save.
bool attributeOnlyRefused(int errnoValue)
{
    return errnoValue == ENOTSUP || errnoValue == EPERM || errnoValue == EACCES || errnoValue == EINVAL;
}

} // namespace

void takeAttributesOf(int oldFd, const struct stat &old, int temporaryFd)
{
    // Keeping the owner needs privileges; without them the file becomes the
    // saver's, as with any editor that saves this way.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) [[maybe_unused]]
        const int ignored = fchown(temporaryFd, old.st_uid, old.st_gid);

    // A default ACL of the folder may have given the temporary an ACL the
    // old file did not have.
    const std::optional<std::string> acl = attributeOf(oldFd, accessAclName);
    if (!acl)
        fremovexattr(temporaryFd, accessAclName);
    // The mode first, from the mode bits: should the ACL not take, the
    // group keeps the permissions it had, not those of the mask.
    if (fchmod(temporaryFd, modeWithoutAclMask(old.st_mode & 07777, acl)) != 0)
        failWithErrno(errno);
    for (const std::string &name : attributeNames(oldFd)) {
        const std::optional<std::string> value = attributeOf(oldFd, name.c_str());
        if (!value)
            continue;
        if (fsetxattr(temporaryFd, name.c_str(), value->data(), value->size(), 0) != 0 && !attributeOnlyRefused(errno))
            failWithErrno(errno);
    }
}

} // namespace orvalen
