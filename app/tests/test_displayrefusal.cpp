// Where the window cannot open, the program says so in one sentence and
// exits with status 1; it never aborts.

#include "displayguard.h"
#include "runprocess.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace orvalen {
namespace {

// One case: the variables that bring the refusal about and the exact sentence expected, without
// its line end. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must differ from the others.
struct Refusal {
    const char *name;
    std::vector<std::string> environment; // for env(1): -u NAME or NAME=VALUE
    std::string sentence;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name for a parameter,
// not a dump of its bytes.
void PrintTo(const Refusal &refusal, std::ostream *os)
{
    *os << refusal.name;
}

// Holds no state; it only ties the TEST_P below to its Refusal parameter.
class DisplayRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DisplayRefusal, SaysOneSentenceAndExitsWithOne)
{
    // The program runs under env(1), so the variables change for the child alone and the cases
    // cannot influence each other.
    const Refusal &refusal = GetParam();
    TempFolder folder;
    // The display settings of the session running the tests are removed first, or a real display
    // could let the window open. XDG_RUNTIME_DIR leads to the test's own folder because a Wayland
    // display name is looked up as a socket in there.
    std::vector<std::string> arguments = {"-u",
                                          "DISPLAY",
                                          "-u",
                                          "WAYLAND_DISPLAY",
                                          "-u",
                                          "QT_QPA_PLATFORM",
                                          "-u",
                                          "XDG_SESSION_TYPE",
                                          "XDG_RUNTIME_DIR=" + folder.folder().string()};
    // The case's settings follow the removals, so DISPLAY=:93 holds although DISPLAY was dropped
    // before. The program's path has to come last, since env runs the first word that is neither
    // an option nor an assignment.
    arguments.insert(arguments.end(), refusal.environment.begin(), refusal.environment.end());
    arguments.push_back(ORVALEN_PATH);
    const ProcessResult result = runProcess("/usr/bin/env", arguments, folder.folder().string(), "");
    EXPECT_EQ(result.exitStatus, 1) << result.errors;
    // Compared whole, not searched: a further line from Qt beside the sentence would fail the
    // test.
    EXPECT_EQ(result.errors, refusal.sentence + "\n");
    EXPECT_EQ(result.output, "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayRefusal,
    testing::Values(
        Refusal{"NoDisplay", {}, "orvalen needs a graphical display; run it on a desktop, or under xvfb-run."},
        Refusal{"AnXDisplayThatDoesNotAnswer",
                {"DISPLAY=:93"},
                "orvalen cannot open its window: the X display \":93\" does not answer; run it on a desktop, or "
                "under xvfb-run."},
        Refusal{"AWaylandDisplayThatDoesNotAnswer",
                {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=no-such-wayland"},
                "orvalen cannot open its window: the Wayland display \"no-such-wayland\" does not answer."},
        Refusal{"APlatformThatIsNotThere",
                {"QT_QPA_PLATFORM=nosuchplatform"},
                "orvalen cannot open its window: the display platform \"nosuchplatform\" cannot be started."}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });
// clang-format on

// A Wayland session on a machine without Qt's Wayland plugin: what Qt says
// then, as the plugin cannot be removed for the test.
TEST(DisplayFailureSentence, NamesTheMissingWaylandPlugin)
{
    // Set in the test's own process, since the sentence is made here by a direct call and no child
    // is started. It is removed again before the check, so that tests run later in this process do
    // not inherit it.
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    const std::string sentence = displayFailureSentence(
        {"qt.qpa.plugin: Could not find the Qt platform plugin \"wayland\" in \"\"",
         "This application failed to start because no Qt platform plugin could be initialized."});
    unsetenv("QT_QPA_PLATFORM");
    EXPECT_EQ(sentence,
              "orvalen cannot open its window: Qt's Wayland support is not installed (the qt6-wayland "
              "package), so run it with QT_QPA_PLATFORM=xcb or install that package.");
}

} // namespace
} // namespace orvalen
