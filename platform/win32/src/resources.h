// A module's resources as read from its compiled resource file, and looking them up by type and name, as
// FindResourceA, LoadStringA, LoadMenuA, the cursors and the dialogs need.
#pragma once

#include "modules.h"

#include <map>
#include <string>
#include <vector>

namespace win32sim::detail {

struct DialogControl {
    std::string className;  // "Button", "Edit", "Static" ... or the class the template names
    std::string text;       // empty when the control names a resource by number
    int textResourceId = 0; // that number (an icon or bitmap of a static control)
    int id = 0;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
    bool extended = false;  // DIALOGEX rather than DIALOG
    std::string caption, fontName;
    int fontSize = 0;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::vector<DialogControl> controls;
};

struct MenuTemplateItem {
    int depth;  // 0 for items of the bar, 1 inside a popup ...
    std::string text;
    int id;
    bool popup, separator;
};

// A resource is named by number (nameId, name empty) or by an upper-case string (name); likewise its type.
struct ResourceEntry {
    int typeId = 0;
    std::string typeName;
    int nameId = 0;
    std::string name;
    const unsigned char* data = nullptr;  // within the module's section
    size_t size = 0;
    bool readable = true;  // false when a dialog or menu template could not be read
    DialogTemplate dialog;              // RT_DIALOG
    std::vector<MenuTemplateItem> menu;  // RT_MENU
};

struct ResourceTable {
    std::vector<ResourceEntry> entries;
    std::map<UINT, std::string> strings;  // the string tables, by string id
};

// Reads a compiled resource file; false when its structure is broken (what was read before stays).
bool readResourceFile(const unsigned char* data, size_t size, ResourceTable& table);

// The entry of `type` named `name` in the module (null: the program), or null with the Win32 error code.
const ResourceEntry* findResourceEntry(HMODULE module, LPCSTR name, LPCSTR type, DWORD& error);

}  // namespace win32sim::detail
