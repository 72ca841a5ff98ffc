// orvalen's command line as a user meets it in a terminal: --help and
// --version answer without any display, a wrong use is one plain message.

#include "runprocess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvalen {
namespace {

// Runs orvalen where no display is known, or on Qt's offscreen one.
ProcessResult orvalen(const std::vector<std::string> &arguments, bool offscreen = false)
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        unsetenv(variable);
    if (offscreen)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return runProcess(ORVALEN_PATH, arguments, ".", "");
}

TEST(CommandLine, HelpNeedsNoDisplay)
{
    const ProcessResult result = orvalen({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.output.find("[options] [FILE_A [FILE_B]]"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("FILE_B"), std::string::npos);
    EXPECT_NE(result.output.find("--version"), std::string::npos);
    EXPECT_EQ(result.errors, "");
}

TEST(CommandLine, VersionNeedsNoDisplay)
{
    const ProcessResult result = orvalen({"--version"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, std::string("orvalen (Orvalen) ") + ORVALEN_VERSION + "\n");
}

TEST(CommandLine, WrongUseIsOneMessage)
{
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"-x", "a.mtx"}}) {
        const ProcessResult result = orvalen(arguments, true);
        EXPECT_EQ(result.exitStatus, 1) << arguments.front();
        EXPECT_EQ(result.output, "");
        EXPECT_NE(result.errors.find("orvalen: "), std::string::npos) << result.errors;
    }
}

TEST(CommandLine, WithoutDisplayAFileIsNoHelp)
{
    const ProcessResult result = orvalen({"a.mtx"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.errors.find("display"), std::string::npos) << result.errors;
}

} // namespace
} // namespace orvalen
