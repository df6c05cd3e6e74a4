// Cursors and icons by resource id, the cursor shown (SetCursor) and the cursor position. A loaded cursor
// is a handle naming its module and id, so that the driver can tell which cursor a plug-in chose.
#include "handles.h"
#include "observers.h"
#include "resources.h"

#include <win32sim/driver.h>

#include <map>

namespace {

using namespace win32sim::detail;

// What a cursor or icon handle stands for: a name and no pixels. Both kinds live in the same
// table.
struct Image {
    std::string name;  // "VorlundMax.so#115", "IDC_ARROW"
};

// Guards position, current and the byName map. It is not held while the log is written.
std::mutex cursorMutex;
POINT position{0, 0};
HCURSOR current = nullptr;

// Allocated once and never freed, so a call that arrives while static objects are being destroyed
// still finds the table.
HandleTable<Image>& images() {
    static auto* table = new HandleTable<Image>;
    return *table;
}
// The map has no lock of its own: hold cursorMutex for as long as the reference is in use.
std::map<std::string, HCURSOR>& byName() {
    static auto* names = new std::map<std::string, HCURSOR>;
    return *names;
}

RecordLog<std::string>& cursorLog() {
    static auto* log = new RecordLog<std::string>;
    return *log;
}

// An id without a case still gets a distinct name: 32512 gives "IDC_ARROW", 7 gives "system#7".
std::string systemName(long id) {
    switch (id) {
        case 32512:
            return "IDC_ARROW";
        case 32513:
            return "IDC_IBEAM";
        case 32514:
            return "IDC_WAIT";
        case 32515:
            return "IDC_CROSS";
        case 32644:
            return "IDC_SIZEWE";
        case 32648:
            return "IDC_NO";
        default:
            return "system#" + std::to_string(id);
    }
}

// The same image loaded twice is the same handle, as with shared cursors on Windows.
HCURSOR imageNamed(const std::string& name) {
    // One lock covers both lookup and insertion. If it were dropped in between, two threads could
    // both miss the name and create two handles for one image.
    std::lock_guard<std::mutex> lock(cursorMutex);
    auto it = byName().find(name);
    if (it != byName().end()) return it->second;
    HCURSOR h = toHandle<HCURSOR>(images().add(std::make_shared<Image>(Image{name})));
    byName()[name] = h;
    return h;
}

// Shared by LoadCursorA and LoadIconA, which differ only in the resource type they pass. Null
// means failure, with the reason in the last error.
HICON loadImage(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!instance) {
        // Without a module only numeric ids can be resolved; a text name is refused.
        if (!IS_INTRESOURCE(name)) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        // For a numeric id the pointer's value is the id itself, so it is converted and must not
        // be dereferenced.
        return imageNamed(systemName(static_cast<long>(reinterpret_cast<ULONG_PTR>(name))));
    }
    DWORD error = ERROR_SUCCESS;
    const ResourceEntry* entry = findResourceEntry(instance, name, type, error);
    if (!entry) {
        SetLastError(error);
        return nullptr;
    }
    // The label is the resource's text name if it has one, otherwise its number, as in the "#115"
    // above.
    std::string label = !entry->name.empty() ? entry->name : std::to_string(entry->nameId);
    return imageNamed(moduleFileName(findModule(instance)) + "#" + label);
}

}  // namespace

extern "C" {

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    std::lock_guard<std::mutex> lock(cursorMutex);
    *lpPoint = position;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int X, int Y) {
    std::lock_guard<std::mutex> lock(cursorMutex);
    position = {X, Y};
    return TRUE;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    return loadImage(hInstance, lpCursorName, RT_GROUP_CURSOR);
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    return loadImage(hInstance, lpIconName, RT_GROUP_ICON);
}

// The handle is stored without a check. The swap happens under the lock, but the log entry is
// added after its release, so code that the log runs can call back into these functions without
// deadlock.
HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
    HCURSOR previous;
    {
        std::lock_guard<std::mutex> lock(cursorMutex);
        previous = current;
        current = hCursor;
    }
    cursorLog().add(win32sim::cursorName(hCursor));
    return previous;
}

HCURSOR WINAPI GetCursor(void) {
    std::lock_guard<std::mutex> lock(cursorMutex);
    return current;
}

}  // extern "C"

namespace win32sim {

// Null gives "none" and a handle absent from the table gives "unknown", so any value passed to
// SetCursor can be logged.
std::string cursorName(HCURSOR cursor) {
    if (!cursor) return "none";
    std::shared_ptr<Image> image = images().find(cursor);
    return image ? image->name : "unknown";
}

std::vector<std::string> cursorsSet() {
    return cursorLog().all();
}
void clearCursorsSet() {
    cursorLog().clear();
}
void onSetCursor(std::function<void(const std::string&)> observer) {
    cursorLog().observe(std::move(observer));
}

}  // namespace win32sim
