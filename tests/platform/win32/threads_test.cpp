// Threads, events, waits and critical sections.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Holds a thread at a known point until the test sets `release`, so checks on a running thread do
// not depend on timing. The event is manual-reset and starts unset. The destructor closes it, so a
// test must let its thread pass the gate before the Gate goes out of scope.
struct Gate {
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // A plain field is enough: the thread writes it, and the test reads it after waiting for the
    // thread to end.
    DWORD idSeenInside = 0;
    ~Gate() { CloseHandle(release); }
};

// Records its id before blocking, then returns 42 as the thread's exit code once the gate opens.
DWORD WINAPI waitAtGate(LPVOID parameter) {
    auto* gate = static_cast<Gate*>(parameter);
    gate->idSeenInside = GetCurrentThreadId();
    WaitForSingleObject(gate->release, INFINITE);
    return 42;
}

TEST(win32sim_Threads, ThreadRunsReportsItsIdAndExitCode) {
    Gate gate;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, waitAtGate, &gate, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, GetCurrentThreadId());

    DWORD code = 0;
    // A timeout of 0 polls without blocking. The gate is still shut, so the thread cannot have
    // ended, and its exit code reads STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(thread, 0), DWORD(WAIT_TIMEOUT));
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, DWORD(STILL_ACTIVE));

    SetEvent(gate.release);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(gate.idSeenInside, id);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(WaitForSingleObject(thread, 0), DWORD(WAIT_OBJECT_0));  // stays signalled
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(win32sim_Threads, ClosingTheHandleLeavesTheThreadRunning) {
    Gate gate;
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Lives on the test's stack while the thread uses it, so the test must not return before the
    // thread has signalled `done`.
    struct Work {
        Gate* gate;
        HANDLE done;
    } work{&gate, done};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* w = static_cast<Work*>(p);
            WaitForSingleObject(w->gate->release, INFINITE);
            SetEvent(w->done);
            return 0;
        },
        &work, 0, nullptr);
    // Closed while the thread is still held at the gate. No handle is left to wait on, so `done`,
    // set by the thread after the gate opens, shows that it kept running.
    ASSERT_TRUE(CloseHandle(thread));
    SetEvent(gate.release);
    EXPECT_EQ(WaitForSingleObject(done, INFINITE), DWORD(WAIT_OBJECT_0));
    CloseHandle(done);
}

TEST(win32sim_Threads, PriorityIsKeptAndCheckedAndStackSizeIsAccepted) {
    Gate gate;
    // Asks for a 64 KB stack. The gate keeps the thread alive while its priority is read and
    // changed.
    HANDLE thread = CreateThread(nullptr, 64 * 1024, waitAtGate, &gate, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_LOWEST);
    // 5 is not a priority level the call accepts, so it fails and sets the last error.
    EXPECT_FALSE(SetThreadPriority(thread, 5));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // The thread reads `gate` on this stack, so it is released and waited for before the test
    // returns.
    SetEvent(gate.release);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST(win32sim_Threads, ManualAndAutoResetEvents) {
    // The second argument selects manual reset and the third the initial state. This event starts
    // set, and a wait does not clear it, so two waits succeed in a row until ResetEvent.
    HANDLE manual = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(manual, 0), DWORD(WAIT_OBJECT_0));
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 10), DWORD(WAIT_TIMEOUT));

    // Auto-reset and initially unset: the first poll times out, and one SetEvent lets exactly one
    // wait through.
    HANDLE automatic = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), DWORD(WAIT_TIMEOUT));
    SetEvent(automatic);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(automatic, 0), DWORD(WAIT_TIMEOUT));  // the wait consumed the signal
    CloseHandle(manual);
    CloseHandle(automatic);
}

TEST(win32sim_Threads, InvalidAndClosedHandles) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    // The variable still holds the closed handle's value; closing it again, waiting on it and
    // setting it must all fail.
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(event));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    DWORD code;
    EXPECT_FALSE(GetExitCodeThread(nullptr, &code));
    // A named event is refused with ERROR_NOT_SUPPORTED; no unnamed one is handed back in its
    // place.
    EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, "Global\\named"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SUPPORTED));
}

TEST(win32sim_Threads, CriticalSectionIsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);  // the owner may enter again
    // Two entries by the owner count 2, so two leaves are needed before another thread can get in.
    EXPECT_EQ(section.RecursionCount, 2);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);

    struct Shared {
        CRITICAL_SECTION* section;
        long counter = 0;
    } shared{&section};
    // Captures nothing, so it converts to the plain function pointer CreateThread takes; the state
    // travels through the void pointer.
    auto work = [](LPVOID p) -> DWORD {
        auto* s = static_cast<Shared*>(p);
        for (int i = 0; i < 20000; ++i) {
            EnterCriticalSection(s->section);
            // Read and write are separate steps, so two threads inside at once could lose an
            // increment. With exclusion, 4 threads of 20000 rounds give exactly 80000.
            long v = s->counter;
            s->counter = v + 1;
            LeaveCriticalSection(s->section);
        }
        return 0;
    };
    std::vector<HANDLE> threads;
    for (int i = 0; i < 4; ++i) threads.push_back(CreateThread(nullptr, 0, work, &shared, 0, nullptr));
    // Each thread must have ended before the total is read and the section deleted.
    for (HANDLE t : threads) {
        WaitForSingleObject(t, INFINITE);
        CloseHandle(t);
    }
    EXPECT_EQ(shared.counter, 80000);
    DeleteCriticalSection(&section);
}

TEST(win32sim_Threads, LeavingASectionOneDoesNotHoldReleasesNothing) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    // The test's thread is the owner from here on, so the other thread's LeaveCriticalSection has
    // nothing of its own to release.
    EnterCriticalSection(&section);
    struct Probe {
        CRITICAL_SECTION* section;
        // Atomic because the test reads it while the thread may still be running.
        std::atomic<bool> entered{false};
    } probe{&section};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* probe = static_cast<Probe*>(p);
            LeaveCriticalSection(probe->section);  // not the owner: ignored
            EnterCriticalSection(probe->section);
            probe->entered = true;
            LeaveCriticalSection(probe->section);
            return 0;
        },
        &probe, 0, nullptr);
    // Had the other thread's leave released the section, the thread could have entered and ended
    // within these 50 ms. A timeout with `entered` still false means it is blocked until the owner
    // leaves below.
    EXPECT_EQ(WaitForSingleObject(thread, 50), DWORD(WAIT_TIMEOUT));
    EXPECT_FALSE(probe.entered);
    LeaveCriticalSection(&section);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(probe.entered);
    CloseHandle(thread);
    DeleteCriticalSection(&section);
}

TEST(win32sim_Threads, ZeroedCriticalSectionWorksWithoutInitialisation) {
    static CRITICAL_SECTION section;  // zero-initialised storage, as module globals are
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    // The count is back at 0 after two enters and two leaves, though InitializeCriticalSection was
    // not called.
    EXPECT_EQ(section.RecursionCount, 0);
    DeleteCriticalSection(&section);
}

}  // namespace
