#include "ioerror.h"

#include <cerrno>
#include <cstring>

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

UserText ioErrorWords(int code)
{
    switch (code) {
    case FileNotFound: return {ORVALEN_TEXT("orvalen", "File not found")};
    case InvalidFilename: return {ORVALEN_TEXT("orvalen", "Invalid filename")};
    case TooManyOpenFiles: return {ORVALEN_TEXT("orvalen", "Too many open files")};
    case FileAccessDenied: return {ORVALEN_TEXT("orvalen", "File access denied")};
    case ReadBeyondEndOfFile: return {ORVALEN_TEXT("orvalen", "Read beyond end of file")};
    case DiskFull: return {ORVALEN_TEXT("orvalen", "Disk full")};
    case InvalidNumericInput: return {ORVALEN_TEXT("orvalen", "Invalid numeric input")};
    default: return {ORVALEN_TEXT("orvalen", "I/O error %1"), {verbatim(std::to_string(code))}};
    }
}

UserText systemErrorWords(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT: return {ORVALEN_TEXT("orvalen", "No such file or directory")};
    case EACCES: return {ORVALEN_TEXT("orvalen", "Permission denied")};
    case EPERM: return {ORVALEN_TEXT("orvalen", "Operation not permitted")};
    case ENOTDIR: return {ORVALEN_TEXT("orvalen", "Not a directory")};
    case ENAMETOOLONG: return {ORVALEN_TEXT("orvalen", "File name too long")};
    case ELOOP: return {ORVALEN_TEXT("orvalen", "Too many levels of symbolic links")};
    case EIO: return {ORVALEN_TEXT("orvalen", "Input/output error")};
    case EMFILE: return {ORVALEN_TEXT("orvalen", "Too many open files")};
    case ENXIO: return {ORVALEN_TEXT("orvalen", "No such device or address")};
    default: break;
    }
    if (const char *description = strerrordesc_np(errnoValue))
        return verbatim(description);
    return {ORVALEN_TEXT("orvalen", "I/O error %1"), {verbatim(std::to_string(errnoValue))}};
}

std::string ioErrorText(int code)
{
    return sourceWords(ioErrorWords(code));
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
