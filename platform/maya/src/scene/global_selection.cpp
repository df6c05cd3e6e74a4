// MGlobal's scene services: the active and hilite lists, the selection mode, deleting nodes.
#include <maya/MGlobal.h>

#include "../selection/select_types.h"
#include "../selection/user_selection.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

using namespace mayasim::detail;

// The bool has no name and no effect: dest is assigned the whole active list whatever the caller
// passes.
MStatus MGlobal::getActiveSelectionList(MSelectionList& dest, bool) {
    dest = activeList();
    return MS::kSuccess;
}
// adjustedList works out the result from the present list, src and mode, and that result then
// replaces the active list in a single call.
MStatus MGlobal::setActiveSelectionList(const MSelectionList& src, ListAdjustment mode) {
    setActiveList(adjustedList(activeList(), src, mode));
    return MS::kSuccess;
}
// Unlike setActiveSelectionList, an undo step of its own, echoed as the select command.
MStatus MGlobal::selectCommand(const MSelectionList& src, ListAdjustment mode) {
    selectAsUser(src, mode);
    return MS::kSuccess;
}
// A name that the list does not accept returns its error before the active list is touched,
// whatever the mode.
MStatus MGlobal::selectByName(const MString& name, ListAdjustment mode) {
    MSelectionList list;
    MStatus s = list.add(name);
    if (!s) return s;
    return setActiveSelectionList(list, mode);
}
MStatus MGlobal::clearSelectionList() {
    setActiveList(MSelectionList());
    return MS::kSuccess;
}
MStatus MGlobal::getHiliteList(MSelectionList& dest) {
    dest = hiliteList();
    return MS::kSuccess;
}
// The call is qualified because the bare name would find this member first and call itself without
// end.
MStatus MGlobal::setHiliteList(const MSelectionList& src) {
    mayasim::detail::setHiliteList(src);
    return MS::kSuccess;
}
// The list is emptied before the name is looked up, so after a failure the caller's earlier
// contents are gone.
MStatus MGlobal::getSelectionListByName(const MString& name, MSelectionList& list) {
    list.clear();
    return list.add(name);
}
MGlobal::MSelectionMode MGlobal::selectionMode(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return selectionModeNow();
}
MStatus MGlobal::setSelectionMode(MSelectionMode mode) {
    changeSelectionMode(mode);
    return MS::kSuccess;
}
// An MObject that nodeOf finds no node for is answered with kInvalidParameter. The delete is
// qualified since this member hides the function of the same name.
MStatus MGlobal::deleteNode(MObject& node) {
    SceneNode* n = nodeOf(node);
    if (!n) return MS::kInvalidParameter;
    mayasim::detail::deleteNode(n);
    return MS::kSuccess;
}
bool MGlobal::isZAxisUp(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return mayasim::detail::sceneIsZAxisUp();
}
bool MGlobal::isYAxisUp(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return !mayasim::detail::sceneIsZAxisUp();
}
