// orvalen-calc against what an attacker or a careless script hands it:
// planted links, descriptors as file names, closed or endless streams,
// devices, size limits, names that would drive a terminal. Each case is a
// small shell fixture and one command line; every case must end promptly
// with its exit status and one clear line, and lose nobody's data.

#include "runprocess.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace orvalen;

namespace {

const std::string calcPath = ORVALEN_CALC_PATH;

// Runs a command as the unprivileged user "nobody"; empty when this test is
// not root, where the test's own user already lacks the privileges.
std::string asAnotherUser()
{
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
}

enum class Needs {
    Nothing,
    Root,                  // another user's files, made with setpriv
    RootAndProtectedLinks, // also fs.protected_symlinks, switched on for the case
};

const std::string identityOne = "1 1\r\n1 \r\n";

struct HostileCase {
    const char *name;
    const char *setup;   // shell, in the case's folder; must succeed
    const char *command; // shell; $CALC is orvalen-calc, $OTHER runs as another user
    int exitStatus;
    std::string errors; // all of standard error
    // Files afterwards, by name: their bytes, or nothing when absent.
    std::vector<std::pair<std::string, std::optional<std::string>>> files = {};
    Needs needs = Needs::Nothing;
};

// The case's name, not its bytes, goes into the test's name.
void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Sets a sysctl for the life of the guard, then puts the old value back.
class SystemSetting {
public:
    SystemSetting(std::string path, const std::string &value) : path(std::move(path))
    {
        std::ifstream(this->path) >> previous;
        std::ofstream(this->path) << value;
        std::string now;
        std::ifstream(this->path) >> now;
        changed = now == value;
    }
    SystemSetting(const SystemSetting &) = delete;
    SystemSetting &operator=(const SystemSetting &) = delete;
    ~SystemSetting()
    {
        if (!previous.empty())
            std::ofstream(path) << previous;
    }
    bool took() const { return changed; }

private:
    std::string path;
    std::string previous;
    bool changed = false;
};

std::string shellScript(const std::string &body)
{
    return "CALC='" + calcPath + "'\nOTHER='" + asAnotherUser() + "'\nset -u\n" + body;
}

// A run that does not end in 20 seconds is killed: exit status 124.
ProcessResult runShell(const TempFolder &folder, const std::string &body)
{
    return runProcess("/usr/bin/timeout", {"20", "/bin/sh", "-c", shellScript(body)}, folder.folder().string(), "");
}

std::vector<std::string> leftoverTemporaries(const TempFolder &folder)
{
    std::vector<std::string> found;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder.folder()))
        if (entry.path().filename().string().starts_with(".orvalen-save-"))
            found.push_back(entry.path().string());
    return found;
}

class Hostile : public testing::TestWithParam<HostileCase> {};

} // namespace

TEST_P(Hostile, EndsPromptlyWithOneClearLineAndLosesNothing)
{
    const HostileCase &c = GetParam();
    if (c.needs != Needs::Nothing && geteuid() != 0)
        GTEST_SKIP() << "needs root: it plants files as another user with setpriv";
    std::optional<SystemSetting> protectedLinks;
    if (c.needs == Needs::RootAndProtectedLinks) {
        protectedLinks.emplace("/proc/sys/fs/protected_symlinks", "1");
        if (!protectedLinks->took())
            GTEST_SKIP() << "cannot switch on fs.protected_symlinks here";
    }

    const TempFolder folder;
    // Other users must reach the case's files, as they would in /tmp.
    std::filesystem::permissions(folder.folder(), std::filesystem::perms(0755));
    const ProcessResult setup = runShell(folder, c.setup);
    ASSERT_EQ(setup.exitStatus, 0) << setup.errors;

    const ProcessResult result = runShell(folder, c.command);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.errors;
    EXPECT_EQ(result.errors, c.errors);
    for (const auto &[name, bytes] : c.files) {
        if (bytes)
            EXPECT_EQ(folder.read(name), *bytes) << name;
        else
            EXPECT_FALSE(std::filesystem::exists(folder.path(name))) << name;
    }
    EXPECT_EQ(leftoverTemporaries(folder), std::vector<std::string>{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Hostile,
    testing::Values(
        // Links planted by another user in a sticky world-writable folder,
        // which the kernel refuses to follow: neither the file they point at
        // nor a new one is written.
        HostileCase{"APlantedLinkIsRefused",
                    "mkdir -m 1777 s && echo victim >victim.mtx\n"
                    "$OTHER ln -s \"$PWD/victim.mtx\" s/e.mtx && $OTHER ln -s \"$PWD/new.mtx\" s/d.mtx",
                    "$CALC identity 2 -o s/e.mtx; $CALC identity 2 -o s/d.mtx && exit 9; test -L s/e.mtx",
                    0,
                    "orvalen-calc: s/e.mtx: File access denied\norvalen-calc: s/d.mtx: File access denied\n",
                    {{"victim.mtx", "victim\n"}, {"new.mtx", std::nullopt}},
                    Needs::RootAndProtectedLinks},

        // Descriptors named as files are written through, never replaced.
        HostileCase{"AnAppendingStandardOutputIsAppendedTo", "echo x >log",
                    "$CALC identity 1 -o /dev/stdout >>log", 0, "", {{"log", "x\n" + identityOne}}},
        HostileCase{"StandardOutputKeepsItsPlace", ":", "{ echo a; $CALC identity 1 -o /dev/stdout; echo b; } >log", 0,
                    "", {{"log", "a\n" + identityOne + "b\n"}}},
        HostileCase{"ADescriptorByNumber", "echo x >log", "$CALC identity 1 -o /dev/fd/3 3>>log", 0, "",
                    {{"log", "x\n" + identityOne}}},
        HostileCase{"StandardOutputAsAPipe", ":", "$CALC identity 1 -o /dev/stdout | cat >log", 0, "",
                    {{"log", identityOne}}},
        HostileCase{"AFifoIsWrittenInPlace", "mkfifo p", "cat p >got & $CALC identity 1 -o p; wait; test -p p", 0, "",
                    {{"got", identityOne}}},

        // Two scripts saving to one file at once: each save wins whole.
        HostileCase{"TwoSavesToOneFileAtOnce", "echo old >race.mtx",
                    "(for i in $(seq 40); do $CALC identity 3 -o race.mtx || exit 1; done) & saver=$!\n"
                    "for i in $(seq 40); do $CALC zero 3 3 -o race.mtx || exit 1; done\n"
                    "wait $saver && wc -c <race.mtx | tr -d ' ' >size",
                    0, "", {{"size", "29\n"}}},

        // Inputs that cannot be read say why, with exit status 2.
        HostileCase{"AClosedStandardInput", ":", "$CALC show - <&-", 2,
                    "orvalen-calc: standard input: not open for reading\n"},
        HostileCase{"AFolderOnStandardInput", ":", "$CALC show - <.", 2, "orvalen-calc: standard input: is a folder\n"},
        HostileCase{"AFolderByName", "mkdir f.mtx", "$CALC show f.mtx", 2, "orvalen-calc: f.mtx: is a folder\n"},
        HostileCase{"AMissingFile", ":", "$CALC add a.mtx a.mtx", 2,
                    "orvalen-calc: a.mtx: No such file or directory\n"},
        HostileCase{"AFileThatMayNotBeRead", "echo '1 1 5' >secret.mtx && chmod 000 secret.mtx",
                    "$OTHER $CALC show secret.mtx", 2, "orvalen-calc: secret.mtx: Permission denied\n"},
        HostileCase{"AValueThatIsNoNumber", "printf '2 2\\n1 2\\n3 abc\\n' >bad.mtx", "$CALC det bad.mtx", 2,
                    "orvalen-calc: bad.mtx: line 3: 'abc' is not a number\n"},
        HostileCase{"ASizeBeyondTheStore", "printf '11 2\\n' >big.mtx", "$CALC show big.mtx", 2,
                    "orvalen-calc: big.mtx: line 1: 11 x 2 is not a size from 0 x 0 to 10 x 10\n"},

        // Nothing is read without end, and a named input never waits.
        HostileCase{"ADeviceByNameIsRefused", ":", "$CALC show /dev/zero", 2,
                    "orvalen-calc: /dev/zero: not a regular file\n"},
        HostileCase{"AFifoByNameIsRefusedWithoutWaiting", "mkfifo p", "$CALC show p", 2,
                    "orvalen-calc: p: not a regular file\n"},
        HostileCase{"EndlessStandardInputStopsAtTheLimit", ":", "$CALC show - </dev/zero", 2,
                    "orvalen-calc: standard input: larger than 16 MiB\n"},
        HostileCase{"AHugeFileOnStandardInputIsRefusedAtOnce", "truncate -s 2G huge", "$CALC show - <huge", 2,
                    "orvalen-calc: standard input: larger than 16 MiB\n"},
        HostileCase{"ABatchStopsAtTheLimitOfOneMatrix", ":", "$CALC --each show - </dev/zero", 2,
                    "orvalen-calc: standard input, matrix 1: larger than 16 MiB\n"},
        // Three matrices of 6 MB each, most of it surplus text after a row.
        HostileCase{"ABatchMayBeLargerThanOneFile", ":",
                    "for i in 1 2 3; do printf '1 1\\n5 '; head -c 6000000 /dev/zero | tr '\\0' x; echo; done |\n"
                    "$CALC --each det - >out",
                    0, "", {{"out", "5\n5\n5\n"}}},
        // Each command of a shell loop reads the next matrix of the file on
        // its standard input, and the loop ends where they end.
        HostileCase{"AShellLoopOverStandardInputEnds", "printf '2 2\\n1 2\\n3 4\\n1 1\\n5\\n' >two.mtx",
                    "while $CALC det -; do :; done <two.mtx >out", 0, "orvalen-calc: standard input: no matrix\n",
                    {{"out", "-2\n5\n"}}},
        HostileCase{"AMatrixBeforeEndlessBytesIsReadAlone", ":",
                    "{ printf '1 1\\n5\\n'; cat /dev/zero; } 2>/dev/null | $CALC show - >out", 0, "",
                    {{"out", "1 1\r\n5 \r\n"}}},

        // The file size limit is an error like any other.
        HostileCase{"TheFileSizeLimit", "echo old >old.mtx", "ulimit -f 0; $CALC identity 2 -o old.mtx", 1,
                    "orvalen-calc: old.mtx: I/O error 27 (File too large)\n", {{"old.mtx", "old\n"}}},

        // Names are shown so that they cannot drive the terminal.
        HostileCase{"ControlCharactersInANameAreEscaped", ":", "$CALC show \"$(printf 'a\\nb\\033[31m.mtx')\"", 2,
                    "orvalen-calc: a\\nb\\x1b[31m.mtx: No such file or directory\n"},
        HostileCase{"AnEmptyOutputName", ":", "$CALC identity 1 -o ''", 1,
                    "orvalen-calc: (empty file name): Invalid filename\n"},
        HostileCase{"AnEmptyInputName", ":", "$CALC show ''", 2,
                    "orvalen-calc: (empty file name): No such file or directory\n"}),
    [](const testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });
// clang-format on

// A device error in the middle of standard input: a terminal whose other
// side has gone reads as EIO once the bytes written before are taken.
TEST(HostileInput, ADeviceErrorOnStandardInputFails)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const std::string written = "2 2\n1 2\n";
    ASSERT_EQ(write(slave, written.data(), written.size()), static_cast<ssize_t>(written.size()));
    close(slave);

    int errorPipe[2];
    ASSERT_EQ(pipe(errorPipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(master, 0);
        dup2(errorPipe[1], 2);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        execl(calcPath.c_str(), calcPath.c_str(), "show", "-", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(master);
    close(errorPipe[1]);
    std::string errors;
    char buffer[256];
    for (ssize_t n; (n = read(errorPipe[0], buffer, sizeof buffer)) > 0;)
        errors.append(buffer, static_cast<std::size_t>(n));
    close(errorPipe[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(errors, "orvalen-calc: standard input: Input/output error\n");
}
