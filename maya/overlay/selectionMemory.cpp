// The last selection of each component type.
#include "overlay/selectionMemory.h"

#include <maya/MDagPath.h>
#include <maya/MFnComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MObject.h>
#include <maya/MStringArray.h>

#include "mesh/selectionHelpers.h"

// Remembers what was last selected for each component type and selects it again on request.
// rememberSelection compares the new selection with the previous one to find the types that
// changed, then stores the new selection's items of those types; an untouched type keeps its older
// entry. Counting and restoring read the same map. A restore raises selectionMemoryBusy so that
// rememberSelection leaves the map alone meanwhile.
std::map<int, MSelectionList> zemSelectionMemory;
bool selectionMemoryBusy = false;

namespace {

const int kRememberedTypes[] = {541, 538, 539, 791};  // vertex, edge, face, UV

bool holdsType(const MSelectionList& list, int type) {
    MItSelectionList it(list, static_cast<MFn::Type>(type));
    return !it.isDone();
}

// Stores every type that `which` holds from `current`; true when one was stored.
bool storeTypesHeldBy(const MSelectionList& which, const MSelectionList& current) {
    bool stored = false;
    for (int type : kRememberedTypes)
        if (holdsType(which, type)) {
            storeSelectionOfType(current, type);
            stored = true;
        }
    return stored;
}

}  // namespace

void storeSelectionOfType(const MSelectionList& list, int type) {
    // The lookup makes the entry even when `list` has nothing of this type, so a type whose
    // components all went is stored as empty.
    MSelectionList& entry = zemSelectionMemory[type];
    entry.clear();
    for (MItSelectionList it(list, static_cast<MFn::Type>(type)); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        it.getDagPath(path, component);
        entry.add(path, component, false);
    }
}

bool rememberSelection(const MSelectionList& current, const MSelectionList& previous) {
    if (selectionMemoryBusy) return false;
    if (!selectionHasPath(previous)) return false;
    MSelectionList changed = current;
    // XOR keeps what differs. With vertices 1 and 2 before and 2 and 3 now, `changed` is 1 and 3,
    // `added` below is 3, and the vertex entry becomes the whole current 2 and 3, not just the new
    // one.
    changed.merge(previous, MSelectionList::kXORWithList);
    if (current.length() == 0) return storeTypesHeldBy(previous, current);
    MSelectionList added = changed;
    added.merge(previous, MSelectionList::kRemoveFromList);
    if (added.length() != 0) {
        if (!selectionHasPath(added)) return false;
        return storeTypesHeldBy(added, current);
    }
    if (changed.length() != 0) {
        if (!selectionHasPath(changed)) return false;
        return storeTypesHeldBy(changed, current);
    }
    return false;
}

int countStoredSelection(int kind) {
    const auto found = zemSelectionMemory.find(kind);
    if (found == zemSelectionMemory.end()) return 0;
    int count = 0;
    for (MItSelectionList it(found->second, static_cast<MFn::Type>(kind)); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        it.getDagPath(path, component);
        if (path.fullPathName().length() == 0) continue;
        count += MFnComponent(component).elementCount();
    }
    return count;
}

void restoreStoredSelection(int kind) {
    selectionMemoryBusy = true;
    MString command = "select -cl";
    const auto found = zemSelectionMemory.find(kind);
    if (found != zemSelectionMemory.end()) {
        MStringArray strings;
        found->second.getSelectionStrings(strings);
        if (strings.length() != 0) {
            command = "select -r";
            // A string that starts with a dot names no node, so it is left out. The rest form one
            // command such as "select -r pCube1.vtx[0:3]".
            for (unsigned i = 0; i < strings.length(); ++i)
                if (strings[i].length() != 0 && strings[i].asChar()[0] != '.') command += MString(" ") + strings[i];
        }
    }
    MGlobal::executeCommand(command, true, true);
    selectionMemoryBusy = false;
}
