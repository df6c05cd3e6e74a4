// Opening existing files for their attributes and reading their times, on the real file system. Windows
// paths are taken with either separator; sharing modes are accepted and have no effect on Linux.
#include "kernel_objects.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

using namespace win32sim::detail;

struct File : KernelObject {
    explicit File(int fd) : fd(fd) {}
    ~File() override { close(fd); }
    const int fd;
};

std::string linuxPath(const char* windowsPath) {
    std::string path = windowsPath;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Windows tells a missing file in an existing folder (2) from a missing folder (3).
DWORD missingError(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return isDirectory(folder) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD errorOf(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            return missingError(path);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        default:
            return ERROR_INVALID_FUNCTION;
    }
}

// 100-ns intervals between 1601-01-01 and the Unix epoch.
constexpr ULONGLONG epochDifference = 116444736000000000ULL;

FILETIME toFileTime(const struct statx_timestamp& t) {
    ULONGLONG ticks = static_cast<ULONGLONG>(t.tv_sec) * 10000000ULL + t.tv_nsec / 100 + epochDifference;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

ULONGLONG ticksOf(const FILETIME* t) {
    return (static_cast<ULONGLONG>(t->dwHighDateTime) << 32) | t->dwLowDateTime;
}

}  // namespace

extern "C" {

// Existing files only, for reading: the plug-ins open files to look at them, never to write them.
HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
    (void)dwShareMode;
    (void)lpSecurityAttributes;
    (void)hTemplateFile;
    const DWORD writing = GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                          FILE_WRITE_ATTRIBUTES;
    if (dwCreationDisposition != OPEN_EXISTING || (dwDesiredAccess & writing)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string path = linuxPath(lpFileName);
    // Folders open only for backup semantics, as on Windows.
    if (isDirectory(path) && !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    bool readsData = dwDesiredAccess & (GENERIC_READ | FILE_READ_DATA);
    int fd = open(path.c_str(), (readsData ? O_RDONLY : O_PATH) | O_CLOEXEC);
    if (fd < 0) {
        SetLastError(errorOf(errno, path));
        return INVALID_HANDLE_VALUE;
    }
    return addKernelObject(std::make_shared<File>(fd));
}

BOOL WINAPI GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                        LPFILETIME lpLastWriteTime) {
    auto file = kernelObject<File>(hFile);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    struct statx st;
    if (statx(file->fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // File systems without a birth time give the change time instead.
    if (lpCreationTime)
        *lpCreationTime = toFileTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
    if (lpLastAccessTime) *lpLastAccessTime = toFileTime(st.stx_atime);
    if (lpLastWriteTime) *lpLastWriteTime = toFileTime(st.stx_mtime);
    return TRUE;
}

LONG WINAPI CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
    ULONGLONG a = ticksOf(lpFileTime1), b = ticksOf(lpFileTime2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // extern "C"
