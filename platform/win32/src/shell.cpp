// ShellExecuteA records what would have been opened (a browser on an address, a document) instead of
// starting a program.
#include "observers.h"
#include "strings.h"

#include <win32sim/driver.h>

#include <atomic>

namespace {

using namespace win32sim::detail;

std::atomic<INT_PTR> shellResult{42};

RecordLog<win32sim::ShellExecuteRecord>& shellLog() {
    static auto* log = new RecordLog<win32sim::ShellExecuteRecord>;
    return *log;
}

}  // namespace

extern "C" {

HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd) {
    shellLog().add(
        {hwnd, orEmpty(lpOperation), orEmpty(lpFile), orEmpty(lpParameters), orEmpty(lpDirectory), nShowCmd});
    return reinterpret_cast<HINSTANCE>(shellResult.load());
}

}  // extern "C"

namespace win32sim {

void setShellExecuteResult(INT_PTR result) {
    shellResult = result;
}
std::vector<ShellExecuteRecord> shellExecutes() {
    return shellLog().all();
}
void clearShellExecutes() {
    shellLog().clear();
}
void onShellExecute(std::function<void(const ShellExecuteRecord&)> observer) {
    shellLog().observe(std::move(observer));
}

}  // namespace win32sim
