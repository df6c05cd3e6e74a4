// GetTickCount on the real monotonic clock, or on a manual clock that tests advance; Sleep is always real.
#include <win32sim/driver.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<bool> manual{false};
std::atomic<DWORD> manualTicks{0};

}  // namespace

extern "C" {

DWORD WINAPI GetTickCount(void) {
    if (manual) return manualTicks;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<DWORD>(ms.count());  // wraps after 49.7 days, as on Windows
}

void WINAPI Sleep(DWORD dwMilliseconds) {
    if (dwMilliseconds == INFINITE) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

}  // extern "C"

namespace win32sim {

void useManualClock(DWORD startTicks) {
    manualTicks = startTicks;
    manual = true;
}

void advanceClock(DWORD milliseconds) {
    manualTicks += milliseconds;
}

void useRealClock() {
    manual = false;
}

}  // namespace win32sim
