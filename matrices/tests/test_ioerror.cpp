// The texts of the I/O error codes and the codes of the system's errors.

#include "ioerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace orvalen;

TEST(IoErrors, EachCodeHasItsText)
{
    const struct {
        int code;
        const char *text;
    } cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {1, "I/O error 1"},
        {103, "I/O error 103"},
        {-7, "I/O error -7"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ioErrorText(c.code), c.text);
        EXPECT_STREQ(InOutError(c.code).what(), c.text);
        EXPECT_EQ(InOutError(c.code).code(), c.code);
    }
}

TEST(IoErrors, SystemErrorsMapToTheirCodes)
{
    const struct {
        int errnoValue;
        FileUse use;
        int code;
    } cases[] = {
        {ENOENT, FileUse::Reading, 2},
        {ENOENT, FileUse::Writing, 3},
        {ENOTDIR, FileUse::Writing, 3},
        {ENAMETOOLONG, FileUse::Reading, 3},
        {ELOOP, FileUse::Writing, 3},
        {EINVAL, FileUse::Writing, 3},
        {EMFILE, FileUse::Writing, 4},
        {ENFILE, FileUse::Reading, 4},
        {EACCES, FileUse::Writing, 5},
        {EPERM, FileUse::Writing, 5},
        {EROFS, FileUse::Writing, 5},
        {EISDIR, FileUse::Writing, 5},
        {ETXTBSY, FileUse::Writing, 5},
        {ENOSPC, FileUse::Writing, 101},
        {EDQUOT, FileUse::Writing, 101},
        // Passed through as "I/O error N": a file too large or a failing
        // device is not a full disk...
        {EFBIG, FileUse::Writing, EFBIG},
        {EBADF, FileUse::Writing, EBADF},
        {EXDEV, FileUse::Writing, EXDEV},
        // ...unless N would show the text of another code.
        {EIO, FileUse::Writing, 1000 + EIO},
        {EINTR, FileUse::Writing, 1000 + EINTR},
        {ENETUNREACH, FileUse::Writing, 1000 + ENETUNREACH},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ioErrorCodeFromErrno(c.errnoValue, c.use), c.code) << "errno " << c.errnoValue;
    EXPECT_EQ(ioErrorCodeFromErrno(ENOENT), 3) << "writing is the default";
}

// The system's words that the window translates are the system's own, and
// every other error keeps them too.
TEST(IoErrors, SystemErrorWordsAreTheSystems)
{
    for (int errnoValue : {ENOENT, EACCES, EPERM, ENOTDIR, ENAMETOOLONG, ELOOP, EIO, EMFILE, ENXIO, ENOSPC, EROFS}) {
        const UserText words = systemErrorWords(errnoValue);
        EXPECT_EQ(sourceWords(words), strerrordesc_np(errnoValue)) << errnoValue;
        EXPECT_EQ(words.translated, errnoValue != ENOSPC && errnoValue != EROFS) << errnoValue;
    }
    EXPECT_EQ(sourceWords(systemErrorWords(100000)), "I/O error 100000");
}
