#pragma once
// Names that stand for open descriptors rather than files: /dev/stdout,
// /dev/fd/N, /proc/self/fd/N, /proc/PID/fd/N. Such a target is written in
// place, never replaced.

#include <optional>
#include <string>

namespace orvalen {

struct DescriptorName {
    bool ownProcess;    // one of this process's descriptors, usable as it is
    int fd;             // its number, in its own process
    std::string fdinfo; // where the descriptor's flags can be read
};

// Whether fileName names an open descriptor, directly or through links like
// /dev/stdout. Only the kind of target is learnt here; what is written is
// still the file the kernel opened.
std::optional<DescriptorName> namedDescriptor(const std::string &fileName);

// Whether another process's descriptor appends, from its fdinfo "flags:".
bool appendsPerFdinfo(const std::string &fdinfo);

} // namespace orvalen
