/*
 * Turns arbitrary bytes into one line of text for messages. escapeControls walks the input from
 * the front; each step writes one escape, one ASCII character or one whole UTF-8 sequence and then
 * drops the bytes it used. Bytes from 0x80 up are judged by printableSequenceLength, and those it
 * rejects go through appendHex.
 */
#include "displaytext.h"

#include <array>

namespace orvalen {

namespace {

void appendHex(std::string &out, unsigned char byte)
{
    // Two digits even for small values: 0x07 gives \x07.
    constexpr std::string_view digits = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xf];
}

// The length of the UTF-8 sequence at the start of text that encodes a
// printable character; 0 when it is malformed, overlong, a surrogate or a
// C1 control (U+0080 ... U+009F), which a terminal may obey.
std::size_t printableSequenceLength(std::string_view text)
{
    // Through unsigned char, since a signed char would make bytes from 0x80 up negative. The text
    // must not be empty.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of a truncated sequence.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // Indexed by length: e0 80 af decodes to 0x2f, below 0x800, and is refused as overlong.
    constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)
        || (code >= 0x80 && code <= 0x9f))
        return 0;
    return length;
}

} // namespace

std::string escapeControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        std::size_t taken = 1;
        // Doubled so that a backslash followed by n in the input stays distinct from an escaped
        // newline.
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            appendHex(out, byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if (const std::size_t length = printableSequenceLength(text); length > 0) {
            out += text.substr(0, length);
            taken = length;
        } else {
            // Only the one byte is taken, so the next is judged afresh: c2 9b becomes \xc2\x9b.
            appendHex(out, byte);
        }
        text.remove_prefix(taken);
    }
    return out;
}

std::string displayFileName(std::string_view name)
{
    return name.empty() ? "(empty file name)" : escapeControls(name);
}

} // namespace orvalen
