#pragma once
// What a file carries besides its bytes (owner, mode, ACL, extended
// attributes), moved onto the file that replaces it.

#include <sys/stat.h>

namespace orvalen {

// The old file's owner (where the process may set it), mode, access ACL
// and extended attributes onto the temporary, before it replaces the file.
// Attributes the temporary cannot take (an unsupported or privileged
// namespace) are left out; a failure such as a full disk raises InOutError.
void takeAttributesOf(int oldFd, const struct stat &old, int temporaryFd);

} // namespace orvalen
