// The registry as the installation-folder lookup reads it: views, sizes, errors.
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using win32sim::RegistryView;

// The machine's registry is the process's: each test leaves it empty.
class win32sim_Registry : public ::testing::Test {
  protected:
    void TearDown() override { win32sim::clearRegistry(); }
};

// Reads a string value as the plug-in does: open the key, query into a fixed buffer, close.
LSTATUS readString(HKEY root, const char* key, const char* value, REGSAM access, std::string& out,
                   DWORD capacity = 261) {
    HKEY opened = nullptr;
    LSTATUS rc = RegOpenKeyExA(root, key, 0, access, &opened);
    if (rc != ERROR_SUCCESS) return rc;
    // Zero-filled, so the text is terminated wherever the value ends; c_str() below then drops the
    // unused rest of the buffer.
    std::string buffer(capacity, '\0');
    // Goes in as the buffer's capacity and comes back as the value's size in bytes, terminator
    // included.
    DWORD size = capacity;
    rc = RegQueryValueExA(opened, value, nullptr, nullptr, reinterpret_cast<LPBYTE>(&buffer[0]), &size);
    // Closed before the query's result is looked at, so a failed query does not leave the key
    // open.
    EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
    // On failure the caller's string keeps its earlier content, so tests must check the returned
    // code and not just the text.
    if (rc == ERROR_SUCCESS) out = buffer.c_str();
    return rc;
}

TEST_F(win32sim_Registry, MachineViewsAreKeptApart) {
    // Written to the 32-bit view alone, so of the three reads by plain path that follow, the one
    // asking for KEY_WOW64_32KEY succeeds.
    win32sim::setRegistryString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", "C:\\x86 install",
                                RegistryView::Wow64_32);
    std::string folder;
    EXPECT_EQ(
        readString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", KEY_READ | KEY_WOW64_32KEY, folder),
        ERROR_SUCCESS);
    EXPECT_EQ(folder, "C:\\x86 install");
    // With no view flag the read goes to the 64-bit view, so it fails just as the explicit
    // KEY_WOW64_64KEY read does.
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", KEY_READ, folder),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(
        readString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", KEY_READ | KEY_WOW64_64KEY, folder),
        ERROR_FILE_NOT_FOUND);
    // The 32-bit view is the Wow6432Node branch of the 64-bit one.
    EXPECT_EQ(
        readString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Vorlund", "Installdir", KEY_READ, folder),
        ERROR_SUCCESS);

    // With no view argument the value lands where a plain KEY_READ looks. Both views now hold the
    // same key and value name with different data, and the last read shows that this write left
    // the 32-bit one alone.
    win32sim::setRegistryString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", "C:\\x64 install");
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", KEY_READ, folder),
              ERROR_SUCCESS);
    EXPECT_EQ(folder, "C:\\x64 install");
    EXPECT_EQ(
        readString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", KEY_READ | KEY_WOW64_32KEY, folder),
        ERROR_SUCCESS);
    EXPECT_EQ(folder, "C:\\x86 install");
}

TEST_F(win32sim_Registry, UserValuesAreSeenInBothViewsAndRootsAreSeparate) {
    // Written without naming a view, yet the read below finds it through the 32-bit one: Software
    // under the current user is not split. The same path under the machine root stays missing.
    win32sim::setRegistryString(HKEY_CURRENT_USER, "Software\\Vorlund", "Installdir", "D:\\mine");
    std::string folder;
    EXPECT_EQ(
        readString(HKEY_CURRENT_USER, "Software\\Vorlund", "Installdir", KEY_READ | KEY_WOW64_32KEY, folder),
        ERROR_SUCCESS);
    EXPECT_EQ(folder, "D:\\mine");
    EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, "Software\\Vorlund", "Installdir", KEY_READ, folder),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(win32sim_Registry, NamesCompareWithoutCase) {
    win32sim::setRegistryString(HKEY_CURRENT_USER, "Software\\Vorlund", "Installdir", "D:\\mine");
    std::string folder;
    // Key path and value name both differ in case from what was stored, so both comparisons are
    // exercised.
    EXPECT_EQ(readString(HKEY_CURRENT_USER, "SOFTWARE\\vorlund", "INSTALLDIR", KEY_READ, folder),
              ERROR_SUCCESS);
    EXPECT_EQ(folder, "D:\\mine");
}

TEST_F(win32sim_Registry, SizesIncludeTheTerminatorAndShortBuffersGetMoreData) {
    win32sim::setRegistryString(HKEY_CURRENT_USER, "Software\\Vorlund", "Installdir", "abcdef");
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Vorlund", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // A null data pointer asks for type and size alone. "abcdef" has 6 characters and a
    // terminator, hence 7.
    EXPECT_EQ(RegQueryValueExA(key, "Installdir", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(size, 7u);

    // One byte too short for the 7 needed. The call reports ERROR_MORE_DATA and still puts the
    // required size in `size`, so a caller can allocate and try again.
    char small[6] = "xxxxx";
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(key, "Installdir", nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);

    char exact[7];
    // Each query overwrites `size`, so the capacity has to be set again before the next one.
    size = sizeof exact;
    EXPECT_EQ(RegQueryValueExA(key, "Installdir", nullptr, nullptr, reinterpret_cast<LPBYTE>(exact), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(exact, "abcdef");
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A data buffer without a size pointer is refused, since the call could not know how much it
    // may write.
    EXPECT_EQ(RegQueryValueExA(key, "Installdir", nullptr, nullptr, reinterpret_cast<LPBYTE>(exact), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(win32sim_Registry, SubKeysOpenRelativeToAnOpenKeyInItsView) {
    win32sim::setRegistryString(HKEY_LOCAL_MACHINE, "Software\\Vorlund\\Max", "Version", "9",
                                RegistryView::Wow64_32);
    HKEY software, vorlund;
    // The view is chosen here, on the outer key. The second open passes no view flag and still
    // reaches a value stored in the 32-bit view alone, so a subkey takes its view from the handle
    // it is opened through.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ | KEY_WOW64_32KEY, &software),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(software, "Vorlund\\Max", 0, KEY_READ, &vorlund), ERROR_SUCCESS);
    char text[8];
    DWORD size = sizeof text;
    EXPECT_EQ(RegQueryValueExA(vorlund, "Version", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, "9");
    RegCloseKey(vorlund);
    RegCloseKey(software);
}

TEST_F(win32sim_Registry, ErrorsOfKeysAndHandles) {
    win32sim::createRegistryKey(HKEY_CURRENT_USER, "Software\\Empty");
    // A non-null start value, so that the null seen after the failed open proves the call itself
    // cleared the handle.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    // KEY_SET_VALUE does not include the right to query. The key has no value "x" either, so
    // ERROR_ACCESS_DENIED instead of ERROR_FILE_NOT_FOUND shows that the right is checked before
    // the name is looked up.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Empty", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The variable still holds the old handle value after the first close; closing or querying
    // through it again must give ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);

    // Clearing removes keys as well as values: the key that opened a moment ago is now not found.
    win32sim::clearRegistry();
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Empty", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

}  // namespace
