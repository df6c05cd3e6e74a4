// MessageBoxA without a screen: each box is recorded and answered by the driver's script, or else by its
// default button, which is what pressing Enter would choose.
#include "observers.h"
#include "strings.h"

#include <win32sim/driver.h>

#include <deque>

namespace {

using namespace win32sim::detail;

std::mutex answersMutex;
std::deque<int>& answers() {
    static auto* queue = new std::deque<int>;
    return *queue;
}

RecordLog<win32sim::MessageBoxRecord>& messageBoxLog() {
    static auto* log = new RecordLog<win32sim::MessageBoxRecord>;
    return *log;
}

int defaultButton(UINT type) {
    static const std::vector<int> buttons[] = {
        {IDOK},        {IDOK, IDCANCEL},    {IDABORT, IDRETRY, IDIGNORE},      {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO}, {IDRETRY, IDCANCEL}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
    UINT set = type & MB_TYPEMASK;
    if (set >= sizeof buttons / sizeof buttons[0]) set = 0;
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons[set].size() ? buttons[set][index] : buttons[set][0];
}

}  // namespace

extern "C" {

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    if (hWnd && !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    int answer = defaultButton(uType);
    {
        std::lock_guard<std::mutex> lock(answersMutex);
        if (!answers().empty()) {
            answer = answers().front();
            answers().pop_front();
        }
    }
    // Windows titles a box without caption "Error".
    messageBoxLog().add({hWnd, lpCaption ? lpCaption : "Error", orEmpty(lpText), uType, answer});
    return answer;
}

}  // extern "C"

namespace win32sim {

void pushMessageBoxAnswer(int answer) {
    std::lock_guard<std::mutex> lock(answersMutex);
    answers().push_back(answer);
}

std::vector<MessageBoxRecord> messageBoxes() {
    return messageBoxLog().all();
}
void clearMessageBoxes() {
    messageBoxLog().clear();
}
void onMessageBox(std::function<void(const MessageBoxRecord&)> observer) {
    messageBoxLog().observe(std::move(observer));
}

}  // namespace win32sim
