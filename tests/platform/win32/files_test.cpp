// Opening files for their attributes and reading their times, on the real file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Opens real files through CreateFileA and checks the times, handles and error codes that come
// back. SetUp makes a fresh temporary folder holding one small file, and TearDown deletes the
// folder with all its contents. Most tests open paths with openForAttributes, which asks for
// attribute access only and hands the caller a handle to close.
class win32sim_Files : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/win32sim_files_XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array and
        // is copied to `folder` only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        file = folder + "/texture.tga";
        // The temporary stream closes at the end of the statement, so the content is written
        // before a test opens the file.
        std::ofstream(file) << "pixels";
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    HANDLE openForAttributes(const std::string& path, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
        return CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           flags, nullptr);
    }

    std::string folder, file;
};

// Joins the two halves into one count of 100 ns ticks. The high half is widened before the shift,
// since shifting a 32-bit value by 32 is undefined: high 1, low 0 gives 4294967296.
ULONGLONG ticks(const FILETIME& t) {
    return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

TEST_F(win32sim_Files, LastWriteTimeIsTheFilesModificationTimeIn100nsSince1601) {
    // 2020-01-01 00:00:00.5 UTC
    const timespec times[2] = {{1577836800, 500000000}, {1577836800, 500000000}};
    // The first entry is the access time, the second the modification time; both are set alike, so
    // both must read back equal.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    HANDLE h = openForAttributes(file);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME written, accessed;
    ASSERT_TRUE(GetFileTime(h, nullptr, &accessed, &written));
    // Seconds times 10,000,000 ticks, plus half a second as 5,000,000, plus the ticks from 1601 to
    // 1970.
    EXPECT_EQ(ticks(written), 1577836800ULL * 10000000ULL + 5000000ULL + 116444736000000000ULL);
    EXPECT_EQ(ticks(accessed), ticks(written));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(GetFileTime(h, nullptr, nullptr, &written));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(win32sim_Files, WindowsSeparatorsAreAccepted) {
    std::string windowsPath = file;
    for (char& c : windowsPath)
        if (c == '/') c = '\\';
    HANDLE h = openForAttributes(windowsPath);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
}

TEST_F(win32sim_Files, MissingFileAndMissingFolderAreToldApart) {
    EXPECT_EQ(openForAttributes(folder + "/missing.tga"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(openForAttributes(folder + "/missing/texture.tga"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    // A file used as a folder counts as a missing path, not a missing file.
    EXPECT_EQ(openForAttributes(file + "/inside"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(openForAttributes(""), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(win32sim_Files, FoldersOpenOnlyWithBackupSemantics) {
    EXPECT_EQ(openForAttributes(folder), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    HANDLE h = openForAttributes(folder, FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
}

TEST_F(win32sim_Files, WritingAndCreatingAreNotOffered) {
    EXPECT_EQ(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
    // CREATE_ALWAYS would empty an existing file, so reading the content back shows that the
    // refused call left it alone.
    std::ifstream check(file);
    std::string content;
    check >> content;
    EXPECT_EQ(content, "pixels");
}

TEST(win32sim_FileTimes, CompareFileTimeOrdersBothHalves) {
    // The low half comes first in FILETIME: `a` has the larger low half but the smaller high half,
    // so it is the earlier time.
    const FILETIME a = {0xFFFFFFFF, 1}, b = {0, 2}, c = {5, 2};
    EXPECT_EQ(CompareFileTime(&a, &b), -1);
    EXPECT_EQ(CompareFileTime(&b, &a), 1);
    EXPECT_EQ(CompareFileTime(&b, &c), -1);
    EXPECT_EQ(CompareFileTime(&c, &c), 0);
}

}  // namespace
