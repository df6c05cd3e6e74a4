// Waiting, events, handle closing and critical sections (recursive for their owning thread, as on Windows).
#include "kernel_objects.h"

#include <chrono>
#include <cstring>

namespace win32sim::detail {

void Waitable::signal() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        signalled = true;
    }
    changed.notify_all();
}

void Waitable::reset() {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = false;
}

bool Waitable::wait(DWORD milliseconds) {
    std::unique_lock<std::mutex> lock(mutex);
    auto ready = [this] { return signalled; };
    if (milliseconds == INFINITE)
        changed.wait(lock, ready);
    else if (!changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
        return false;
    if (!manualReset) signalled = false;
    return true;
}

HandleTable<KernelObject>& kernelObjects() {
    static auto* table = new HandleTable<KernelObject>;
    return *table;
}

namespace {

struct Event : Waitable {
    using Waitable::Waitable;
};

// The recursive mutex of a critical section lives in its LockSemaphore field; a zeroed section gets one on
// first use, so that two threads entering it at once still share one lock.
std::recursive_mutex* lockOf(LPCRITICAL_SECTION section) {
    void* current = __atomic_load_n(&section->LockSemaphore, __ATOMIC_ACQUIRE);
    if (current) return static_cast<std::recursive_mutex*>(current);
    auto* fresh = new std::recursive_mutex;
    void* expected = nullptr;
    if (__atomic_compare_exchange_n(&section->LockSemaphore, &expected, static_cast<void*>(fresh), false,
                                    __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
        return fresh;
    delete fresh;
    return static_cast<std::recursive_mutex*>(expected);
}

HANDLE currentThreadTag() {
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(GetCurrentThreadId()));
}

}  // namespace

}  // namespace win32sim::detail

using namespace win32sim::detail;

extern "C" {

HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                           LPCSTR lpName) {
    (void)lpEventAttributes;
    if (lpName) {  // named events, shared between processes, are not offered
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return addKernelObject(std::make_shared<Event>(bManualReset != FALSE, bInitialState != FALSE));
}

BOOL WINAPI SetEvent(HANDLE hEvent) {
    auto event = kernelObject<Event>(hEvent);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    event->signal();
    return TRUE;
}

BOOL WINAPI ResetEvent(HANDLE hEvent) {
    auto event = kernelObject<Event>(hEvent);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    event->reset();
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    auto object = kernelObject<Waitable>(hHandle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->wait(dwMilliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

// The object itself lives on while something still uses it (a running thread, a pending wait).
BOOL WINAPI CloseHandle(HANDLE hObject) {
    if (!kernelObjects().remove(hObject)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    std::memset(lpCriticalSection, 0, sizeof *lpCriticalSection);
    lpCriticalSection->LockCount = -1;
    lpCriticalSection->LockSemaphore = new std::recursive_mutex;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    lockOf(lpCriticalSection)->lock();
    __atomic_store_n(&lpCriticalSection->OwningThread, currentThreadTag(), __ATOMIC_RELAXED);
    ++lpCriticalSection->RecursionCount;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    // Leaving a section the thread does not hold would release another thread's lock: ignore it.
    if (__atomic_load_n(&lpCriticalSection->OwningThread, __ATOMIC_RELAXED) != currentThreadTag()) return;
    if (--lpCriticalSection->RecursionCount == 0)
        __atomic_store_n(&lpCriticalSection->OwningThread, static_cast<HANDLE>(nullptr), __ATOMIC_RELAXED);
    lockOf(lpCriticalSection)->unlock();
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    delete static_cast<std::recursive_mutex*>(lpCriticalSection->LockSemaphore);
    std::memset(lpCriticalSection, 0, sizeof *lpCriticalSection);
}

}  // extern "C"
