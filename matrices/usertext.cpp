/*
 * Turns a text with nested parts into plain words from the inside out: sourceWords finishes each
 * part first, then fillIn sets the finished strings into the pattern.
 */
#include "usertext.h"

namespace orvalen {

UserText verbatim(std::string text)
{
    return {std::move(text), {}, false};
}

std::string fillIn(std::string_view pattern, const std::vector<std::string> &parts)
{
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t part = static_cast<std::size_t>(next - '1');
        // A marker without a part stays as written: with two parts, "%3" is copied unchanged,
        // while "%10" gives the first part followed by 0.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && part < parts.size()) {
            filled += parts[part];
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

std::string sourceWords(const UserText &text)
{
    std::vector<std::string> parts;
    for (const UserText &part : text.parts)
        parts.push_back(sourceWords(part));
    return fillIn(text.source, parts);
}

} // namespace orvalen
