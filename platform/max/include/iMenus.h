// Menus of 3ds Max's menu bar: menus hold items, an item runs an action or opens a submenu.
#pragma once

#include "actiontable.h"

#include <string>
#include <vector>

#pragma GCC visibility push(default)

class IMenu;

class IMenuItem {
  public:
    void SetActionItem(ActionItem* item) { action_ = item; }
    ActionItem* GetActionItem() { return action_; }
    void SetSubMenu(IMenu* menu) { subMenu_ = menu; }
    IMenu* GetSubMenu() { return subMenu_; }
    void ActAsSeparator() { separator_ = true; }
    bool IsSeparator() { return separator_; }
    void SetTitle(const MCHAR* title) { title_ = title ? title : ""; }
    // The item's own title, else its action's menu text, else its submenu's title.
    std::string GetTitle();

  private:
    ActionItem* action_ = nullptr;
    IMenu* subMenu_ = nullptr;
    bool separator_ = false;
    std::string title_;
};

class IMenu {
  public:
    void SetTitle(const MCHAR* title) { title_ = title ? title : ""; }
    const MCHAR* GetTitle() { return title_.c_str(); }
    int NumItems() { return static_cast<int>(items_.size()); }
    IMenuItem* GetItem(int position);
    // -1 or a position past the end appends.
    bool AddItem(IMenuItem* item, int position = -1);

  private:
    std::string title_;
    std::vector<IMenuItem*> items_;
};

IMenu* GetIMenu();
IMenuItem* GetIMenuItem();

#pragma GCC visibility pop
