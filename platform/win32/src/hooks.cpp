// Window hooks: SetWindowsHookExA, UnhookWindowsHookEx and CallNextHookEx. A chain runs the calling
// thread's own hooks and then the global ones, newest first within each, as Windows does. The hook handle
// given to CallNextHookEx is not needed: the position in the running chain is kept per thread.
#include "hooks.h"

#include "handles.h"

#include <win32sim/driver.h>

#include <sys/stat.h>

#include <atomic>
#include <string>

namespace {

using namespace win32sim::detail;

struct Hook {
    uintptr_t handle;
    int idHook;
    HOOKPROC proc;
    HINSTANCE module;
    DWORD threadId;
    std::atomic<bool> alive{true};
};

std::mutex hooksMutex;
std::vector<std::shared_ptr<Hook>>& hooks() {  // in order of installation
    static auto* list = new std::vector<std::shared_ptr<Hook>>;
    return *list;
}

struct Chain {
    std::vector<std::shared_ptr<Hook>> hooks;
    size_t position = 0;  // the hook running now
};
thread_local Chain* runningChain = nullptr;

// A hook removed while its chain runs is skipped; one installed meanwhile waits for the next message.
LRESULT callFrom(Chain& chain, size_t start, int code, WPARAM wParam, LPARAM lParam) {
    for (size_t i = start; i < chain.hooks.size(); ++i) {
        if (!chain.hooks[i]->alive) continue;
        size_t caller = chain.position;
        chain.position = i;
        LRESULT result = chain.hooks[i]->proc(code, wParam, lParam);
        chain.position = caller;
        return result;
    }
    return 0;
}

bool supported(int idHook) {
    return idHook == WH_KEYBOARD || idHook == WH_MOUSE || idHook == WH_FOREGROUNDIDLE;
}

bool threadOfThisProcess(DWORD threadId) {
    struct stat st;
    return stat(("/proc/self/task/" + std::to_string(threadId)).c_str(), &st) == 0;
}

}  // namespace

namespace win32sim::detail {

LRESULT callHooks(int idHook, int code, WPARAM wParam, LPARAM lParam) {
    Chain chain;
    DWORD thread = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> lock(hooksMutex);
        for (DWORD owner : {thread, DWORD(0)})
            for (auto it = hooks().rbegin(); it != hooks().rend(); ++it)
                if ((*it)->idHook == idHook && (*it)->threadId == owner) chain.hooks.push_back(*it);
    }
    struct Restore {
        Chain* outer;
        ~Restore() { runningChain = outer; }
    } restore{runningChain};
    runningChain = &chain;
    return callFrom(chain, 0, code, wParam, lParam);
}

}  // namespace win32sim::detail

extern "C" {

HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
    DWORD error = ERROR_SUCCESS;
    if (idHook < WH_MIN || idHook > WH_MAX || idHook == 8)
        error = ERROR_INVALID_HOOK_FILTER;
    else if (!lpfn)
        error = ERROR_INVALID_FILTER_PROC;
    else if (!supported(idHook))
        error = ERROR_NOT_SUPPORTED;
    else if (dwThreadId == 0 && !hmod)
        error = ERROR_HOOK_NEEDS_HMOD;
    else if (dwThreadId != 0 && !threadOfThisProcess(dwThreadId))
        error = ERROR_INVALID_PARAMETER;
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    auto hook = std::make_shared<Hook>();
    hook->handle = newHandleValue();
    hook->idHook = idHook;
    hook->proc = lpfn;
    hook->module = hmod;
    hook->threadId = dwThreadId;
    std::lock_guard<std::mutex> lock(hooksMutex);
    hooks().push_back(hook);
    return toHandle<HHOOK>(hook->handle);
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk) {
    std::lock_guard<std::mutex> lock(hooksMutex);
    for (auto it = hooks().begin(); it != hooks().end(); ++it) {
        if (toHandle<HHOOK>((*it)->handle) == hhk) {
            (*it)->alive = false;
            hooks().erase(it);
            return TRUE;
        }
    }
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
    (void)hhk;
    if (!runningChain) return 0;
    return callFrom(*runningChain, runningChain->position + 1, nCode, wParam, lParam);
}

}  // extern "C"

namespace win32sim {

std::vector<HookRecord> installedHooks() {
    std::lock_guard<std::mutex> lock(hooksMutex);
    std::vector<HookRecord> list;
    for (const auto& h : hooks())
        list.push_back({toHandle<HHOOK>(h->handle), h->idHook, h->proc, h->module, h->threadId});
    return list;
}

}  // namespace win32sim
