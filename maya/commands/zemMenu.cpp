// The menu build: one runtime command per action row, one menu item per menu row, submenus opened
// and left as the rows' menu paths say.
#include "zemMenu.h"

#include "frame/melText.h"

#include <maya/MGlobal.h>

namespace {

// Turns command rows into MEL and executes it piece by piece. For each row buildZemMenu first
// creates the runtime command if the row has one, then moves the current menu parent along the
// row's path, then adds the item there. The current parent lives in Maya and not in this code, so
// each row starts where the row before it ended, and the menu must exist before the first row is
// handled.
void run(const std::string& mel) {
    MGlobal::executeCommand(MString(mel.c_str()), false, false);
}

std::string quoted(const MString& text) {
    return melStringLiteral(text.asChar());
}

// "<" climbs one level each; what is left names submenus to open, one inside the other.
void followMenuPath(std::string path) {
    // Each pass drops the first character, so the climbing marks must all stand at the front.
    // "<<A>B" climbs two levels and leaves "A>B", which opens A and then B inside it.
    while (path.find('<') != std::string::npos) {
        run("setParent -menu ..");
        path.erase(0, 1);
    }
    // The bound is inclusive so that an empty path or a trailing ">" gives one empty piece, which
    // is skipped; the step past the end then stops the loop.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('>', start);
        if (end == std::string::npos) end = path.size();
        std::string piece = path.substr(start, end - start);
        // Creating a submenu item makes it the current menu parent, which is why the next piece
        // and the row's own item land inside it.
        if (!piece.empty()) run("menuItem -subMenu 1 -label " + melStringLiteral(piece) + " -tearOff 1");
        start = end + 1;
    }
}

// An empty result means there is nothing to run. The name goes into the text unescaped, inside
// nested quotes, so it must be usable as part of a MEL procedure name; the label is free text and
// is quoted.
std::string runTimeCommandMel(const zemCommandRow& row) {
    if (row.separator || row.direct) return std::string();
    std::string name = row.name.asChar();
    return "runTimeCommand \t\t\t\t-default true \t\t\t\t-annotation " + quoted(row.label) +
           " \t\t\t\t-category \"ZEM\" \t\t\t\t-command \"vL_DoCmd(\\\"" + name + "\\\")\" vL_" + name;
}

std::string menuItemMel(const zemCommandRow& row) {
    if (row.separator) return "menuItem -d true";
    std::string flags;
    if (row.checkBox) flags += " -cb 0";
    // The null test must come before the look at the first character.
    if (row.image && row.image[0] != '\0') flags += " -image " + melStringLiteral(row.image);
    std::string name = row.name.asChar();
    // A direct row has no "vL_" runtime command to call, so its item carries the full vL_DoCmd
    // call.
    if (row.direct)
        return "menuItem " + flags + " -label " + quoted(row.label) + " -command \"vL_DoCmd(\\\"" + name +
               "\\\")\" ZEMMenu_" + name;
    return "menuItem " + flags + " -label " + quoted(row.label) + " -c \"vL_" + name + "\" ZEMMenu_" + name;
}

}  // namespace

void buildZemMenu(const std::vector<zemCommandRow>& rows) {
    // The new menu becomes the current parent, which the first row's path and item depend on.
    run("global string $gMainWindow; menu -parent $gMainWindow -label \"ZEM\" -tearOff true ZEMMenu");
    for (const zemCommandRow& row : rows) {
        std::string runTimeCommand = runTimeCommandMel(row);
        if (!runTimeCommand.empty()) run(runTimeCommand);
        // Comes after the runtime command, which hotkey rows need too, and before the path, so
        // that such a row can't move the parent for the rows after it.
        if (!row.inMenu) continue;
        if (row.menuPath.length() > 0) followMenuPath(row.menuPath.asChar());
        run(menuItemMel(row));
    }
}
