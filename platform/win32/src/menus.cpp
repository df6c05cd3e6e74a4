// Menus from MENU resources (LoadMenuA), attached to windows with SetMenu.
#include "handles.h"
#include "resources.h"
#include "windows_table.h"

#include <win32sim/driver.h>


namespace {

using namespace win32sim::detail;

// Turns a module's menu template into a flat item list kept in a process-wide handle table, and
// lets windows carry the resulting handle. A window stores just the HMENU value, so the items are
// looked up in the table again at each use. DestroyMenu removes the table entry and leaves the
// handle stored in a window as it is.
struct Menu {
    std::vector<win32sim::MenuItemRecord> items;  // depth-first, with depths
};

HandleTable<Menu>& menus() {
    static auto* table = new HandleTable<Menu>;
    return *table;
}

// The returned shared_ptr keeps the menu alive for the caller even if another thread destroys the
// handle meanwhile.
std::shared_ptr<Menu> menuOrFail(HMENU handle) {
    std::shared_ptr<Menu> m = menus().find(handle);
    if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return m;
}

}  // namespace

extern "C" {

HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
    DWORD error = ERROR_SUCCESS;
    const ResourceEntry* entry = findResourceEntry(hInstance, lpMenuName, RT_MENU, error);
    if (!entry || !entry->readable) {
        // An entry that exists but could not be read has its own error; otherwise the lookup's
        // error is passed on.
        SetLastError(entry ? ERROR_RESOURCE_DATA_NOT_FOUND : error);
        return nullptr;
    }
    auto menu = std::make_shared<Menu>();
    for (const MenuTemplateItem& item : entry->menu)
        menu->items.push_back({item.depth, item.text, item.id, item.popup, item.separator});
    return toHandle<HMENU>(menus().add(menu));
}

BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu) {
    std::shared_ptr<Window> w = findWindow(hWnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A null handle skips the check and detaches the current menu.
    if (hMenu && !menuOrFail(hMenu)) return FALSE;
    std::lock_guard<std::mutex> lock(windowsMutex());
    w->menu = hMenu;
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hWnd) {
    std::shared_ptr<Window> w = findWindow(hWnd);
    if (!w) return nullptr;
    std::lock_guard<std::mutex> lock(windowsMutex());
    return w->menu;
}

// Items of the menu bar itself (depth 0).
int WINAPI GetMenuItemCount(HMENU hMenu) {
    std::shared_ptr<Menu> m = menuOrFail(hMenu);
    if (!m) return -1;
    int count = 0;
    // With File (0), Open (1), Save (1) and Help (0) the count is 2.
    for (const auto& item : m->items)
        if (item.depth == 0) ++count;
    return count;
}

BOOL WINAPI DestroyMenu(HMENU hMenu) {
    return menus().remove(hMenu) ? TRUE : FALSE;
}

}  // extern "C"

namespace win32sim {

std::vector<MenuItemRecord> menuItems(HMENU menu) {
    std::shared_ptr<Menu> m = menus().find(menu);
    return m ? m->items : std::vector<MenuItemRecord>();
}

}  // namespace win32sim
