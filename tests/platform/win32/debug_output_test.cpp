// OutputDebugStringA as the driver reads it back.
#include <windows.h>
#include <win32sim/driver.h>

#include <gtest/gtest.h>

namespace {

TEST(win32sim_DebugOutput, KeepsEachStringInOrderUntilCleared) {
    win32sim::clearDebugOutput();
    OutputDebugStringA("first\n");
    OutputDebugStringA("");
    OutputDebugStringA(nullptr);  // Windows ignores a null string; it is kept as an empty one
    OutputDebugStringA("second");
    EXPECT_EQ(win32sim::debugOutput(), (std::vector<std::string>{"first\n", "", "", "second"}));
    win32sim::clearDebugOutput();
    EXPECT_TRUE(win32sim::debugOutput().empty());
}

}  // namespace
