// The command table, its rows and their lookup.
#include "zemCommandTable.h"

#include "zemCommandRows.h"

// Builds the fixed list of command rows that the menu build and the name lookup both read. The
// small builders in zemRows each fill the ten fields for one sort of row, so callers can't mix up
// the run of flags. At load, initCommandTable lets four append functions add their rows to one
// vector, which becomes the constant table. Row order is part of the data: a menu path is relative
// to where the previous menu rows left the current parent.
zemCommandRow initCommandRow(MString name, MString menuPath, MString label, MString melCommand,
                             void (*handler)(), bool checkBox, bool inMenu, const char* image, bool separator,
                             bool direct) {
    return {name, menuPath, label, melCommand, handler, checkBox, inMenu, image, separator, direct};
}

namespace zemRows {

zemCommandRow item(const char* name, const char* label, const char* path, const char* mel) {
    return initCommandRow(name, path, label, mel, nullptr, false, true, "", false, false);
}

zemCommandRow imageItem(const char* name, const char* label, const char* path, const char* image,
                        const char* mel) {
    return initCommandRow(name, path, label, mel, nullptr, false, true, image, false, false);
}

zemCommandRow handlerItem(const char* name, const char* label, const char* path, Handler handler) {
    return initCommandRow(name, path, label, "", handler, false, true, "", false, false);
}

zemCommandRow imageHandlerItem(const char* name, const char* label, const char* path, const char* image,
                               Handler handler) {
    return initCommandRow(name, path, label, "", handler, false, true, image, false, false);
}

// The true in sixth place is what makes menuItemMel add the check box flag; otherwise the row
// equals a handlerItem.
zemCommandRow checkBoxItem(const char* name, const char* label, const char* path, Handler handler) {
    return initCommandRow(name, path, label, "", handler, true, true, "", false, false);
}

// The last flag suppresses the runtime command, so the menu item has to call vL_DoCmd with the
// row's name itself.
zemCommandRow directItem(const char* name, const char* label, const char* path, const char* mel) {
    return initCommandRow(name, path, label, mel, nullptr, false, true, "", false, true);
}

// With inMenu false the menu build still creates the runtime command but stops before the path and
// the item, so the empty path is never followed.
zemCommandRow hotkey(const char* name, const char* label, Handler handler) {
    return initCommandRow(name, "", label, "", handler, false, false, "", false, false);
}

// The path still counts: it is followed before the divider is drawn, so a divider can also climb
// out of a submenu.
zemCommandRow divider(const char* path) {
    return initCommandRow("", path, "", "", nullptr, false, true, "", true, false);
}

}  // namespace zemRows

namespace {

std::vector<zemCommandRow> initCommandTable() {
    std::vector<zemCommandRow> rows;
    // Only spares reallocations while the rows are appended; the table may grow past this number.
    rows.reserve(165);
    // Swapping these calls changes the parents that relative menu paths start from, not just the
    // display order.
    zemRows::appendViewRows(rows);
    zemRows::appendEditPolyRows(rows);
    zemRows::appendFileAndHotkeyRows(rows);
    zemRows::appendWindowAndHelpRows(rows);
    return rows;
}

}  // namespace

const std::vector<zemCommandRow> zemCommandTable = initCommandTable();

// Linear search. The pointer refers into the constant table, so it stays valid as long as the
// table exists.
const zemCommandRow* findCommandRow(const MString& name) {
    for (const zemCommandRow& row : zemCommandTable) {
        if (row.name == name) return &row;
    }
    return nullptr;
}
