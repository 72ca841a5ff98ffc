// The start files as the command line gives them: bytes, which need not be
// UTF-8, beside the options the parser knows.

#include "startcommandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvalen {
namespace {

std::optional<std::vector<std::string>> startFilesOf(std::vector<std::string> arguments)
{
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    return startFiles(static_cast<int>(argv.size()), argv.data());
}

TEST(StartFiles, AreTheBytesGiven)
{
    using Names = std::vector<std::string>;
    for (const Names &files : {Names{}, Names{"lat\xe9.mtx"}, Names{"a\nb\x1b.mtx", "\xff\xfe"}, Names{"", "b.mtx"},
                               Names{"-", "\xd0\x9c.mtx"}}) {
        Names arguments{"orvalen"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        EXPECT_EQ(startFilesOf(arguments), files);
    }
    // After "--" a name may start with a dash.
    EXPECT_EQ(startFilesOf({"orvalen", "--", "-x\xe9.mtx"}), Names{"-x\xe9.mtx"});
}

TEST(StartFiles, WrongUseGivesNone)
{
    EXPECT_EQ(startFilesOf({"orvalen", "--frobnicate\xe9"}), std::nullopt);
}

// Every file a desktop passes (Exec=orvalen %F): the window opens the first
// two and names the others.
TEST(StartFiles, MoreThanTwoAreAllGiven)
{
    EXPECT_EQ(startFilesOf({"orvalen", "a", "b", "c"}), (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
} // namespace orvalen
