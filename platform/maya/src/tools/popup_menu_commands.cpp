// Pop-up and marking menus of the views (popupMenu) and their removal (deleteUI). A pop-up menu is a
// menu of the interpreter's menu model, so that menuItem -parent fills it; it is never shown. Deleting
// one empties it and forgets it; a later popupMenu of the same name takes the emptied entry again.
#include <cctype>
#include <set>
#include <string>

#include "../scene/mel_args.h"
#include "../scene/scene_commands.h"

namespace mayasim {
namespace detail {

namespace {

std::set<std::string> gPopupMenus;
int gPopupCounter = 0;

bool isValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return !std::isdigit(static_cast<unsigned char>(name[0]));
}

bool popupMenuCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(in, call,
                          {{"ex", "exists", 0}, {"mm", "markingMenu", 1}, {"b", "button", 1}, {"p", "parent", 1}},
                          a))
        return false;
    std::string name = a.positional.empty() ? std::string() : a.positional.back();
    if (a.has("exists")) {
        result = mel::Value::ofInt(gPopupMenus.count(name) ? 1 : 0);
        return true;
    }
    if (name.empty()) {
        do {
            name = "popupMenu" + std::to_string(++gPopupCounter);
        } while (gPopupMenus.count(name));
    }
    if (!isValidName(name)) {
        in.error("popupMenu: \"" + name + "\" is not a valid name");
        return false;
    }
    if (gPopupMenus.count(name)) {
        in.error("popupMenu: Object's name '" + name + "' is not unique.");
        return false;
    }
    mel::Value exists;
    if (!in.execute("menu -exists " + name, &exists)) return false;
    const std::string parent = a.text("parent");
    std::string make = exists.asInt() ? "menu -e -deleteAllItems " + name + "; setParent -menu " + name
                                      : "menu " + (parent.empty() || !isValidName(parent) ? std::string()
                                                                                          : "-parent " + parent + " ") +
                                            name;
    if (!in.execute(make)) return false;
    gPopupMenus.insert(name);
    result = mel::Value::ofString(name);
    return true;
}

bool deleteUICommand(mel::Interpreter& in, const mel::Call& call, mel::Value&) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, {{"m", "menu", 0}}, a)) return false;
    if (a.positional.empty()) {
        in.error("deleteUI: Not enough objects or values.");
        return false;
    }
    // Every name is checked before any is deleted, so that a bad one deletes nothing.
    for (const std::string& name : a.positional)
        if (!gPopupMenus.count(name)) {
            in.error("deleteUI: Object '" + name + "' not found.");
            return false;
        }
    for (const std::string& name : a.positional) {
        gPopupMenus.erase(name);
        if (!in.execute("menu -e -deleteAllItems " + name)) return false;
    }
    return true;
}

}  // namespace

void registerPopupMenuCommands(mel::Interpreter& in) {
    gPopupMenus.clear();
    gPopupCounter = 0;
    in.registerCommand("popupMenu", popupMenuCommand);
    in.registerCommand("deleteUI", deleteUICommand);
}

}  // namespace detail
}  // namespace mayasim
