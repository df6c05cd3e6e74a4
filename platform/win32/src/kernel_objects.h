// Kernel objects behind HANDLE values (threads, events, files) and the signalled state they share.
#pragma once

#include "handles.h"

#include <windows.h>

#include <condition_variable>

namespace win32sim::detail {

struct KernelObject {
    virtual ~KernelObject() = default;
};

// An object WaitForSingleObject can wait for. An auto-reset object is unsignalled again by the wait it ends.
struct Waitable : KernelObject {
    explicit Waitable(bool manualReset, bool signalled = false)
        : manualReset(manualReset), signalled(signalled) {}
    void signal();
    void reset();
    bool wait(DWORD milliseconds);  // false on time-out

    std::mutex mutex;
    std::condition_variable changed;
    const bool manualReset;
    bool signalled;
};

HandleTable<KernelObject>& kernelObjects();

template <class T>
std::shared_ptr<T> kernelObject(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(kernelObjects().find(handle));
}

inline HANDLE addKernelObject(std::shared_ptr<KernelObject> object) {
    return toHandle<HANDLE>(kernelObjects().add(std::move(object)));
}

}  // namespace win32sim::detail
