// Reading and writing matrix files: the reader's token rules, the exact bytes
// written, round trips, and saves that fail without harming the old file.

#include "filewritecalls.h"
#include "ioerror.h"
#include "matrixfile.h"
#include "tempfolder.h"

#include "matrixbits.h"
#include "matrixof.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>

using namespace orvalen;
using namespace std::string_literals;

namespace {

// Values everywhere, outside the in-use area too, and a negative zero that
// an assignment from a fresh matrix would turn into +0.
TMatrix recognisablePattern()
{
    // Only 7 x 4 elements are in use, but the whole store is filled. The values i * 13 + j / 4 are
    // all different, since j / 4 stays below 13: (7, 4) holds 92 and (1, 10) holds 15.5. A
    // misplaced or lost element therefore shows.
    TMatrix m = CreateMatrix(7, 4);
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            m.Data(i, j) = static_cast<float>(i * 13) + static_cast<float>(j) * 0.25f;
    m.Data(10, 10) = -0.0f;
    return m;
}

mode_t modeOf(const std::string &path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    // The mask drops the file type and keeps the permission, set-id and sticky bits, so the result
    // compares directly with a mode such as 0640.
    return status.st_mode & 07777;
}

int saveErrorCode(const TMatrix &m, const std::string &fileName)
{
    try {
        SaveMatrix(m, fileName);
    } catch (const InOutError &error) {
        return error.code();
    }
    // 0 means the save went through; only InOutError is turned into a code, and another exception
    // fails the test.
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Reader

struct ReadCase {
    // Becomes part of the test's name, so it may hold letters and digits only.
    const char *name;
    // A std::string rather than a C string, because some cases contain a NUL byte.
    std::string bytes;
    std::optional<TMatrix> expected; // nothing: the read fails
};

// The case's name, not its bytes, goes into the test's name.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

// The instantiated cases run under the prefix Cases/, which keeps them apart from the plain tests
// of the same suite name below.
class ReadMatrixFile : public testing::TestWithParam<ReadCase> {};

// Each case is read from a real file and from the same bytes in memory.
TEST_P(ReadMatrixFile, GivesTheMatrixOrLeavesTheTargetUnchanged)
{
    const ReadCase &c = GetParam();
    TempFolder folder;
    folder.write("case.mtx", c.bytes);

    // Both targets start from the pattern, so a reader that stored part of a matrix before it
    // failed would leave a trace.
    const TMatrix before = recognisablePattern();
    TMatrix fromFile = before;
    TMatrix fromBytes = before;
    const bool fileRead = LoadMatrix(folder.path("case.mtx"), fromFile);
    const bool bytesRead = parseMatrixFile(c.bytes, fromBytes);

    EXPECT_EQ(fileRead, c.expected.has_value());
    EXPECT_EQ(bytesRead, c.expected.has_value());
    // A failed read must leave the pattern as it was, bit for bit, including the negative zero.
    const TMatrix &wanted = c.expected ? *c.expected : before;
    EXPECT_TRUE(sameBits(fromFile, wanted)) << "file: " << fromFile.Rows << " x " << fromFile.Cols;
    EXPECT_TRUE(sameBits(fromBytes, wanted)) << "bytes: " << fromBytes.Rows << " x " << fromBytes.Cols;
}

// With "23" appended this makes 33 bytes. The first 32 end in the 2 and give two rows; the 3 left
// over is read as the next token and gives three columns.
const std::string thirtyOneZeros(31, '0');
// "1." and these zeros fill exactly 64 bytes and read as 1. The 5 after them is the 65th byte and
// becomes the second value of the row.
const std::string sixtyTwoZeros(62, '0');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMatrixFile,
    testing::Values(
        ReadCase{"SurplusValuesOnARowLineAreSkipped", "2 2\r\n1 2 3\r\n4 5\r\n", matrixOf({{1, 2}, {4, 5}})},
        ReadCase{"ARowContinuesOnTheNextLine", "2 2\r\n1\r\n2 9\r\n3 4\r\n", matrixOf({{1, 2}, {3, 4}})},
        ReadCase{"AFileEndingEarlyGivesZeros", "2 2\r\n1 2\r\n", matrixOf({{1, 2}, {0, 0}})},
        ReadCase{"AnEmptyFileIsTheEmptyMatrix", "", CreateMatrix(0, 0)},
        ReadCase{"BlanksOnlyAreTheEmptyMatrix", " \t\r\n\r\n", CreateMatrix(0, 0)},
        ReadCase{"AnInvalidValueFails", "2 2\r\n1 x\r\n3 4\r\n", std::nullopt},
        ReadCase{"AnInvalidDimensionFails", "2 two\r\n", std::nullopt},
        ReadCase{"ARealDimensionFails", "2.0 2\r\n1 2\r\n3 4\r\n", std::nullopt},
        ReadCase{"PlainLineFeedsEndLines", "2 1\n1 8\n2\n", matrixOf({{1}, {2}})},
        ReadCase{"ControlBytesAndNulAreBlanks", "1 2\r\n\0" "3\x01\x1f" "4"s, matrixOf({{3, 4}})},
        ReadCase{"BytesAbove127BelongToTheToken", "1 1\r\n5\xa0\r\n", std::nullopt},
        ReadCase{"CtrlZEndsTheFile", "2 2\r\n1 2\r\n\x1a" "3 4\r\n", matrixOf({{1, 2}, {0, 0}})},
        ReadCase{"CtrlZEndsATokenAndTheFile", "1 2\r\n5\x1a" "7\r\n", matrixOf({{5, 0}})},
        ReadCase{"CtrlZAtTheStartIsAnEmptyFile", "\x1a" "2 2\r\n1 2\r\n3 4\r\n", CreateMatrix(0, 0)},
        ReadCase{"ACarriageReturnWithoutLineFeedDoesNotEndALine", "1 1\r5\r\n7\r\n", matrixOf({{7}})},
        ReadCase{"An33ByteIntegerIsCutAfter32Bytes", thirtyOneZeros + "23\r\n1 2 3\r\n4 5 6\r\n",
                 matrixOf({{1, 2, 3}, {4, 5, 6}})},
        ReadCase{"A65ByteRealIsCutAfter64Bytes", "1 2\r\n1." + sixtyTwoZeros + "5\r\n", matrixOf({{1, 5}})},
        ReadCase{"HexadecimalDimensions", "$2 0x2\r\n1 2\r\n3 4\r\n", matrixOf({{1, 2}, {3, 4}})},
        ReadCase{"HexadecimalDimensionsWithX", "x1 0X1\r\n7\r\n", matrixOf({{7}})},
        ReadCase{"ValuesAreRoundedToSingle", "1 2\r\n0.1 16777217\r\n", matrixOf({{0.1f, 16777216.0f}})},
        ReadCase{"TheLargestSinglesFit", "1 2\r\n3.4e38 -3.4E38\r\n", matrixOf({{3.4e38f, -3.4e38f}})},
        ReadCase{"TinyValuesBecomeZero", "1 1\r\n1e-50\r\n", matrixOf({{0}})},
        ReadCase{"AValueBeyondTheSingleRangeFails", "1 1\r\n1e39\r\n", std::nullopt},
        ReadCase{"AValueBeyondTheExtendedRangeFails", "1 1\r\n1e5000\r\n", std::nullopt},
        ReadCase{"ElevenRowsFail", "11 1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n", std::nullopt},
        ReadCase{"ElevenColumnsFail", "1 11\r\n1 2 3 4 5 6 7 8 9 10 11\r\n", std::nullopt},
        ReadCase{"NegativeRowsFail", "-1 2\r\n", std::nullopt},
        ReadCase{"NoColumnsGiveEmptyRows", "3 0\r\n\r\n\r\n\r\n", CreateMatrix(3, 0)}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(ReadMatrixFile, TenByTenFillsTheWholeStore)
{
    std::string bytes = "10 10\r\n";
    TMatrix expected = CreateMatrix(10, 10);
    for (int i = 1; i <= 10; ++i) {
        for (int j = 1; j <= 10; ++j) {
            // Row and column can be read from the value, 203 for (2, 3), so swapped indices would
            // show. All values up to 1010 are exact singles.
            expected.Data(i, j) = static_cast<float>(i * 100 + j);
            bytes += std::to_string(i * 100 + j) + " ";
        }
        bytes += "\r\n";
    }
    TMatrix m = recognisablePattern();
    ASSERT_TRUE(parseMatrixFile(bytes, m));
    EXPECT_TRUE(sameBits(m, expected));
}

TEST(ReadMatrixFile, AFileThatCannotBeReadChangesNothing)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path("folder.mtx"));
    const TMatrix before = recognisablePattern();
    // A missing file, a folder, an empty name and a name with a NUL inside, which a C string would
    // cut short to "a".
    for (const std::string &name :
         {folder.path("missing.mtx"), folder.path("folder.mtx"), ""s, folder.path("a") + '\0' + "b"}) {
        TMatrix m = before;
        EXPECT_FALSE(LoadMatrix(name, m)) << name;
        EXPECT_TRUE(sameBits(m, before)) << name;
    }
}

// What the window's Open and orvalen-calc are told; none of these waits,
// though a FIFO without a writer or /dev/zero would hold a plain reader.
TEST(ReadMatrixFile, AFileThatCannotBeReadSaysWhyAndNeverWaits)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path("folder.mtx"));
    ASSERT_EQ(mkfifo(folder.path("fifo.mtx").c_str(), 0600), 0);
    folder.write("bad.mtx", "2 2\r\n1 2\r\n3 4e\xff\r\n");
    {
        // Seeking to the limit and writing one blank makes the file one byte too large. The gap
        // reads as NUL bytes, which count as blanks, so the content alone would be a valid 1 x 1
        // matrix and only the size is at fault. The block closes the stream, so all is written
        // before the file is read.
        std::ofstream large(folder.path("large.mtx"), std::ios::binary);
        large << "1 1\r\n5\r\n";
        large.seekp(static_cast<std::streamoff>(MaxMatrixFileSize));
        large << ' ';
    }
    // A file read but holding no matrix is told apart from a file that
    // cannot be read, for the window's message.
    const struct {
        std::string name;
        // The whole text of the exception, compared exactly.
        std::string cause;
        bool notAMatrix;
    } cases[] = {
        {folder.path("missing.mtx"), "No such file or directory", false},
        {folder.path("folder.mtx"), "is a folder", false},
        {folder.path("fifo.mtx"), "not a regular file", false},
        {"/dev/zero", "not a regular file", false},
        {folder.path("large.mtx"), "larger than 16 MiB", true},
        {folder.path("bad.mtx"), "line 3: '4e\\xff' is not a number", true},
    };
    for (const auto &c : cases) {
        try {
            readMatrixFile(c.name);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << c.name << " was read";
        } catch (const MatrixFileError &error) {
            EXPECT_EQ(error.what(), c.cause) << c.name;
            // The cast gives null unless the error is of the derived type, which tells "read but
            // no matrix" from "could not be read".
            EXPECT_EQ(dynamic_cast<const NotAMatrixFileError *>(&error) != nullptr, c.notAMatrix) << c.name;
        }
        // LoadMatrix answers the same names with false instead of an exception and must leave its
        // target alone.
        TMatrix m = recognisablePattern();
        EXPECT_FALSE(LoadMatrix(c.name, m)) << c.name;
        EXPECT_TRUE(sameBits(m, recognisablePattern())) << c.name;
    }
}

// A file just at the limit is still a matrix file.
TEST(ReadMatrixFile, AFileOfSixteenMebibytesIsRead)
{
    std::string bytes = "1 1\r\n5";
    // The blanks bring the text to exactly the limit. The one added further down takes it over,
    // and the same matrix is then refused.
    bytes.resize(MaxMatrixFileSize, ' ');
    TMatrix m;
    ASSERT_TRUE(parseMatrixFile(bytes, m));
    EXPECT_TRUE(sameBits(m, matrixOf({{5}})));
    bytes += ' ';
    EXPECT_FALSE(parseMatrixFile(bytes, m));
}

// A file larger than one block of the reader, values far apart.
TEST(ReadMatrixFile, ValuesSpreadOverManyBlocksAreFound)
{
    TempFolder folder;
    const std::string padding(10000, ' ');
    // The file has 40,010 bytes, with the four tokens at offsets 0, 10001, 20004 and 40007. The
    // first two share a line and mean two rows of one column.
    folder.write("wide.mtx", "2" + padding + "1\r\n" + padding + "5" + padding + "\r\n" + padding + "6\r\n");
    TMatrix m;
    ASSERT_TRUE(LoadMatrix(folder.path("wide.mtx"), m));
    EXPECT_TRUE(sameBits(m, matrixOf({{5}, {6}})));
}

// ---------------------------------------------------------------------------
// Writer

TEST(WriteMatrixFile, WritesTheExactBytes)
{
    struct Case {
        TMatrix m;
        std::string bytes;
    };
    // A matrix without columns still writes one empty line for each of its three rows.
    TMatrix noColumns = CreateMatrix(3, 0);
    noColumns.Data(1, 1) = 9.0f; // outside the in-use area: not written
    // Each value is followed by a blank, the last in a row too. Numbers carry at most 15
    // significant digits, so 0.1f shows its single value 0.100000001490116, and a negative zero is
    // written as plain 0.
    const Case cases[] = {
        {matrixOf({{1, 2}, {0.5f, -4}}), "2 2\r\n1 2 \r\n0.5 -4 \r\n"},
        {CreateMatrix(0, 0), "0 0\r\n"},
        {noColumns, "3 0\r\n\r\n\r\n\r\n"},
        {matrixOf({{0.1f, -0.0f, 1e16f}}), "1 3\r\n0.100000001490116 0 1.00000002725642E16 \r\n"},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        EXPECT_EQ(formatMatrixFile(c.m), c.bytes);
        // The same name is used in each round, so from the second on an existing file is replaced.
        // "0 0" is shorter than the matrix before it, and a tail left from the old content would
        // show.
        SaveMatrix(c.m, folder.path("out.mtx"));
        EXPECT_EQ(folder.read("out.mtx"), c.bytes);
    }
}

TEST(WriteMatrixFile, WholeNumbersComeBackExactly)
{
    // 16777216 is 2^24, and 999999986991104 is the single nearest to 1e15. Its 15 digits are just
    // as many as the writer puts out, so nothing is rounded away.
    const TMatrix m = matrixOf({{0, -1, 16777216, 999999986991104.0f}, {-123456792, 7, 1e14f, -2}});
    TempFolder folder;
    SaveMatrix(m, folder.path("whole.mtx"));
    TMatrix back = recognisablePattern();
    ASSERT_TRUE(LoadMatrix(folder.path("whole.mtx"), back));
    EXPECT_TRUE(sameBits(back, m));
}

// 15 significant digits carry every single, subnormals included.
TEST(WriteMatrixFile, ArbitrarySinglesComeBackExactly)
{
    // The fixed seed repeats the same 20,000 values in every run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        TMatrix m = CreateMatrix(10, 10);
        for (int i = 1; i <= 10; ++i) {
            for (int j = 1; j <= 10; ++j) {
                float value;
                // Infinities and NaNs are not drawn because the file is to hold finite numbers.
                // Negative zero is left out because it is written as 0 and would come back without
                // its sign.
                do
                    value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
                while (!std::isfinite(value) || (value == 0.0f && std::signbit(value)));
                m.Data(i, j) = value;
            }
        }
        TMatrix back;
        ASSERT_TRUE(parseMatrixFile(formatMatrixFile(m), back)) << formatMatrixFile(m);
        ASSERT_TRUE(sameBits(back, m)) << formatMatrixFile(m);
    }
}

// ---------------------------------------------------------------------------
// Safe save

class SafeSave : public testing::Test {
protected:
    TempFolder folder;
    const TMatrix oldMatrix = matrixOf({{1, 2}, {3, 4}});
    const TMatrix newMatrix = matrixOf({{5, 6, 7}});
    // The byte strings are built from the matrices, so they must be declared after them: members
    // are initialised in the order of declaration. The old bytes begin with "2 2" and the new ones
    // with "1 3", so the two contents cannot be confused.
    const std::string oldBytes = formatMatrixFile(oldMatrix);
    const std::string newBytes = formatMatrixFile(newMatrix);
};

TEST_F(SafeSave, ReplacesTheFileKeepingItsPermissions)
{
    folder.write("a.mtx", oldBytes);
    // 0640 is not what a new file gets under the common umask 022, which gives 0644, so a mode
    // that was not carried over would be noticed.
    chmod(folder.path("a.mtx").c_str(), 0640);
    SaveMatrix(newMatrix, folder.path("a.mtx"));
    EXPECT_EQ(folder.read("a.mtx"), newBytes);
    EXPECT_EQ(modeOf(folder.path("a.mtx")), 0640u);
    // No temporary file may remain beside the target.
    EXPECT_EQ(folder.names(), std::set<std::string>{"a.mtx"});
}

TEST_F(SafeSave, ANewFileGetsTheUsualModeUnderTheUmask)
{
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        // The umask belongs to the whole process, so it is put back right after the save. 022
        // gives 0644 and 077 gives 0600.
        const mode_t previous = umask(mask);
        SaveMatrix(newMatrix, folder.path("new.mtx"));
        umask(previous);
        EXPECT_EQ(modeOf(folder.path("new.mtx")), 0666u & ~mask);
        // Without this the second round would replace a file and keep its mode instead of creating
        // a new one.
        std::filesystem::remove(folder.path("new.mtx"));
    }
}

TEST_F(SafeSave, WritesThroughAChainOfLinksAndKeepsThemLinks)
{
    std::filesystem::create_directory(folder.path("real"));
    folder.write("real/a.mtx", oldBytes);
    // A relative link in another folder, then a link to that link.
    std::filesystem::create_directory(folder.path("links"));
    // This target counts from the folder links, not from the folder of link2 or the working
    // folder. Resolving link2 must therefore follow each link from where that link stands.
    std::filesystem::create_symlink("../real/a.mtx", folder.path("links/link1"));
    std::filesystem::create_symlink("links/link1", folder.path("link2"));
    // Its target does not exist yet; the save must create real/new.mtx and not replace the link.
    std::filesystem::create_symlink("real/new.mtx", folder.path("dangling"));

    SaveMatrix(newMatrix, folder.path("link2"));
    SaveMatrix(newMatrix, folder.path("dangling"));

    EXPECT_EQ(folder.read("real/a.mtx"), newBytes);
    EXPECT_EQ(folder.read("real/new.mtx"), newBytes);
    for (const char *link : {"links/link1", "link2", "dangling"})
        EXPECT_TRUE(std::filesystem::is_symlink(folder.path(link))) << link;
    EXPECT_EQ(folder.names(), (std::set<std::string>{"real", "links", "link2", "dangling"}));
    EXPECT_EQ(folder.names("links"), std::set<std::string>{"link1"});
    EXPECT_EQ(folder.names("real"), (std::set<std::string>{"a.mtx", "new.mtx"}));
}

TEST_F(SafeSave, BadNamesFailWithTheirCodesAndCreateNothing)
{
    std::filesystem::create_directory(folder.path("folder.mtx"));
    folder.write("plain", oldBytes);
    // A link to itself, which the system gives up on with ELOOP.
    std::filesystem::create_symlink("loop", folder.path("loop"));
    // Only the existing folder counts as denied access, 5. The others are invalid names, 3: a
    // missing parent, a plain file used as a folder, a component of 304 bytes where Linux file
    // systems commonly allow 255, a link loop, an empty name and an embedded NUL.
    const struct {
        std::string name;
        int code;
    } cases[] = {
        {folder.path("folder.mtx"), 5},
        {folder.path("missing/a.mtx"), 3},
        {folder.path("plain/a.mtx"), 3},
        {folder.path(std::string(300, 'n') + ".mtx"), 3},
        {folder.path("loop"), 3},
        {"", 3},
        {folder.path("a") + '\0' + ".mtx", 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(saveErrorCode(newMatrix, c.name), c.code) << c.name;
    // The attempt on a folder must not leave a temporary file inside it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path("folder.mtx")));
    EXPECT_EQ(folder.read("plain"), oldBytes);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"folder.mtx", "plain", "loop"}));
}

namespace {

// The customary id of nobody on Linux, used below for the user and the group alike.
constexpr uid_t nobody = 65534;

// The result of check run by the unprivileged user nobody when this test is
// root (root's writes are not stopped by permission bits), else by the
// test's own user. The check's small result comes back as an exit status.
int asUnprivilegedUser(const std::function<int()> &check)
{
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: after setresuid the process may no longer change its groups. The
        // supplementary groups go too, so that none of root's can grant access.
        if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0
            || setresuid(nobody, nobody, nobody) != 0)
            _exit(255);
        // _exit skips destructors and exit handlers, so the child does not run the cleanup of the
        // objects it shares with the parent. An exit status has 8 bits: code 5 passes unchanged,
        // but 1005 would arrive as 237. 255 is taken by a child that could not change its user.
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // -1 marks a child that was killed by a signal and cannot be mistaken for a code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The user the check runs as owns the fixtures, so that only the mode bits
// stand in its way.
void ownedByUnprivilegedUser(const std::string &path)
{
    // Only root may give files away; otherwise the test's own user already owns them.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0) << path;
    }
}

} // namespace

TEST_F(SafeSave, PermissionBitsAreRespected)
{
    // The other user must be able to pass through the temporary folder to reach the fixtures.
    chmod(folder.folder().c_str(), 0755);
    folder.write("readonly.mtx", oldBytes);
    chmod(folder.path("readonly.mtx").c_str(), 0444);
    std::filesystem::create_directory(folder.path("locked"));
    folder.write("locked/a.mtx", oldBytes);
    for (const char *name : {"readonly.mtx", "locked", "locked/a.mtx"})
        ownedByUnprivilegedUser(folder.path(name));
    // Done last, since without root no file could be created in the folder afterwards. The file
    // a.mtx itself stays writable to its owner; it is the folder that accepts no new or changed
    // names.
    chmod(folder.path("locked").c_str(), 0555);

    EXPECT_EQ(asUnprivilegedUser([&] { return saveErrorCode(newMatrix, folder.path("readonly.mtx")); }), 5);
    EXPECT_EQ(asUnprivilegedUser([&] { return saveErrorCode(newMatrix, folder.path("locked/a.mtx")); }), 5);
    EXPECT_EQ(folder.read("readonly.mtx"), oldBytes);
    EXPECT_EQ(folder.read("locked/a.mtx"), oldBytes);
    EXPECT_EQ(folder.names("locked"), std::set<std::string>{"a.mtx"});
}

namespace {

// An access ACL as the kernel stores it: the owner rw, the user nobody rw,
// the owning group r, the mask rw, others nothing. Its mask shows as the
// group bits of the mode: 0660, though the group may only read.
std::string aclGivingNobodyReadWrite()
{
    constexpr std::uint32_t none = 0xffffffff; // the id of an entry that names nobody
    // Each entry is 8 bytes without padding, as in the kernel's layout: tag, permissions, id. The
    // kernel wants the entries in this order and requires a mask once a user is named. With the
    // 4-byte version in front the attribute has 44 bytes.
    const struct {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    } entries[] = {
        {ACL_USER_OBJ, 6, none}, {ACL_USER, 6, nobody}, {ACL_GROUP_OBJ, 4, none},
        {ACL_MASK, 6, none},     {ACL_OTHER, 0, none},
    };
    const std::uint32_t version = POSIX_ACL_XATTR_VERSION; // little-endian, as the machine is
    std::string blob(reinterpret_cast<const char *>(&version), sizeof version);
    blob.append(reinterpret_cast<const char *>(entries), sizeof entries);
    return blob;
}

std::optional<std::string> attribute(const std::string &path, const char *name)
{
    // 256 bytes are plenty for the 44 of the ACL and the 5 of the user attribute. A longer value
    // would make getxattr fail and look like an absent one.
    std::string value(256, '\0');
    const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

} // namespace

TEST_F(SafeSave, KeepsTheAclAndTheExtendedAttributes)
{
    const std::string file = folder.path("shared.mtx");
    folder.write("shared.mtx", oldBytes);
    chmod(file.c_str(), 0640);
    const std::string acl = aclGivingNobodyReadWrite();
    if (setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0
        || setxattr(file.c_str(), "user.origin", "lab 3", 5, 0) != 0)
        GTEST_SKIP() << "no ACLs or user attributes on this file system (" << std::strerror(errno) << ")";
    // Setting the ACL changed the group bits from 0640 to the mask's rw. Copying the mode alone
    // would thus give the group write access that its own entry denies.
    ASSERT_EQ(modeOf(file), 0660u);

    SaveMatrix(newMatrix, file);

    EXPECT_EQ(folder.read("shared.mtx"), newBytes);
    EXPECT_EQ(attribute(file, "system.posix_acl_access"), acl) << "nobody kept its access, the group gained none";
    EXPECT_EQ(attribute(file, "user.origin"), "lab 3");
    EXPECT_EQ(modeOf(file), 0660u);
}

TEST_F(SafeSave, AFileWithoutAclGetsNoneFromItsFolder)
{
    // A default ACL on the folder would give every new file, the temporary
    // too, an ACL of its own.
    folder.write("plain.mtx", oldBytes);
    chmod(folder.path("plain.mtx").c_str(), 0640);
    const std::string acl = aclGivingNobodyReadWrite();
    // The default ACL is set after plain.mtx was written, so that file has no ACL itself. One
    // found on it after the save could only have come from the folder.
    if (setxattr(folder.folder().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no default ACLs on this file system (" << std::strerror(errno) << ")";
    SaveMatrix(newMatrix, folder.path("plain.mtx"));
    EXPECT_EQ(attribute(folder.path("plain.mtx"), "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(modeOf(folder.path("plain.mtx")), 0640u);
}

TEST_F(SafeSave, AFullDeviceBehindALinkIsDiskFull)
{
    // Writes to /dev/full fail with ENOSPC, which maps to 101.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/full here";
    std::filesystem::create_symlink("/dev/full", folder.path("full.mtx"));
    EXPECT_EQ(saveErrorCode(newMatrix, folder.path("full.mtx")), 101);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("full.mtx")));
    // The device must be written through the link and never replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Injected system calls: each fails or misbehaves in one way.
namespace {

int callsSoFar = 0;

ssize_t writeFailing(int, const void *, std::size_t)
{
    errno = ENOSPC;
    return -1;
}
ssize_t writeOverQuota(int, const void *, std::size_t)
{
    errno = EDQUOT;
    return -1;
}
ssize_t writeNothing(int, const void *, std::size_t)
{
    // Taking no bytes is not an error to the system and sets no errno, so the saver must not loop
    // forever on it; the test expects disk full.
    return 0;
}
ssize_t writeThenDeviceError(int fd, const void *bytes, std::size_t)
{
    // The first call really writes 3 bytes, so the failure meets a file that is already partly
    // written.
    if (callsSoFar++ == 0)
        return ::write(fd, bytes, 3);
    errno = EIO;
    return -1;
}
ssize_t writeOneByte(int fd, const void *bytes, std::size_t)
{
    return ::write(fd, bytes, 1);
}
ssize_t writeInterruptedOnce(int fd, const void *bytes, std::size_t count)
{
    if (callsSoFar++ == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, bytes, count);
}
int fsyncFailing(int)
{
    errno = ENOSPC;
    return -1;
}
int renameDeviceError(int, const char *, int, const char *)
{
    errno = EIO;
    return -1;
}
int closeFailing(int fd)
{
    ::close(fd);
    // Set after the real close, which may change errno itself. The descriptor is closed all the
    // same, so the test leaks none.
    errno = EDQUOT;
    return -1;
}

// Puts the given calls in place for one scope. The destructor goes back to the system's calls, not
// to those set before, so scopes must not be nested.
class ScopedWriteCalls {
public:
    explicit ScopedWriteCalls(FileWriteCalls calls)
    {
        callsSoFar = 0;
        setFileWriteCalls(calls);
    }
    ~ScopedWriteCalls() { setFileWriteCalls(systemFileWriteCalls()); }
};

} // namespace

TEST_F(SafeSave, AFailingDiskLeavesTheOldFileAndNoTemporaryFile)
{
    const FileWriteCalls system = systemFileWriteCalls();
    const struct {
        const char *what;
        FileWriteCalls calls;
        int code;
    } cases[] = {
        {"write: no space", {writeFailing, system.fsync, system.close, system.renameat}, 101},
        {"write: over quota", {writeOverQuota, system.fsync, system.close, system.renameat}, 101},
        {"write takes nothing", {writeNothing, system.fsync, system.close, system.renameat}, 101},
        // A failing device is not a full disk: "I/O error 1005" (EIO is 5,
        // which would read as "File access denied").
        {"write: device error after a part", {writeThenDeviceError, system.fsync, system.close, system.renameat}, 1005},
        {"fsync: no space", {system.write, fsyncFailing, system.close, system.renameat}, 101},
        {"close: over quota", {system.write, system.fsync, closeFailing, system.renameat}, 101},
        {"rename: device error", {system.write, system.fsync, system.close, renameDeviceError}, 1005},
    };
    for (const auto &c : cases) {
        folder.write("a.mtx", oldBytes);
        {
            // The inner block ends the injection before the folder is checked.
            const ScopedWriteCalls injected(c.calls);
            EXPECT_EQ(saveErrorCode(newMatrix, folder.path("a.mtx")), c.code) << c.what;
            // The counter is not reset between the two saves. In the device error case the first
            // save fails at its second write, and this one at its first, with nothing written.
            EXPECT_EQ(saveErrorCode(newMatrix, folder.path("new.mtx")), c.code) << c.what;
        }
        EXPECT_EQ(folder.read("a.mtx"), oldBytes) << c.what;
        EXPECT_EQ(folder.names(), std::set<std::string>{"a.mtx"}) << c.what;
    }
}

TEST_F(SafeSave, ShortAndInterruptedWritesStillWriteEverything)
{
    const FileWriteCalls system = systemFileWriteCalls();
    // The new content has 13 bytes, so writeOneByte needs 13 calls and the saver must go on from
    // where each one stopped. EINTR must lead to another try, not to an error.
    for (auto write : {writeOneByte, writeInterruptedOnce}) {
        folder.write("a.mtx", oldBytes);
        // Made anew in each round, so the counter is 0 again and the interruption really happens.
        const ScopedWriteCalls injected({write, system.fsync, system.close, system.renameat});
        SaveMatrix(newMatrix, folder.path("a.mtx"));
        EXPECT_EQ(folder.read("a.mtx"), newBytes);
    }
}
