/*
 * Recognises file names that stand for an open descriptor and tells whether such a descriptor
 * appends. namedDescriptor tests the name against the descriptor patterns, follows one symbolic
 * link and tests again, until a name matches or is no link. The result carries the fdinfo path,
 * whose text appendsPerFdinfo can search for the open flags.
 */
#include "descriptornames.h"

#include "pathnames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <climits>
#include <fstream>
#include <string_view>

namespace orvalen {

namespace {

// The whole text must be digits: "3" gives 3, while "", "3x", "-1" and values too large for int
// give nothing.
std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// "/dev/fd/N", "/proc/self/fd/N", "/proc/PID/fd/N" or "/proc/PID/task/TID/fd/N".
std::optional<DescriptorName> descriptorNameOf(const std::string &path)
{
    if (path.starts_with("/dev/fd/")) {
        if (const auto fd = wholeNumber(std::string_view(path).substr(8)))
            return DescriptorName{true, *fd, "/proc/self/fdinfo/" + std::to_string(*fd)};
        return std::nullopt;
    }
    if (!path.starts_with("/proc/"))
        return std::nullopt;
    const auto fdAt = path.rfind("/fd/");
    if (fdAt == std::string::npos)
        return std::nullopt;
    const auto fd = wholeNumber(std::string_view(path).substr(fdAt + 4));
    // For "/proc/812/task/815/fd/3", process is "812", between is "/task/815" and the fdinfo path
    // becomes "/proc/812/task/815/fdinfo/3".
    const std::string process = path.substr(6, path.find('/', 6) - 6);
    const std::string between = path.substr(6 + process.size(), fdAt - 6 - process.size());
    const bool threadForm = between.starts_with("/task/") && wholeNumber(between.substr(6));
    if (!fd || !(between.empty() || threadForm))
        return std::nullopt;
    const bool own = process == "self" || process == "thread-self" || wholeNumber(process) == getpid();
    if (!own && !wholeNumber(process))
        return std::nullopt;
    return DescriptorName{own, *fd, path.substr(0, fdAt) + "/fdinfo/" + std::to_string(*fd)};
}

} // namespace

std::optional<DescriptorName> namedDescriptor(const std::string &fileName)
{
    constexpr int maxLinkHops = 40; // the kernel's own limit for one lookup
    std::string path = fileName;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        // Tested before following the link, because a descriptor's entry is itself a link, and
        // following it would lose the number.
        if (auto named = descriptorNameOf(path))
            return named;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return std::nullopt;
        std::array<char, PATH_MAX> link{};
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        // A filled buffer may hold a truncated target, so it counts as failure.
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size())
            return std::nullopt;
        const std::string linkText(link.data(), static_cast<std::size_t>(length));
        // A relative target starts from the folder holding the link.
        path = linkText.starts_with('/') ? linkText : parentFolder(path) + "/" + linkText;
    }
    return std::nullopt;
}

bool appendsPerFdinfo(const std::string &fdinfo)
{
    std::ifstream info(fdinfo);
    std::string key;
    std::string value;
    while (info >> key >> value) {
        if (key == "flags:") {
            // The flags are octal, hence base 8. An unreadable file or a missing flags line yields
            // false.
            unsigned long flags = 0;
            std::from_chars(value.data(), value.data() + value.size(), flags, 8);
            return (flags & O_APPEND) != 0;
        }
    }
    return false;
}

} // namespace orvalen
