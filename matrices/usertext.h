#pragma once
// A text for the user in the program's own words, not yet translated: a
// source text with %1, %2 ... where its parts go, and the parts. The window
// translates the source text and its translatable parts before filling it
// in; what() of an error and orvalen-calc give the source words.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a source text for the translators; Qt's lupdate reads it as
// QT_TRANSLATE_NOOP. The context is always "orvalen", the one in which the
// window looks these texts up.
#define ORVALEN_TEXT(context, text) text

namespace orvalen {

struct UserText {
    UserText(std::string words, std::vector<UserText> filling = {}, bool translate = true)
        : source(std::move(words)), parts(std::move(filling)), translated(translate)
    {}

    std::string source;
    std::vector<UserText> parts;
    // False for a part shown as it is: a file name, a number, a cell's text.
    bool translated;
};

UserText verbatim(std::string text);

// The text in the program's own words, its parts filled in.
std::string sourceWords(const UserText &text);

// pattern with %1 to %9 replaced by the parts, in one pass: a part that
// holds "%1" itself stays as it is.
std::string fillIn(std::string_view pattern, const std::vector<std::string> &parts);

// An error whose what() is the source words of its text.
class UserError : public std::runtime_error {
public:
    explicit UserError(UserText text) : std::runtime_error(sourceWords(text)), userText(std::move(text)) {}
    const UserText &text() const { return userText; }

private:
    UserText userText;
};

} // namespace orvalen
