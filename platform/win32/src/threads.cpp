// Threads: CreateThread on POSIX threads, exit codes, priorities and thread ids (the kernel's thread ids).
#include "kernel_objects.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

namespace {

using namespace win32sim::detail;

struct Thread : Waitable {
    // Manual reset keeps a finished thread signalled, so every later wait on its handle succeeds;
    // with auto reset the first wait would use the signal up.
    Thread() : Waitable(true) {}
    DWORD exitCode = STILL_ACTIVE;  // guarded by mutex
    DWORD id = 0;
    int priority = THREAD_PRIORITY_NORMAL;  // recorded only: Linux lets no process raise a priority again
};

// Carries the arguments through the single pointer pthread_create passes on. It lives on the heap
// because CreateThread may return before the routine ends: runThread deletes it, or CreateThread
// does when no thread was started.
struct Start {
    std::shared_ptr<Thread> thread;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

void* runThread(void* arg) {
    Start* start = static_cast<Start*>(arg);
    // This reference keeps the record alive to the end of the function, even when the caller has
    // closed the handle and `start` is gone.
    std::shared_ptr<Thread> thread = start->thread;
    {
        std::lock_guard<std::mutex> lock(thread->mutex);
        // Stored before the routine runs, because CreateThread blocks until the id is non-zero and
        // must not wait for the routine to finish.
        thread->id = GetCurrentThreadId();
    }
    thread->changed.notify_all();
    DWORD code = start->routine(start->parameter);
    delete start;
    {
        std::lock_guard<std::mutex> lock(thread->mutex);
        // The code and the signal change under one lock, so whoever is woken by the end of the
        // thread reads the final code and not STILL_ACTIVE.
        thread->exitCode = code;
        thread->signalled = true;
    }
    thread->changed.notify_all();
    return nullptr;
}

bool validPriority(int priority) {
    switch (priority) {
        case THREAD_PRIORITY_IDLE:
        case THREAD_PRIORITY_LOWEST:
        case THREAD_PRIORITY_BELOW_NORMAL:
        case THREAD_PRIORITY_NORMAL:
        case THREAD_PRIORITY_ABOVE_NORMAL:
        case THREAD_PRIORITY_HIGHEST:
        case THREAD_PRIORITY_TIME_CRITICAL:
            return true;
        default:
            return false;
    }
}

}  // namespace

extern "C" {

DWORD WINAPI GetCurrentThreadId(void) {
    return static_cast<DWORD>(syscall(SYS_gettid));
}

// Threads start at once; suspended creation is not offered.
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                           LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                           LPDWORD lpThreadId) {
    (void)lpThreadAttributes;
    const DWORD stackSizeIsReservation = 0x00010000;
    // Any other flag bit is refused: CREATE_SUSPENDED (0x4) survives the mask and fails, while
    // 0x00010000 alone is masked away and passes.
    if (!lpStartAddress || (dwCreationFlags & ~stackSizeIsReservation)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<Thread>();
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Nobody joins these threads; waiting goes through the Waitable record, and a detached
    // thread's resources are released when it ends.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (dwStackSize) {
        SIZE_T least = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
        // pthread_attr_setstacksize rejects sizes below PTHREAD_STACK_MIN, so smaller requests are
        // raised to it. With a minimum of 16384, a request for 4096 becomes 16384. A size of zero
        // keeps the system default.
        pthread_attr_setstacksize(&attributes, dwStackSize < least ? least : dwStackSize);
    }
    pthread_t posix;
    Start* start = new Start{thread, lpStartAddress, lpParameter};
    int rc = pthread_create(&posix, &attributes, runThread, start);
    pthread_attr_destroy(&attributes);
    if (rc != 0) {
        delete start;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    {
        // The caller gets the new thread's id, which only the thread itself can tell.
        std::unique_lock<std::mutex> lock(thread->mutex);
        // The condition also covers a thread that stored its id before this wait began, and
        // spurious wake-ups. `start` must not be touched from here on, as the new thread may have
        // deleted it.
        thread->changed.wait(lock, [&] { return thread->id != 0; });
        if (lpThreadId) *lpThreadId = thread->id;
    }
    return addKernelObject(thread);
}

BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    auto thread = kernelObject<Thread>(hThread);
    if (!thread || !lpExitCode) {
        // A bad handle is reported ahead of a bad argument when both are wrong.
        SetLastError(thread ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    *lpExitCode = thread->exitCode;
    return TRUE;
}

BOOL WINAPI SetThreadPriority(HANDLE hThread, int nPriority) {
    auto thread = kernelObject<Thread>(hThread);
    if (!thread || !validPriority(nPriority)) {
        SetLastError(thread ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    thread->priority = nPriority;
    return TRUE;
}

int WINAPI GetThreadPriority(HANDLE hThread) {
    auto thread = kernelObject<Thread>(hThread);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    return thread->priority;
}

}  // extern "C"
