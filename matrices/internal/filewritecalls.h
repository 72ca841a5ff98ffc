#pragma once
// The system calls through which SaveMatrix puts bytes on the disk. Tests
// replace them to make a disk fail in ways a healthy machine cannot.

#include <sys/types.h>

#include <cstddef>

namespace orvalen {

// A replacement close must release the descriptor even when it reports a
// failure, as Linux's close does: the saver never closes it a second time.
struct FileWriteCalls {
    ssize_t (*write)(int fd, const void *bytes, std::size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*renameat)(int fromFolder, const char *from, int toFolder, const char *to);
};

// The calls in use; the POSIX ones unless a test installed others.
const FileWriteCalls &fileWriteCalls();

// Installs calls for the rest of the process, or until the next install.
void setFileWriteCalls(const FileWriteCalls &calls);

// The POSIX write, fsync, close and renameat.
FileWriteCalls systemFileWriteCalls();

} // namespace orvalen
