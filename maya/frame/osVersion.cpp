// Windows version tests through VerifyVersionInfoA.
#include "osVersion.h"

// The masks make Windows compare the minor number only when the majors are equal. Asked for 6.1,
// version 10.0 passes although 0 is below 1, and 6.0 fails.
BOOL windowsVersionAtLeast(DWORD major, DWORD minor) {
    OSVERSIONINFOEXA wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    DWORDLONG condition = 0;
    condition = VerSetConditionMask(condition, VER_MAJORVERSION, VER_GREATER_EQUAL);
    condition = VerSetConditionMask(condition, VER_MINORVERSION, VER_GREATER_EQUAL);
    return VerifyVersionInfoA(&wanted, VER_MAJORVERSION | VER_MINORVERSION, condition);
}
