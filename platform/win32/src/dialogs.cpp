// Modal dialogs from a module's dialog templates, run without a screen: the dialog and its controls become
// window records, the real dialog procedure gets WM_INITDIALOG and then the commands the driver scripted,
// and a dialog still open afterwards is closed the way a user would close it.
#include "coordinates.h"
#include "dialog_windows.h"
#include "observers.h"
#include "resources.h"
#include "strings.h"
#include "windows_table.h"

#include <win32sim/driver.h>

#include <deque>
#include <map>

namespace {

using namespace win32sim::detail;

// Guards only the scripts. takeScript releases it before any command is sent, so a dialog
// procedure may open another dialog.
std::mutex scriptsMutex;
// For each dialog id, a queue of command lists; each list serves one opening of that dialog.
std::map<int, std::deque<std::vector<int>>>& scripts() {
    static auto* byDialog = new std::map<int, std::deque<std::vector<int>>>;
    return *byDialog;
}

RecordLog<win32sim::DialogRecord>& dialogLog() {
    static auto* log = new RecordLog<win32sim::DialogRecord>;
    return *log;
}

// Removes the oldest script. With {3} and then {1} queued, the first opening gets {3}, the second
// {1} and a third an empty list.
std::vector<int> takeScript(int dialogId) {
    std::lock_guard<std::mutex> lock(scriptsMutex);
    auto it = scripts().find(dialogId);
    if (it == scripts().end() || it->second.empty()) return {};
    std::vector<int> script = std::move(it->second.front());
    it->second.pop_front();
    return script;
}

}  // namespace

namespace win32sim::detail {

const char* const dialogClass = "#32770";

// A dialog's window procedure: the dialog procedure first, the default handling when it answers FALSE.
LRESULT CALLBACK dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DLGPROC proc = nullptr;
    // The procedure pointer is copied under the lock and called without it. The procedure may call
    // EndDialog, which takes the same non-recursive mutex and would otherwise deadlock.
    if (std::shared_ptr<Window> w = findWindow(dialog)) {
        std::lock_guard<std::mutex> lock(windowsMutex());
        proc = w->dialogProc;
    }
    INT_PTR handled = proc ? proc(dialog, message, wParam, lParam) : FALSE;
    return handled ? handled : DefWindowProcA(dialog, message, wParam, lParam);
}

// Writes the stored result even while the dialog is still open. If the window is gone, result
// keeps the value the caller had.
bool hasEnded(HWND dialog, INT_PTR& result) {
    std::shared_ptr<Window> w = findWindow(dialog);
    if (!w) return true;  // destroyed by someone else
    std::lock_guard<std::mutex> lock(windowsMutex());
    result = w->dialogResult;
    return w->dialogEnded;
}

// If ids repeat, the first child in the list wins. Null means that no child has the id.
HWND controlWithId(HWND dialog, int id) {
    for (HWND child : windowChildren(dialog)) {
        std::shared_ptr<Window> c = findWindow(child);
        std::lock_guard<std::mutex> lock(windowsMutex());
        if (c && c->controlId == id) return child;
    }
    return nullptr;
}

// The dialog's record is added first because each control needs its handle as parent. The caller
// sends WM_INITDIALOG once all the controls exist.
HWND createDialog(const DialogTemplate& t, HWND owner, DLGPROC proc, HWND& firstTabStop, bool child) {
    Window dialog;
    dialog.className = dialogClass;
    dialog.title = t.caption;
    dialog.parent = owner;
    dialog.isChild = child;
    dialog.style = t.style;
    dialog.proc = dialogWindowProc;
    dialog.dialogProc = proc;
    // Templates give position and size, records hold edges: x 10 and width 200 make the right edge
    // 210.
    dialog.rect = {t.x, t.y, clampedSum(t.x, t.cx), clampedSum(t.y, t.cy)};
    HWND handle = addWindow(std::move(dialog));
    firstTabStop = nullptr;
    const unsigned int tabStop = 0x00010000;  // WS_TABSTOP
    for (const DialogControl& c : t.controls) {
        Window control;
        control.className = c.className;
        control.title = c.text;
        control.parent = handle;
        control.isChild = true;
        control.controlId = c.id;
        control.style = c.style;
        control.enabled = !(c.style & WS_DISABLED);
        control.rect = {c.x, c.y, clampedSum(c.x, c.cx), clampedSum(c.y, c.cy)};
        HWND h = addWindow(std::move(control));
        // Keeps the first control in template order that has the style; firstTabStop stays null if
        // there is none.
        if (!firstTabStop && (c.style & tabStop)) firstTabStop = h;
    }
    return handle;
}

}  // namespace win32sim::detail

extern "C" {

// Runs the whole dialog before returning: create, initialise, send the script, close, record,
// remove. A return of -1 with the last error set means that no window was created.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    // No owner is fine, but a given one must be an existing window.
    if (hWndParent && !IsWindow(hWndParent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    DWORD error = ERROR_SUCCESS;
    const ResourceEntry* entry = findResourceEntry(hInstance, lpTemplateName, RT_DIALOG, error);
    // A missing template reports the lookup's error; one that was found but could not be read
    // reports missing data.
    if (!entry || !entry->readable) {
        SetLastError(entry ? ERROR_RESOURCE_DATA_NOT_FOUND : error);
        return -1;
    }
    win32sim::DialogRecord record{};
    // Scripts are looked up by number only, so a dialog with a text name is recorded under that
    // name and receives no scripted commands.
    if (!entry->name.empty())
        record.templateName = entry->name;
    else
        record.dialogId = entry->nameId;
    Module* module = hInstance ? findModule(hInstance) : programModule();
    record.module = moduleFileName(module);
    record.owner = hWndParent;

    HWND firstTabStop;
    HWND dialog = createDialog(entry->dialog, hWndParent, lpDialogFunc, firstTabStop, false);
    // wParam carries the first tab stop, which may be null. The procedure's answer is not used.
    SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), dwInitParam);

    INT_PTR result = 0;
    // The script is taken after WM_INITDIALOG returns, so a dialog of the same id opened during
    // initialisation takes the earlier script.
    for (int command : record.dialogId ? takeScript(record.dialogId) : std::vector<int>()) {
        // Checked before each command, so nothing follows the one that ends the dialog: if 1 ends
        // it, the script {3, 1, 4} sends and records only 3 and 1.
        if (hasEnded(dialog, result)) break;
        HWND control = controlWithId(dialog, command);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(control));
        record.commands.push_back(command);
    }
    // Nobody is there to answer a dialog left open: close it, and end it outright if it will not close.
    if (!hasEnded(dialog, result)) {
        record.closeSent = true;
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        // A procedure may handle WM_CLOSE without ending the dialog. The result is then forced to
        // 0, whatever the check just copied into it.
        if (!hasEnded(dialog, result)) {
            record.forcedEnd = true;
            result = 0;
        }
    }
    record.result = result;
    // Title and controls are read before the window is removed, so the record shows their final
    // texts, not those of the template.
    record.title = windowText(dialog);
    for (HWND child : windowChildren(dialog)) {
        std::shared_ptr<Window> c = findWindow(child);
        std::lock_guard<std::mutex> lock(windowsMutex());
        if (c) record.controls.push_back({c->controlId, c->className, c->title});
    }
    removeWindow(dialog);
    dialogLog().add(record);
    return result;
}

// Only marks the dialog and stores the result; DialogBoxParamA sees the mark at its next hasEnded
// check and removes the window. A second call replaces the result.
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
    std::shared_ptr<Window> w = findWindow(hDlg);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(windowsMutex());
    if (w->className != dialogClass) {
        SetLastError(ERROR_WINDOW_NOT_DIALOG);
        return FALSE;
    }
    // The dialog goes away once its procedure returns from the current message.
    w->dialogEnded = true;
    w->dialogResult = nResult;
    return TRUE;
}

}  // extern "C"

namespace win32sim {

// Each call queues commands for one more opening. An empty list is valid and leads straight to the
// WM_CLOSE step.
void scriptDialog(int dialogId, const std::vector<int>& commandIds) {
    std::lock_guard<std::mutex> lock(scriptsMutex);
    scripts()[dialogId].push_back(commandIds);
}

void clearDialogScripts() {
    std::lock_guard<std::mutex> lock(scriptsMutex);
    scripts().clear();
}

std::vector<DialogRecord> dialogs() {
    return dialogLog().all();
}
void clearDialogs() {
    dialogLog().clear();
}
void onDialogClosed(std::function<void(const DialogRecord&)> observer) {
    dialogLog().observe(std::move(observer));
}

}  // namespace win32sim
