// The command table: one row per user action, turned into the ZEM menu and the runtime commands.
#pragma once

#include <maya/MString.h>

#include <vector>

// The copy constructor and destructor of this record are the row copy and release; members are
// released last to first.
struct zemCommandRow {
    MString name;        // vL_DoCmd's key; runtime command "vL_" + name, menu item "ZEMMenu_" + name
    MString menuPath;    // each leading "<" climbs one menu level, ">" separates submenus to open
    MString label;       // menu label and runtime-command annotation
    MString melCommand;  // run by vL_DoCmd when the row has no handler
    void (*handler)();
    bool checkBox;      // the item is a check box, created unchecked
    bool inMenu;        // false for the press/release rows meant only for hotkeys
    const char* image;  // icon file of the item, "" for none
    bool separator;     // a divider: no name, no runtime command
    bool direct;        // the item calls vL_DoCmd itself; no runtime command
};

zemCommandRow initCommandRow(MString name, MString menuPath, MString label, MString melCommand,
                             void (*handler)(), bool checkBox, bool inMenu, const char* image, bool separator,
                             bool direct);

// All rows in menu order, filled when the library is loaded and read-only afterwards.
extern const std::vector<zemCommandRow> zemCommandTable;

// The first row whose name equals `name` exactly, or null.
const zemCommandRow* findCommandRow(const MString& name);
