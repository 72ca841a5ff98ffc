// Saving onto a real disk that is full or read-only: a small tmpfs mounted
// for the test. Mounting needs root; elsewhere the tests are skipped.

#include "ioerror.h"
#include "matrixfile.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

using namespace orvalen;

namespace {

// The largest file a matrix can make: 10 x 10 elements of 20 characters each.
TMatrix widestMatrix()
{
    TMatrix m = CreateMatrix(MaxDim, MaxDim);
    // The divisor runs from 2 to 101, so the elements go from about -1.7E38 at (1, 1) to about
    // -3.4E36 at (10, 10). The sign and the two-digit exponent stay in each one, which keeps the
    // text at full width.
    for (int i = 1; i <= MaxDim; ++i)
        for (int j = 1; j <= MaxDim; ++j)
            m.Data(i, j) = -3.3999999e38f / static_cast<float>(i * j + 1);
    return m;
}

class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        disk = folder.path("disk");
        std::filesystem::create_directory(disk);
        // 16 KiB holds the old file and one more save: the widest matrix takes about 2.1 KB, ten
        // rows of ten elements with a blank after each.
        if (mount("orvalen-test", disk.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); the full-disk tests need root";
        // TearDown runs after a skipped SetUp too, so this flag keeps it from unmounting a folder
        // that was not mounted.
        mounted = true;
        oldFile = disk + "/old.mtx";
        std::ofstream(oldFile, std::ios::binary) << oldContent;
    }

    void TearDown() override
    {
        // MNT_DETACH takes the disk out of the folder tree at once, even if something on it is
        // still open. This happens before the member folder is destroyed.
        if (mounted)
            umount2(disk.c_str(), MNT_DETACH);
    }

    // Fills every free block, so the next write meets ENOSPC.
    void fillDisk()
    {
        // The filler stays on the disk after this stream closes, so the space remains taken during
        // the save.
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(512, 'x');
        // The flush sends each 512-byte block to the kernel; without it the stream would buffer
        // and notice the full disk late.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
    }

    void makeReadOnly()
    {
        // A remount keeps the contents, so old.mtx from SetUp is still there. Unlike permission
        // bits, a read-only mount stops root as well.
        ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    }

    std::set<std::string> namesOnDisk() const { return folder.names("disk"); }

    int failedSaveCode(const std::string &name)
    {
        try {
            SaveMatrix(widestMatrix(), name);
        } catch (const InOutError &error) {
            return error.code();
        }
        // 0 stands for a save that succeeded, which no expected code equals.
        return 0;
    }

    TempFolder folder;
    std::string disk;
    std::string oldFile;
    const std::string oldContent = "1 1\r\n42 \r\n";
    bool mounted = false;
};

} // namespace

TEST_F(SmallDisk, AFullDiskReportsDiskFullAndKeepsTheOldFile)
{
    fillDisk();
    // Taken after filling, so the set includes the filler.
    const std::set<std::string> before = namesOnDisk();

    EXPECT_EQ(failedSaveCode(oldFile), 101);
    EXPECT_EQ(ioErrorText(101), "Disk full");
    EXPECT_EQ(folder.read("disk/old.mtx"), oldContent);
    EXPECT_EQ(namesOnDisk(), before) << "a temporary file was left behind";
}

TEST_F(SmallDisk, AFullDiskCreatesNoNewFile)
{
    fillDisk();
    const std::set<std::string> before = namesOnDisk();

    EXPECT_EQ(failedSaveCode(disk + "/new.mtx"), 101);
    EXPECT_EQ(namesOnDisk(), before);
}

TEST_F(SmallDisk, AReadOnlyDiskDeniesAccessAndKeepsTheOldFile)
{
    makeReadOnly();

    EXPECT_EQ(failedSaveCode(oldFile), 5);
    EXPECT_EQ(failedSaveCode(disk + "/new.mtx"), 5);
    EXPECT_EQ(folder.read("disk/old.mtx"), oldContent);
    EXPECT_EQ(namesOnDisk(), std::set<std::string>{"old.mtx"});
}

TEST_F(SmallDisk, TheSameDiskWithRoomSavesNormally)
{
    SaveMatrix(widestMatrix(), oldFile);
    TMatrix loaded;
    ASSERT_TRUE(LoadMatrix(oldFile, loaded));
    EXPECT_EQ(loaded, widestMatrix());
    EXPECT_EQ(namesOnDisk(), std::set<std::string>{"old.mtx"});
}
