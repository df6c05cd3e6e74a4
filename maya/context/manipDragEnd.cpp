// The end of a manipulator drag: at its release, and earlier when something else takes over in the
// middle of it. An undo or redo ends it with nothing recorded; a mode change or a zemCtx edit ends it
// as its release would, so that what it did so far is its own undo step and is not applied again.
#include <maya/MEventMessage.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPointArray.h>

#include <cmath>

#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewServices.h"

namespace {

void onUndoDuringManipDrag(void* clientData) {
    static_cast<zemManipContext*>(clientData)->manipDragEndedByUndo();
}

// The same point, read back through the mesh's object space.
bool samePoint(const MPoint& a, const MPoint& b) {
    const double scale = 1.0 + std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.z);
    return (a - b).length() <= 1e-9 * scale;
}

// A release event at the cursor for the ends that no release brings.
MEvent releaseAtCursor() {
    const vlRedrawManager& manager = redrawManager();
    MEvent event;
    event.setPosition(manager.cursorX, manager.cursorY);
    return event;
}

}  // namespace

bool zemManipContext::endManipDrag(MEvent& event, bool clickSelects) {
    const bool tweak = clickDragTweak;  // as the press left it
    dragKind = kDragNone;
    stopWatchingManipDrag();
    const bool live = manipDragLive;
    manipDragLive = false;
    vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
    hiliteRedraw* hilite = getHiliteRedraw();
    bool clicked = false;
    // The mode's release runs either way: it ends the mode's own drag state.
    const bool changed = manip && manip->doRelease(event) && live;
    zemCtxCmd* cmd = manipContainer ? manipContainer->pendingCommand : nullptr;
    if (manipContainer) manipContainer->pendingCommand = nullptr;
    if (changed) {
        if (cmd) {
            if (snapshot) copySnapshotWithoutHistory(cmd->snapshot, *snapshot);
            cmd->finalize();
        }
        if (clickDragSelected) MGlobal::clearSelectionList();
        if (snapshot) snapshot->clickHistory.clear();
    } else {
        if (cmd) cmd->cancel();
        if (clickSelects && live && tweak) {
            // A click-drag click without a drag selects the component under the cursor.
            rememberHilite(hilite, 0);
            selectPressedHilite(hilite);
            if (manip) manip->selectionChanged();
            clicked = true;
        }
    }
    reloadSelection();
    forceRefreshViews();
    const vlRedrawManager& manager = redrawManager();
    if (manip) manip->hover(manager.cursorX, manager.cursorY, false);
    return clicked;
}

void zemManipContext::endManipDragForEdit() {
    if (dragKind != kDragManip) return;
    MEvent event = releaseAtCursor();
    endManipDrag(event, false);
}

void zemManipContext::endDragForModeChange() {
    mouseOwner = nullptr;
    endManipDragForEdit();
    // The rest of a marquee or stroke would pick by the new mode's rules (a stroke of faces would go on
    // with the cut mode's vertices and edges): it selects what it covered so far.
    if (dragKind == kDragSelection) {
        MEvent event = releaseAtCursor();
        endSelectionDrag(event);
    }
    // The move mode stood in for the extrude mode during the drag: leaving is leaving the extrude mode.
    if (extrudeAsMove && manipContainer) manipContainer->activeManip = &manipContainer->extrudeManip;
    extrudeAsMove = false;
}

void zemManipContext::watchManipDragForUndo() {
    stopWatchingManipDrag();
    manipDragLive = true;
    for (const char* name : {"Undo", "Redo"}) {
        MStatus status;
        const MCallbackId id = MEventMessage::addEventCallback(name, onUndoDuringManipDrag, this, &status);
        if (status) manipDragUndoWatch.append(id);
    }
}

void zemManipContext::stopWatchingManipDrag() {
    if (manipDragUndoWatch.length() != 0) MMessage::removeCallbacks(manipDragUndoWatch);
    manipDragUndoWatch.clear();
}

void zemManipContext::manipDragEndedByUndo() {
    // The watch stays until the drag's end: callbacks are not removed while Maya calls them.
    if (dragKind != kDragManip || !manipDragLive) return;
    manipDragLive = false;
    // A weld pair pressed before the undo may name what the undo took away: the release welds nothing.
    if (manipContainer && manipContainer->activeManip) manipContainer->activeManip->weldPressed = false;
    if (!snapshot) return;
    // The undo put back what its step held; the points the drag moved and the undo left where the drag
    // put them go back to where the press found them, since the drag makes no step.
    for (const zemMeshRecord& record : snapshot->records) {
        if (record.recordKind != 1) continue;
        MStatus status;
        MFnMesh mesh(record.path, &status);
        if (!status) continue;
        MPointArray now;
        mesh.getPoints(now, MSpace::kWorld);
        if (now.length() != record.points.length() || now.length() != record.startPoints.length()) continue;
        for (unsigned int i = 0; i < now.length(); ++i)
            if (!samePoint(record.points[i], record.startPoints[i]) && samePoint(now[i], record.points[i]))
                mesh.setPoint(static_cast<int>(i), record.startPoints[i], MSpace::kWorld);
    }
    forceRefreshViews();
}
