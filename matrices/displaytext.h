#pragma once
// Text from outside (file names, bytes of a file) made safe to show in a
// message: a name holding a newline or an escape sequence must not break the
// message's line or drive the terminal.

#include <string>
#include <string_view>

namespace orvalen {

// Control characters (C0, DEL, C1), backslashes and bytes that are not UTF-8
// written as C escapes (\n, \t, \\, \x1b); everything else as it is.
std::string escapeControls(std::string_view text);

// A file name for a message: escaped, and the empty name named as such.
std::string displayFileName(std::string_view name);

} // namespace orvalen
