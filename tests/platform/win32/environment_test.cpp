// Environment variables through the real process environment.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Checks that the Windows environment calls and the C library's setenv and getenv work on the same
// variables. The tests share one variable name, and each sets the value it needs before reading.
TEST(win32sim_Environment, ReadsWhatTheProcessEnvironmentHolds) {
    setenv("WIN32SIM_TEST_VAR", "C:\\Vorlund", 1);
    char buffer[64];
    EXPECT_EQ(GetEnvironmentVariableA("WIN32SIM_TEST_VAR", buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\Vorlund");

    ASSERT_TRUE(SetEnvironmentVariableA("WIN32SIM_TEST_VAR", "D:\\Other"));
    EXPECT_STREQ(std::getenv("WIN32SIM_TEST_VAR"), "D:\\Other");
    ASSERT_TRUE(SetEnvironmentVariableA("WIN32SIM_TEST_VAR", nullptr));
    EXPECT_EQ(std::getenv("WIN32SIM_TEST_VAR"), nullptr);
    EXPECT_EQ(GetEnvironmentVariableA("WIN32SIM_TEST_VAR", buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ENVVAR_NOT_FOUND));
}

TEST(win32sim_Environment, TooSmallBufferGetsTheNeededSizeAndStaysUntouched) {
    setenv("WIN32SIM_TEST_VAR", "abcdef", 1);
    char buffer[6] = "xxxxx";
    // Six characters plus the terminator need 7 bytes, and the buffer has 6. A result of at least
    // the buffer size means failure; on success the count leaves the terminator out, so the 7-byte
    // buffer below yields 6.
    EXPECT_EQ(GetEnvironmentVariableA("WIN32SIM_TEST_VAR", buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "xxxxx");
    char exact[7];
    EXPECT_EQ(GetEnvironmentVariableA("WIN32SIM_TEST_VAR", exact, sizeof exact), 6u);
    EXPECT_STREQ(exact, "abcdef");
}

TEST(win32sim_Environment, EmptyValueIsToldFromMissingByTheLastError) {
    setenv("WIN32SIM_TEST_VAR", "", 1);
    char buffer[8] = "x";
    // A stale error set on purpose: the call must reset it, or an empty value would look like a
    // missing one.
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    EXPECT_EQ(GetEnvironmentVariableA("WIN32SIM_TEST_VAR", buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    EXPECT_STREQ(buffer, "");
}

}  // namespace
