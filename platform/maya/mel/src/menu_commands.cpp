// The menu model: the menu, menuItem and setParent -menu commands and its look-ups.
#include <algorithm>
#include <functional>

#include "command_args.h"
#include "runtime.h"

namespace mel {

using namespace detail;

namespace {

// Flags Maya's menu commands accept whose effect this model does not keep (arity 1 each).
const FlagDef kUnkeptFlags[] = {
    {"en", "enable", 1},
    {"pmc", "postMenuCommand", 1},
    {"pmo", "postMenuCommandOnce", 1},
    {"aob", "allowOptionBoxes", 1},
    {"dtg", "docTag", 1},
    {"mn", "mnemonic", 1},
    {"fi", "familyImage", 1},
    {"ut", "useTemplate", 1},
};

// Adds the shared flags to a command's own list, so that scripts using them still parse; the
// commands below do not look at their values.
std::vector<FlagDef> withUnkept(std::vector<FlagDef> defs) {
    defs.insert(defs.end(), std::begin(kUnkeptFlags), std::end(kUnkeptFlags));
    return defs;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept. The number in each entry is the count of arguments the flag takes.
const std::vector<FlagDef>& menuFlags() {
    static const std::vector<FlagDef> defs = withUnkept({
        {"p", "parent", 1},
        {"l", "label", 1},
        {"to", "tearOff", 1},
        {"ex", "exists", 0},
        {"e", "edit", 0},
        {"q", "query", 0},
        {"dai", "deleteAllItems", 0},
        {"ia", "itemArray", 0},
        {"ni", "numberOfItems", 0},
        {"hm", "helpMenu", 1},
        {"vis", "visible", 1},
    });
    return defs;
}

// Being listed here just makes a flag parse. One whose value the model should keep must also be
// read in applyItemFlags or menuItemCommand.
const std::vector<FlagDef>& menuItemFlags() {
    static const std::vector<FlagDef> defs = withUnkept({
        {"sm", "subMenu", 1},
        {"l", "label", 1},
        {"to", "tearOff", 1},
        {"d", "divider", 1},
        {"cb", "checkBox", 1},
        {"i", "image", 1},
        {"c", "command", 1},
        {"ann", "annotation", 1},
        {"p", "parent", 1},
        {"ex", "exists", 0},
        {"e", "edit", 0},
        {"q", "query", 0},
        {"rb", "radioButton", 1},
        {"ob", "optionBox", 1},
        {"rp", "radialPosition", 1},
        {"bld", "boldFont", 1},
        {"itl", "italicized", 1},
        {"ec", "echoCommand", 1},
        {"ke", "keyEquivalent", 1},
        {"alt", "altModifier", 1},
        {"ctl", "ctrlModifier", 1},
        {"sh", "shiftModifier", 1},
        {"opt", "optionModifier", 1},
        {"cmd", "commandModifier", 1},
        {"da", "data", 1},
        {"cl", "collection", 1},
        {"ia", "insertAfter", 1},
        {"ver", "version", 1},
        {"stp", "sourceType", 1},
        {"dmc", "dragMenuCommand", 1},
        {"ddc", "dragDoubleClickCommand", 1},
        {"iol", "imageOverlayLabel", 1},
    });
    return defs;
}

// Empty parts are dropped, so "|a||b" gives "a" and "b", and an empty path gives no parts at all.
// findItem relies on the latter to turn away an empty name.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t p = 0;
    while (p <= path.size()) {
        size_t bar = path.find('|', p);
        if (bar == std::string::npos) bar = path.size();
        if (bar > p) parts.push_back(path.substr(p, bar - p));
        p = bar + 1;
    }
    return parts;
}

// Visits every item depth-first in creation order with its parent and its full path of names
// (a top-level menu's path starts with its window). Stops when the visitor answers true.
using Visitor = std::function<bool(MenuItem&, MenuItem*, const std::vector<std::string>&)>;

// The one path vector is shared by the whole recursion: each item appends its names and cuts the
// vector back to its old length before the next sibling. A visitor that needs the path later must
// copy it, and it must not add or remove items, since the loops hold iterators into the child
// lists.
bool walk(std::vector<std::unique_ptr<MenuItem>>& items, MenuItem* parent, std::vector<std::string>& path,
          const Visitor& visit) {
    for (auto& item : items) {
        size_t mark = path.size();
        // The window path is kept on top-level menus alone, so it is added once and the levels
        // below inherit it. A menu "File" with parentName "win|bar" gets the path win, bar, File.
        if (!parent && !item->parentName.empty())
            for (const std::string& part : splitPath(item->parentName)) path.push_back(part);
        path.push_back(item->name);
        bool stop = visit(*item, parent, path) || walk(item->children, item.get(), path, visit);
        path.resize(mark);
        if (stop) return true;
    }
    return false;
}

// Finds an item by its name or by the tail of its full path ("ZEMMenu|ZEMMenu_x").
MenuItem* findItem(Runtime& impl, const std::string& name, MenuItem** parentOut = nullptr) {
    std::vector<std::string> wanted = splitPath(name);
    // An empty tail would match the first item visited, so it has to be refused here.
    if (wanted.empty()) return nullptr;
    MenuItem* found = nullptr;
    std::vector<std::string> path;
    walk(impl.menus, nullptr, path,
         [&](MenuItem& item, MenuItem* parent, const std::vector<std::string>& full) {
             // The length test must come first, or the iterator arithmetic would start before the
             // beginning of the path. With the path win, File, Open, "File|Open" matches but
             // "win|Open" does not. Where several items match, the first one in walk order wins.
             if (full.size() < wanted.size() ||
                 !std::equal(wanted.begin(), wanted.end(), full.end() - wanted.size()))
                 return false;
             found = &item;
             if (parentOut) *parentOut = parent;
             return true;
         });
    return found;
}

// Items hold no link to their parent, so it is found by walking the tree and comparing addresses.
// The answer is null for a top-level menu and also for a child that is not in the tree.
MenuItem* parentOf(Runtime& impl, const MenuItem* child) {
    MenuItem* found = nullptr;
    std::vector<std::string> path;
    walk(impl.menus, nullptr, path, [&](MenuItem& item, MenuItem* parent, const std::vector<std::string>&) {
        if (&item != child) return false;
        found = parent;
        return true;
    });
    return found;
}

// Counts separately for each base, starting at 1, and skips names already in use at any level of
// the tree. The counter does not go back when items are deleted, so a generated name is not handed
// out again until deleteMenus clears the counters.
std::string uniqueName(Runtime& impl, const std::string& base) {
    int& counter = impl.nameCounters[base];
    std::string name;
    do {
        name = base + std::to_string(++counter);
    } while (findItem(impl, name));
    return name;
}

// Accepts null, so the result of findItem can be passed in directly.
bool isParentMenu(const MenuItem* item) {
    return item && (item->isMenu || item->subMenu);
}

// Handles exists first, then query, then edit, and creates a menu when none of them is given. The
// first two are looked up in the raw call because parseArgs has to be told about them before it
// reads the flags.
bool menuCommand(Runtime& impl, Interpreter& in, const Call& c, Value& r) {
    const bool query = hasFlag(c, "q", "query"), exists = hasFlag(c, "ex", "exists");
    ParsedArgs a;
    if (!parseArgs(in, c, menuFlags(), query || exists, a)) return false;
    std::string name = a.objects.empty() ? std::string() : a.objects.back().asString();
    if (exists) {
        MenuItem* item = findItem(impl, name);
        r = Value::ofInt(item && item->isMenu);
        return true;
    }
    if (query || a.has("edit")) {
        MenuItem* menu = findItem(impl, name);
        if (!menu || !menu->isMenu) {
            in.error("menu: Object '" + name + "' not found.");
            return false;
        }
        // Each flag given overwrites r, so with several of them the last one tested here decides,
        // whatever their order in the script: label with itemArray returns the names.
        if (query) {
            if (a.has("label")) r = Value::ofString(menu->label);
            if (a.has("tearOff")) r = Value::ofInt(menu->tearOff);
            if (a.has("parent")) r = Value::ofString(menu->parentName);
            if (a.has("numberOfItems")) r = Value::ofInt(static_cast<long long>(menu->children.size()));
            if (a.has("itemArray")) {
                std::vector<std::string> names;
                for (const auto& child : menu->children) names.push_back(child->name);
                r = Value::ofStringArray(names);
            }
            return true;
        }
        if (auto f = a.last("label")) menu->label = f->args[0].asString();
        if (auto f = a.last("tearOff")) menu->tearOff = flagBool(f->args[0]);
        if (a.has("deleteAllItems")) {
            // Clearing the children destroys them, so currentMenu must first be moved out if it
            // lies anywhere below this menu. Climbing from it through its parents shows that: with
            // a submenu of File current, emptying File makes File current.
            for (MenuItem* p = impl.currentMenu; p; p = parentOf(impl, p))
                if (p == menu) impl.currentMenu = menu;
            menu->children.clear();
        }
        r = Value::ofString(menu->name);
        return true;
    }
    if (name.empty()) {
        name = uniqueName(impl, "menu");
    } else {
        // A given name is compared with the other top-level menus alone; an item inside a menu may
        // share it. Generated names skip this, since uniqueName has searched the whole tree.
        for (const auto& m : impl.menus)
            if (m->name == name) {
                in.error("menu: Object's name '" + name + "' is not unique.");
                return false;
            }
    }
    auto menu = std::make_unique<MenuItem>();
    menu->name = name;
    menu->isMenu = true;
    if (auto f = a.last("parent")) menu->parentName = f->args[0].asString();
    if (auto f = a.last("label")) menu->label = f->args[0].asString();
    if (auto f = a.last("tearOff")) menu->tearOff = flagBool(f->args[0]);
    impl.currentMenu = menu.get();  // a new menu becomes the parent of the items that follow
    impl.menus.push_back(std::move(menu));
    r = Value::ofString(name);
    return true;
}

// Shared by creation and editing: a flag that is absent leaves its field as it was. subMenu is not
// handled here, because it is settled at creation and an edit does not change it.
void applyItemFlags(MenuItem& item, const ParsedArgs& a) {
    if (auto f = a.last("label")) item.label = f->args[0].asString();
    if (auto f = a.last("command")) item.command = f->args[0].asString();
    if (auto f = a.last("image")) item.image = f->args[0].asString();
    if (auto f = a.last("annotation")) item.annotation = f->args[0].asString();
    if (auto f = a.last("tearOff")) item.tearOff = flagBool(f->args[0]);
    if (auto f = a.last("divider")) item.divider = flagBool(f->args[0]);
    if (auto f = a.last("checkBox")) {
        // Giving the flag makes the item a check box whatever its value, so -checkBox 0 yields one
        // that is not ticked.
        item.hasCheckBox = true;
        item.checked = flagBool(f->args[0]);
    }
}

// Follows the same order of modes as menuCommand, but exists, query and edit accept an item of any
// kind, menus included.
bool menuItemCommand(Runtime& impl, Interpreter& in, const Call& c, Value& r) {
    const bool query = hasFlag(c, "q", "query"), exists = hasFlag(c, "ex", "exists");
    ParsedArgs a;
    if (!parseArgs(in, c, menuItemFlags(), query || exists, a)) return false;
    std::string name = a.objects.empty() ? std::string() : a.objects.back().asString();
    if (exists) {
        r = Value::ofInt(findItem(impl, name) != nullptr);
        return true;
    }
    if (query || a.has("edit")) {
        MenuItem* item = findItem(impl, name);
        if (!item) {
            in.error("menuItem: Object '" + name + "' not found.");
            return false;
        }
        if (query) {
            if (a.has("label")) r = Value::ofString(item->label);
            if (a.has("command")) r = Value::ofString(item->command);
            if (a.has("image")) r = Value::ofString(item->image);
            if (a.has("annotation")) r = Value::ofString(item->annotation);
            if (a.has("checkBox")) r = Value::ofInt(item->checked);
            if (a.has("subMenu")) r = Value::ofInt(item->subMenu);
            if (a.has("divider")) r = Value::ofInt(item->divider);
            if (a.has("tearOff")) r = Value::ofInt(item->tearOff);
            return true;
        }
        applyItemFlags(*item, a);
        r = Value::ofString(item->name);
        return true;
    }
    // The item goes into the current menu unless -parent names another one, and naming one does
    // not by itself change the current menu.
    MenuItem* parent = impl.currentMenu;
    if (auto f = a.last("parent")) {
        parent = findItem(impl, f->args[0].asString());
        if (!isParentMenu(parent)) {
            in.error("menuItem: Menu '" + f->args[0].asString() + "' not found.");
            return false;
        }
    }
    if (!parent) {
        in.error("menuItem: There is no menu to add the item to.");
        return false;
    }
    if (name.empty()) {
        name = uniqueName(impl, "menuItem");
    } else {
        // Names need to be unique among siblings only, so two menus can each have an "Open"; a
        // longer path such as "File|Open" tells them apart in findItem.
        for (const auto& sibling : parent->children)
            if (sibling->name == name) {
                in.error("menuItem: Object's name '" + name + "' is not unique.");
                return false;
            }
    }
    auto item = std::make_unique<MenuItem>();
    item->name = name;
    applyItemFlags(*item, a);
    if (auto f = a.last("subMenu")) item->subMenu = flagBool(f->args[0]);
    // The raw pointer is taken before ownership moves into the parent's list. It stays valid when
    // that list grows, because the vector moves the owning pointers and not the items.
    MenuItem* made = item.get();
    parent->children.push_back(std::move(item));
    // Items created next land inside the new submenu until setParent -menu or another new menu or
    // submenu changes the current one.
    if (made->subMenu) impl.currentMenu = made;
    r = Value::ofString(name);
    return true;
}

// With -menu this moves or reports currentMenu, the default parent for menuItem. Without it the
// call is just recorded and returns an empty string.
bool setParentCommand(Runtime& impl, Interpreter& in, const Call& c, Value& r) {
    static const std::vector<FlagDef> defs = {
        {"m", "menu", 0},    {"q", "query", 0},           {"top", "topLevel", 0},
        {"u", "upLevel", 0}, {"dt", "defineTemplate", 1}, {"ut", "useTemplate", 1}};
    ParsedArgs a;
    if (!parseArgs(in, c, defs, false, a)) return false;
    if (!a.has("menu")) {
        impl.recorded.push_back(c.text);  // layout parents are not modelled
        r = Value::ofString("");
        return true;
    }
    if (a.has("query")) {
        r = Value::ofString(impl.currentMenu ? impl.currentMenu->name : std::string());
        return true;
    }
    std::string target = a.objects.empty() ? std::string() : a.objects.back().asString();
    if (target == "..") {
        // Going up from a top-level menu leaves no current menu, as parentOf gives null there. The
        // result is then an empty string, and menuItem needs -parent until a menu is made current
        // again.
        if (impl.currentMenu) impl.currentMenu = parentOf(impl, impl.currentMenu);
    } else {
        MenuItem* menu = findItem(impl, target);
        if (!isParentMenu(menu)) {
            in.error("setParent: Object '" + target + "' not found.");
            return false;
        }
        impl.currentMenu = menu;
    }
    r = Value::ofString(impl.currentMenu ? impl.currentMenu->name : std::string());
    return true;
}

}  // namespace

namespace detail {

// std::bind copies its arguments, so std::ref is needed to make the commands work on this Runtime
// itself. The stored functions refer to impl and must not be called after it is gone.
void registerMenuCommands(Runtime& impl) {
    using namespace std::placeholders;
    impl.builtins["menu"] = std::bind(menuCommand, std::ref(impl), _1, _2, _3);
    impl.builtins["menuItem"] = std::bind(menuItemCommand, std::ref(impl), _1, _2, _3);
    impl.builtins["setParent"] = std::bind(setParentCommand, std::ref(impl), _1, _2, _3);
}

}  // namespace detail

// The item stays owned by the menu tree, so the pointer is good only until the item is deleted,
// for instance by deleteMenus or menu -edit -deleteAllItems.
const MenuItem* Interpreter::findMenuItem(const std::string& name) const {
    return findItem(*impl_, name);
}

void Interpreter::deleteMenus() {
    // currentMenu points into the tree and has to be reset along with it, or the next menuItem
    // would add to a destroyed menu. Clearing the counters makes generated names start from
    // "menu1" and "menuItem1" again.
    impl_->currentMenu = nullptr;
    impl_->menus.clear();
    impl_->nameCounters.clear();
}

}  // namespace mel
