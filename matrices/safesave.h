#pragma once
// Replacing a file without ever destroying the old one: the new bytes go to a
// temporary file beside it, which is synced and renamed over the target.

#include <string>
#include <string_view>

namespace orvalen {

// Whether the system takes the name as it is: not empty and without a NUL,
// which would silently cut it short.
bool isUsableFileName(const std::string &fileName);

// Writes bytes to fileName, through symbolic links to their final target and
// keeping the old file's permissions. A failure raises InOutError, removes
// the temporary file and leaves the old file exactly as it was.
void writeFileSafely(const std::string &fileName, std::string_view bytes);

} // namespace orvalen
