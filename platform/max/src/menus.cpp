// Menus, menu items and the menu manager with 3ds Max's main menu bar. Menu-bar contexts outlive a session
// (3ds Max keeps them in its menu file), so a second start sees its context as registered already. The
// session owns every menu and item it hands out: they go when the session ends.
#include "host_state.h"

#include <memory>

namespace maxsim::detail {

namespace {

// Answers a reference so that freeMenus and resetMenus can assign through it. The pointer does not
// own the bar; the store does.
IMenu*& mainBar() {
    static IMenu* bar = nullptr;
    return bar;
}

std::vector<IMenu*>& registeredMenus() {
    static auto* menus = new std::vector<IMenu*>;
    return *menus;
}

// Owns the menus and items handed out by GetIMenu and GetIMenuItem. Each one is a separate heap
// object, so the raw pointers given to plug-ins stay valid while these vectors grow.
struct MenuStore {
    std::vector<std::unique_ptr<IMenu>> menus;
    std::vector<std::unique_ptr<IMenuItem>> items;
};

// The store itself is never destroyed, so nothing in it is freed during static destruction at
// exit; freeMenus is what releases the contents.
MenuStore& store() {
    static auto* s = new MenuStore;
    return *s;
}

}  // namespace

// The pointers that do not own anything go first, so neither the registered list nor the main bar
// refers to a freed menu. Pointers a plug-in still holds are invalid after this call.
void freeMenus() {
    registeredMenus().clear();
    mainBar() = nullptr;
    store().menus.clear();
    store().items.clear();
}

void resetMenus() {
    freeMenus();
    IMenu* bar = GetIMenu();
    bar->SetTitle("Main Menu Bar");
    for (const char* title : {"&File", "&Edit", "&Tools", "&Views", "&Rendering", "&Help"}) {
        IMenu* sub = GetIMenu();
        sub->SetTitle(title);
        IMenuItem* item = GetIMenuItem();
        // The item gets no title of its own, so GetTitle falls through to the submenu and answers
        // "&File" and so on.
        item->SetSubMenu(sub);
        bar->AddItem(item);
    }
    mainBar() = bar;
}

}  // namespace maxsim::detail

using namespace maxsim::detail;

// The first source that applies wins: the item's own title, then "-" for a separator, then the
// action's menu text, then the submenu's title. An item with none of these answers an empty
// string.
std::string IMenuItem::GetTitle() {
    if (!title_.empty()) return title_;
    if (separator_) return "-";
    if (action_) {
        TSTR text;
        action_->GetMenuText(text);
        return text.data();
    }
    return subMenu_ ? subMenu_->GetTitle() : "";
}

// A position outside 0 to NumItems() - 1 answers null.
IMenuItem* IMenu::GetItem(int position) {
    return position >= 0 && position < NumItems() ? items_[static_cast<size_t>(position)] : nullptr;
}

bool IMenu::AddItem(IMenuItem* item, int position) {
    if (!item) return false;
    // A negative position, or one at or past the end, appends. With three items, position 1
    // inserts before the second item and position 3 appends.
    if (position < 0 || position >= NumItems())
        items_.push_back(item);
    else
        items_.insert(items_.begin() + position, item);
    return true;
}

IMenu* GetIMenu() {
    store().menus.push_back(std::make_unique<IMenu>());
    return store().menus.back().get();
}

IMenuItem* GetIMenuItem() {
    store().items.push_back(std::make_unique<IMenuItem>());
    return store().items.back().get();
}

BOOL IMenuManager::RegisterMenuBarContext(MenuContextId contextId, const MCHAR* pName) {
    // insert reports whether the id was new, so the set is tested and updated in one step. FALSE
    // tells a plug-in that the context exists from an earlier call or session.
    if (!state().menuContexts.insert(contextId).second) {
        traceLine("  menu context " + hex(contextId) + " already registered");
        return FALSE;
    }
    traceLine("  menu context " + hex(contextId) + " \"" + (pName ? pName : "") + "\" registered");
    return TRUE;
}

BOOL IMenuManager::RegisterMenu(IMenu* pMenu, DWORD) {
    if (!pMenu) return FALSE;
    // There is no check for duplicates; a menu registered twice is listed twice, and FindMenu
    // answers the earliest entry with a matching title.
    registeredMenus().push_back(pMenu);
    traceLine(std::string("  menu \"") + pMenu->GetTitle() + "\" registered");
    return TRUE;
}

IMenu* IMenuManager::FindMenu(const MCHAR* title) {
    // Titles must match exactly, with case and "&" included; a null title finds nothing.
    for (IMenu* m : registeredMenus())
        if (title && std::string(m->GetTitle()) == title) return m;
    return nullptr;
}

IMenu* IMenuManager::GetMainMenuBar() {
    return mainBar();
}

void IMenuManager::UpdateMenuBar() {
    traceLine("  menu bar updated");
}

IMenuManager* Interface::GetMenuManager() {
    static IMenuManager manager;
    return &manager;
}

namespace maxsim {

// Titles come in bar order; without a main bar the list is empty.
std::vector<std::string> menuBarTitles() {
    std::vector<std::string> titles;
    IMenu* bar = mainBar();
    for (int i = 0; bar && i < bar->NumItems(); ++i) titles.push_back(bar->GetItem(i)->GetTitle());
    return titles;
}

IMenu* menuBar() {
    return mainBar();
}

}  // namespace maxsim
