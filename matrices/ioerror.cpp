#include "ioerror.h"

#include <cerrno>

namespace orvalen {

namespace {

constexpr int FileNotFound = 2;
constexpr int InvalidFilename = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int FileAccessDenied = 5;
constexpr int ReadBeyondEndOfFile = 100;
constexpr int DiskFull = 101;
constexpr int InvalidNumericInput = 106;

} // namespace

bool hasOwnText(int code)
{
    switch (code) {
    case FileNotFound:
    case InvalidFilename:
    case TooManyOpenFiles:
    case FileAccessDenied:
    case ReadBeyondEndOfFile:
    case DiskFull:
    case InvalidNumericInput: return true;
    default: return false;
    }
}

std::string ioErrorText(int code)
{
    switch (code) {
    case FileNotFound: return "File not found";
    case InvalidFilename: return "Invalid filename";
    case TooManyOpenFiles: return "Too many open files";
    case FileAccessDenied: return "File access denied";
    case ReadBeyondEndOfFile: return "Read beyond end of file";
    case DiskFull: return "Disk full";
    case InvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

// errno                                   code
// ENOENT while reading                    2   File not found
// ENOENT while writing (missing folder),
//   ENOTDIR, ENAMETOOLONG, ELOOP, EINVAL  3   Invalid filename
// EMFILE, ENFILE                          4   Too many open files
// EACCES, EPERM, EROFS, EISDIR, ETXTBSY   5   File access denied
// ENOSPC, EDQUOT                          101 Disk full
// anything else                           the errno value itself, shown as "I/O error N":
//                                         a device error (EIO) or the file size limit
//                                         (EFBIG) is not a full disk
//
// The errno values that happen to equal one of the named codes (ESRCH 3,
// EINTR 4, ENETDOWN 100, ENETUNREACH 101, EISCONN 106 on Linux) would show
// a wrong text under their own number, so they are shown as 1000 + errno.
int ioErrorCodeFromErrno(int errnoValue, FileUse use)
{
    switch (errnoValue) {
    case ENOENT: return use == FileUse::Reading ? FileNotFound : InvalidFilename;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return InvalidFilename;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return FileAccessDenied;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    default: return hasOwnText(errnoValue) ? 1000 + errnoValue : errnoValue;
    }
}

} // namespace orvalen
