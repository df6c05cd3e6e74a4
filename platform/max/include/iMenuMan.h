// The menu manager: registered menus, menu-bar contexts and 3ds Max's main menu bar.
#pragma once

#include "iMenus.h"

#pragma GCC visibility push(default)

class IMenuManager {
  public:
    // FALSE when the context was registered before (by an earlier start of 3ds Max).
    BOOL RegisterMenuBarContext(MenuContextId contextId, const MCHAR* pName);
    BOOL RegisterMenu(IMenu* pMenu, DWORD flags = 0);
    IMenu* FindMenu(const MCHAR* title);
    IMenu* GetMainMenuBar();
    void UpdateMenuBar();
};

#pragma GCC visibility pop
