// Last-error codes and the system message texts behind FormatMessageA.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

const DWORD systemFlags =
    FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
const DWORD defaultLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

// The way the plug-in asks: a buffer allocated by the system, freed with LocalFree.
std::string systemText(DWORD code, DWORD flags = systemFlags, DWORD language = defaultLanguage) {
    LPSTR buffer = nullptr;
    // With ALLOCATE_BUFFER the buffer argument is really the address of a pointer, which the call
    // fills in; the cast only satisfies the signature. The size 0 then means no minimum
    // allocation.
    DWORD n = FormatMessageA(flags, nullptr, code, language, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    // On failure there is no buffer to free.
    if (n == 0) return "<none>";
    // n does not count the terminator. The text has to be copied before the buffer is freed.
    std::string text(buffer, n);
    // LocalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(LocalFree(buffer), nullptr);
    return text;
}

TEST(win32sim_Errors, SystemTextsOfTheCodesTheStandInsSet) {
    const std::pair<DWORD, const char*> cases[] = {
        {0, "The operation completed successfully.\r\n"},
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n"},
        {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
        {ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
        {ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
        {ERROR_MOD_NOT_FOUND, "The specified module could not be found.\r\n"},
        {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle.\r\n"},
        {ERROR_RESOURCE_NAME_NOT_FOUND, "The specified resource name cannot be found in the image file.\r\n"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(systemText(code), text) << code;
}

TEST(win32sim_Errors, UnknownCodeHasNoTextAndSaysSo) {
    EXPECT_EQ(systemText(0x12345678), "<none>");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MR_MID_NOT_FOUND));
}

TEST(win32sim_Errors, InsertsStayWhenIgnoredAndInnerLineBreaksAreKept) {
    EXPECT_EQ(
        systemText(ERROR_WRONG_DISK),
        "The wrong diskette is in the drive.\r\nInsert %2 (Volume Serial Number: %3) into drive %1.\r\n");
    // Without IGNORE_INSERTS the inserts would need arguments, which are not given.
    EXPECT_EQ(systemText(ERROR_WRONG_DISK, systemFlags & ~FORMAT_MESSAGE_IGNORE_INSERTS), "<none>");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // This text has no inserts, so it needs no arguments and works without the flag.
    EXPECT_EQ(systemText(ERROR_ACCESS_DENIED, systemFlags & ~FORMAT_MESSAGE_IGNORE_INSERTS),
              "Access is denied.\r\n");
}

TEST(win32sim_Errors, CallerBufferMustHoldTextAndTerminator) {
    const std::string text = "Access is denied.\r\n";
    char exact[20];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // 17 characters, CR and LF make 19, and the terminator makes 20.
    ASSERT_EQ(sizeof exact, text.size() + 1);
    EXPECT_EQ(FormatMessageA(flags, nullptr, ERROR_ACCESS_DENIED, 0, exact, sizeof exact, nullptr),
              text.size());
    EXPECT_EQ(std::string(exact), text);
    // 19 bytes would hold the text but not its terminator, so the call fails and does not cut the
    // text short.
    EXPECT_EQ(FormatMessageA(flags, nullptr, ERROR_ACCESS_DENIED, 0, exact, sizeof exact - 1, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(win32sim_Errors, OtherLanguagesAreNotFound) {
    // The language is asked for explicitly, so there is no falling back to the English text.
    EXPECT_EQ(systemText(ERROR_ACCESS_DENIED, systemFlags, MAKELANGID(0x07, SUBLANG_DEFAULT)), "<none>");
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_LANG_NOT_FOUND));
    EXPECT_EQ(systemText(ERROR_ACCESS_DENIED, systemFlags, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
              "Access is denied.\r\n");
}

TEST(win32sim_Errors, LastErrorBelongsToTheThread) {
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts at 1 so that the 0 expected below must have come from the new thread.
    DWORD seenByOther = 1, keptByOther = 0;
    std::thread other([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_INVALID_HANDLE);
        keptByOther = GetLastError();
    });
    // The thread writes to these locals by reference, so they may be read only after the join.
    other.join();
    EXPECT_EQ(seenByOther, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(keptByOther, DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

}  // namespace
