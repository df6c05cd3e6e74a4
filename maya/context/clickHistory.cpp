// The click history in the transform snapshot and the selection commits that end a chain of clicks.
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>

#include <algorithm>

#include "context/clickSelection.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/loopWalks.h"

namespace {

// The four-direction walk of a click record on its mesh as it is now; a mesh that is gone leaves an
// empty walk, so that nothing continues from the record.
void walkRecord(zemComponentRecord& record) {
    for (MIntArray& list : record.directionLists) list.clear();
    record.directionTable.clear();
    for (int& meet : record.meetPositions) meet = -1;
    MStatus status;
    MFnMesh mesh(record.mesh, &status);
    if (!status || !record.mesh.isValid()) return;
    zemComponentWalker walker(record.kind, record.mesh);
    walkComponentLoops(walker, record.index, record.directionLists, record.directionTable, record.meetPositions);
}

}  // namespace

void zemTransformSnapshot::pushSelHistory(const zemComponentRecord& record) {
    clickHistory.push_back(record);
    // A cap below 1 would drop the record just pushed.
    const int cap = std::max(1, gOptionTable[zemOptionSlot::selItemsMax].intValue);
    if (static_cast<int>(clickHistory.size()) > cap) clickHistory.erase(clickHistory.begin());
    zemComponentRecord& pushed = clickHistory.back();
    if (pushed.isClick) walkRecord(pushed);
}

zemComponentRecord zemTransformSnapshot::popSelHistory() {
    zemComponentRecord record = clickHistory.back();
    clickHistory.pop_back();
    return record;
}

bool zemTransformSnapshot::hasSelHistory() const {
    return !clickHistory.empty();
}

void zemTransformSnapshot::commitSelection(const MSelectionList& selection, bool pushEmpty) {
    if (pushEmpty) pushSelHistory(zemComponentRecord());
    gSelectionAfter = selection;
    MGlobal::getActiveSelectionList(gSelectionBefore);
    MGlobal::setActiveSelectionList(gSelectionAfter, MGlobal::kReplaceList);
    MGlobal::executeCommand("vL_doSelection -s", true, true);
    if (currentManipContext) currentManipContext->reloadSelection();
}

void zemTransformSnapshot::commitCurrentSelection() {
    pushSelHistory(zemComponentRecord());
    MGlobal::executeCommand("vL_doSelection -s", true, true);
    if (currentManipContext) currentManipContext->reloadSelection();
}
