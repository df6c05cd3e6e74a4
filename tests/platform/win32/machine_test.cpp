// The machine description: version tests, version structures, processors, memory and the tick clock.
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

namespace {

// Checks that the version, system and memory queries report whatever machine description the
// driver has set, and that the tick clock can be real or moved by hand. A test copies a
// description, changes some fields, installs it with setMachine() and then asks through the
// ordinary Windows calls. withVersion() and atLeast() serve the version comparison: one prepares
// the machine, the other asks the question. The description outlives a test body, so the fixture
// puts the real machine and clock back afterwards, also when an assertion ended the test early.
win32sim::Machine withVersion(DWORD major, DWORD minor) {
    win32sim::Machine m = win32sim::machine();
    m.majorVersion = major;
    m.minorVersion = minor;
    return m;
}

// The test start-up and the installation-folder lookup make: major and minor, both greater-or-equal.
BOOL atLeast(DWORD major, DWORD minor) {
    OSVERSIONINFOEXA wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    DWORDLONG mask = 0;
    // The macro assigns the widened mask back to its first argument, so the two calls build on
    // each other.
    VER_SET_CONDITION(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    VER_SET_CONDITION(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    return VerifyVersionInfoA(&wanted, VER_MAJORVERSION | VER_MINORVERSION, mask);
}

// The machine's description and clock are the process's: each test leaves the real ones.
class win32sim_Machine : public ::testing::Test {
  protected:
    void TearDown() override {
        win32sim::setMachine(win32sim::realMachine());
        win32sim::useRealClock();
    }
};

TEST_F(win32sim_Machine, VersionTestComparesMajorAndMinorAsOneVersion) {
    struct Case {
        DWORD major, minor, wantMajor, wantMinor;
        bool holds;
    } cases[] = {
        {6, 1, 6, 0, true},  {6, 1, 6, 1, true},  {6, 0, 6, 1, false}, {5, 1, 5, 1, true},
        {5, 2, 6, 0, false}, {10, 0, 6, 1, true},  // a field-by-field test would say 0 < 1
        {6, 1, 5, 1, true},
    };
    for (const Case& c : cases) {
        win32sim::setMachine(withVersion(c.major, c.minor));
        // A comparison that holds is expected to leave the last error alone, so it is zeroed here
        // to keep the previous row's error out of this one.
        SetLastError(0);
        EXPECT_EQ(atLeast(c.wantMajor, c.wantMinor), c.holds ? TRUE : FALSE)
            << c.major << "." << c.minor << " >= " << c.wantMajor << "." << c.wantMinor;
        EXPECT_EQ(GetLastError(), c.holds ? DWORD(0) : DWORD(ERROR_OLD_WIN_VERSION));
    }
}

// The minor condition sits in bits 0 to 2 and the major one in bits 3 to 5. VER_GREATER_EQUAL is 3
// and VER_EQUAL is 1, which gives 3 * 8 + 1 = 25.
TEST_F(win32sim_Machine, ConditionMaskHoldsThreeBitsPerField) {
    ULONGLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_EQUAL);
    EXPECT_EQ(mask, (ULONGLONG(VER_GREATER_EQUAL) << 3) | VER_EQUAL);
    // Setting a field again must replace its bits: VER_LESS is 4, so the result is 4 * 8 + 1 = 33,
    // whereas or-ing 4 onto the old 3 would leave 7 in the field.
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_LESS);
    EXPECT_EQ(mask, (ULONGLONG(VER_LESS) << 3) | VER_EQUAL);

    OSVERSIONINFOEXA wanted = {};
    wanted.dwMajorVersion = 6;
    // Clearing the low three bits removes the minor condition while the type mask still asks for
    // that field.
    EXPECT_FALSE(VerifyVersionInfoA(&wanted, VER_MAJORVERSION | VER_MINORVERSION, mask & ~ULONGLONG(7)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));  // minor asked for without a condition
}

TEST_F(win32sim_Machine, GetVersionExFillsTheStructureItsSizeNames) {
    struct {
        OSVERSIONINFOA info;
        unsigned char guard[16];
    } plain;
    // The fill pattern makes a write into the guard visible; the size field must be set after it.
    std::memset(&plain, 0xAB, sizeof plain);
    plain.info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    ASSERT_TRUE(GetVersionExA(&plain.info));
    EXPECT_EQ(plain.info.dwMajorVersion, 6u);
    EXPECT_EQ(plain.info.dwMinorVersion, 1u);
    EXPECT_EQ(plain.info.dwBuildNumber, 7601u);
    EXPECT_EQ(plain.info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_STREQ(plain.info.szCSDVersion, "Service Pack 1");
    for (unsigned char b : plain.guard) EXPECT_EQ(b, 0xAB);  // nothing written past the plain structure

    OSVERSIONINFOEXA ex = {};
    ex.dwOSVersionInfoSize = sizeof ex;
    ASSERT_TRUE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
    EXPECT_EQ(ex.wServicePackMajor, 1);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);

    // One byte short of the extended structure matches neither accepted size.
    ex.dwOSVersionInfoSize = sizeof ex - 1;
    EXPECT_FALSE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(win32sim_Machine, DriverCanMakeTheVersionQueryFail) {
    win32sim::Machine m = win32sim::machine();
    m.versionQueryError = ERROR_CALL_NOT_IMPLEMENTED;
    win32sim::setMachine(m);
    OSVERSIONINFOEXA ex = {};
    ex.dwOSVersionInfoSize = sizeof ex;
    EXPECT_FALSE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CALL_NOT_IMPLEMENTED));
}

TEST_F(win32sim_Machine, ProcessorsAndMemoryComeFromTheDescription) {
    win32sim::Machine real = win32sim::realMachine();
    EXPECT_EQ(real.processorCount, DWORD(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(real.processorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_GT(real.totalPhys, 0u);
    EXPECT_LE(real.availPhys, real.totalPhys);

    win32sim::Machine m = real;
    m.processorCount = 3;
    m.processorArchitecture = PROCESSOR_ARCHITECTURE_IA32_ON_WIN64;
    m.processorRevision = 0x1e05;
    // The ULL suffix matters: 4096 << 20 is 2 to the power 32, too large for a 32-bit int.
    m.totalPhys = 4096ULL << 20;
    m.availPhys = 1024ULL << 20;
    win32sim::setMachine(m);

    SYSTEM_INFO info;
    GetSystemInfo(&info);
    EXPECT_EQ(info.dwNumberOfProcessors, 3u);
    EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_IA32_ON_WIN64);
    EXPECT_EQ(info.wProcessorRevision, 0x1e05);
    // One bit per processor: three processors give binary 111, which is 7.
    EXPECT_EQ(info.dwActiveProcessorMask, DWORD_PTR(7));

    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwLength, sizeof status);
    EXPECT_EQ(status.dwTotalPhys >> 20, 4096u);
    EXPECT_EQ(status.dwAvailPhys >> 20, 1024u);
    // The load is the used share in percent: (4096 - 1024) / 4096 = 75.
    EXPECT_EQ(status.dwMemoryLoad, 75u);
}

TEST_F(win32sim_Machine, ManualClockAdvancesOnlyWhenToldAndWraps) {
    win32sim::useManualClock(0xFFFFFF00u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    // Under the manual clock even a Sleep leaves the tick count where it was.
    Sleep(2);
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    // 0xFFFFFF00 + 0x150 is 0x100000050, and the 32-bit counter keeps 0x50.
    win32sim::advanceClock(0x150);
    EXPECT_EQ(GetTickCount(), 0x50u);
    EXPECT_EQ(GetTickCount() - 0xFFFFFF00u, 0x150u);  // elapsed time survives the wrap

    win32sim::useRealClock();
    DWORD before = GetTickCount();
    Sleep(5);
    // Only a lower bound is checked, since a sleep may last longer than asked.
    EXPECT_GE(GetTickCount() - before, 5u);
}

}  // namespace
