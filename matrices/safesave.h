#pragma once
// Replacing a file without ever destroying the old one: the new bytes go to a
// temporary file beside it, which is synced and renamed over the target.

#include <string>
#include <string_view>

namespace orvalen {

// Whether the system takes the name as it is: not empty and without a NUL,
// which would silently cut it short.
bool isUsableFileName(const std::string &fileName);

// Whether opening a pipe that nobody reads yet waits for a reader (a
// command-line tool in a pipeline) or fails at once (a window, which must
// never hang).
enum class PipeWait { Fail, WaitForReader };

// Writes bytes to the file that fileName names. The kernel follows the links
// with its own rules (a link it refuses to follow is "File access denied");
// the temporary goes beside the file actually opened and is renamed onto
// it, so links stay links. It takes the old file's owner, mode, ACL and
// extended attributes. A failure raises InOutError, removes the temporary
// file and leaves the old file exactly as it was.
//
// A device, a pipe, a socket or a name of an open descriptor (/dev/stdout,
// /dev/fd/N, /proc/PID/fd/N) is written in place, through the descriptor
// itself where it is this process's own, so its offset and O_APPEND hold.
void writeFileSafely(const std::string &fileName, std::string_view bytes, PipeWait pipeWait = PipeWait::Fail);

} // namespace orvalen
