// Profile files on disk: defaults, creation, in-place replacement, sections, deletion and truncation.
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs the profile calls against a real file in a temporary folder and compares both the values
// read back and the exact bytes on disk. SetUp() makes the folder but not the file, so each test
// starts from a missing profile. The Windows calls get windowsPath, while text() opens the same
// file directly through path.
class win32sim_Profiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("win32sim-profiles-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "Test.ini").string();
        // The same file spelled with a backslash before its name; the calls have to translate it
        // to reach the file that path names.
        windowsPath = folder.string() + "\\Test.ini";
    }
    // The record of writes is the process's, like the files: the next test starts with neither.
    void TearDown() override {
        std::filesystem::remove_all(folder);
        win32sim::clearProfileWrites();
        win32sim::onProfileWrite(nullptr);
    }
    std::string text() {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // size may be lowered to test cutting but must not exceed the 64 bytes of buffer.
    std::string read(const char* section, const char* key, const char* def = "default", DWORD size = 64) {
        char buffer[64];
        GetPrivateProfileStringA(section, key, def, buffer, size, windowsPath.c_str());
        return buffer;
    }
    std::filesystem::path folder;
    std::string path, windowsPath;
};

TEST_F(win32sim_Profiles, MissingFilesSectionsAndKeysGiveTheDefault) {
    EXPECT_EQ(read("main", "a"), "default");
    WritePrivateProfileStringA("main", "a", "1", windowsPath.c_str());
    EXPECT_EQ(read("other", "a"), "default");
    EXPECT_EQ(read("main", "b"), "default");
    EXPECT_EQ(read("MAIN", "A"), "1");  // names compare without case
    char buffer[4];
    // A null default counts as an empty string: nothing is copied but the terminator, and the
    // length is 0.
    EXPECT_EQ(GetPrivateProfileStringA("main", "b", nullptr, buffer, sizeof buffer, windowsPath.c_str()), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST_F(win32sim_Profiles, WritesCreateReplaceInPlaceAndKeepOrder) {
    WritePrivateProfileStringA("main", "first", "1", windowsPath.c_str());
    WritePrivateProfileStringA("main", "second", "", windowsPath.c_str());
    WritePrivateProfileStringA("other", "x", "y", windowsPath.c_str());
    WritePrivateProfileStringA("main", "third", "3", windowsPath.c_str());
    // The key matches "first" without case, so its line is replaced where it stands and takes the
    // new spelling.
    WritePrivateProfileStringA("main", "FIRST", "one", windowsPath.c_str());
    EXPECT_EQ(text(), "[main]\r\nFIRST=one\r\nsecond=\r\nthird=3\r\n[other]\r\nx=y\r\n");
    EXPECT_EQ(read("main", "second"), "");
    // A null value deletes the key, unlike the empty string above, which stays as "second="; a
    // null key deletes the whole section.
    WritePrivateProfileStringA("main", "second", nullptr, windowsPath.c_str());
    WritePrivateProfileStringA("other", nullptr, nullptr, windowsPath.c_str());
    EXPECT_EQ(text(), "[main]\r\nFIRST=one\r\nthird=3\r\n");
    std::vector<win32sim::ProfileWrite> writes = win32sim::profileWrites();
    // Five writes and two deletions, all recorded; index 4 is the replacement of "first".
    ASSERT_EQ(writes.size(), 7u);
    EXPECT_EQ(writes[0].path, path);
    EXPECT_EQ(writes[4].key, "FIRST");
    EXPECT_EQ(writes[4].value, "one");
}

TEST_F(win32sim_Profiles, ValuesAreTrimmedAndCutToTheBuffer) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the first read.
    std::ofstream(path) << "; comment\n[main]\n  key = some value  \nnoequals\n";
    EXPECT_EQ(read("main", "key"), "some value");
    // Five bytes hold four characters and the terminator.
    EXPECT_EQ(read("main", "key", "", 5), "some");
    EXPECT_EQ(read("main", "noequals"), "default");
}

TEST_F(win32sim_Profiles, AWriteIntoAMissingFolderFails) {
    std::string missing = folder.string() + "/nowhere/x.ini";
    // A write can create the file but not the folder it belongs in.
    EXPECT_FALSE(WritePrivateProfileStringA("main", "a", "1", missing.c_str()));
}

}  // namespace
