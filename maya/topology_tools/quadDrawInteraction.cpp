// Quad Draw's press, drag, release and hover: the press chooses one action from the button and the
// modifiers, the drag steps and the release run it, and hover shows what a press would do.
#include "vLQuaDrawManipulator.h"

#include <windows.h>

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/selectionHelpers.h"
#include "mesh/symmetryQueries.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewServices.h"
#include "split/edgeRing.h"
#include "topology_tools/quadDrawPreview.h"
#include "topology_tools/quadDrawStrip.h"
#include "topology_tools/weldPairs.h"

namespace {

void showCursor(int id) {
    // Without a current context the request is dropped, so press, drag and hover can ask for a
    // cursor without checking first.
    if (currentManipContext) currentManipContext->setCursorId(remapCursorId(id));
}

bool keyDown(int key) {
    // The high bit tells whether the key is down at this moment; the low bit, set by an earlier
    // press, is masked off.
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

bool mmbWeld() {
    return gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue != 0;
}

// The build mesh shows no smooth preview while polygons are added to it; the values come back after.
struct smoothPreviewPause {
    // -1 means "not read": when there is no build mesh at construction both stay -1, and the
    // destructor then leaves a mesh created in the meantime alone.
    int display = -1, selection = -1;
    smoothPreviewPause() {
        const MDagPath build = quadDrawBuildMeshPath();
        if (!build.isValid()) return;
        getSmoothPreview(build, display);
        MFnDagNode(build).findPlug("ssm").getValue(selection);
        setSmoothPreview(build, 0, 0);
    }
    ~smoothPreviewPause() {
        // The path is looked up again, since the mesh may have been created or replaced while the
        // pause was in force.
        const MDagPath build = quadDrawBuildMeshPath();
        if ((display != -1 || selection != -1) && build.isValid())
            setSmoothPreview(build, selection, display);
    }
};

// Quads, strips, deletions and edge loops change the build mesh on one half only: on the symmetry mesh
// with symmetry on they would leave it unmirrored, so they are refused there and the mesh stays as it is.
bool refusedOnSymmetryMesh() {
    const MDagPath build = quadDrawBuildMeshPath();
    if (!build.isValid() || !symmetryActive() || !isSymmetryObject(build)) return false;
    MGlobal::displayWarning("ZEM: Quad Draw cannot change the symmetry mesh while symmetry is on.");
    return true;
}

}  // namespace

// Tests the modifiers from the most specific pair down to none and stores one action number, which
// dragQuadDrawAction and doRelease switch on: 1 dots, 2 quads, 3 delete, 4 strip, 5 strip size, 6
// move points, 8 weld, 9 edge loop. A new action needs a case in both.
bool vLQuaDrawManipulator::doPress(MEvent& event) {
    dragActive = false;
    // Action 0 makes drag and release fall to their default cases, so a branch that picks nothing
    // changes no mesh.
    setQuadDrawAction(0);
    short x = 0, y = 0;
    event.getPosition(x, y);
    pressPoint[0] = x;
    pressPoint[1] = y;
    draggedDot = -1;
    const bool ctrl = event.isModifierControl(), shift = event.isModifierShift();
    const bool middle = event.mouseButton() == MEvent::kMiddleMouse;
    const bool left = event.mouseButton() == MEvent::kLeftMouse;
    hiliteRedraw* hilite = getHiliteRedraw();

    if (ctrl && shift) {
        dragActive = true;
        if (middle) {
            setQuadDrawAction(5);
            stripSizeLastPoint() = MPoint(x, y, 0);
        } else {
            setQuadDrawAction(4);
            beginStrip(*this);
        }
        return true;
    }
    if (ctrl && (left || middle)) {
        unsigned dot = 0;
        // A dot near the cursor comes before a weld, so Ctrl can delete it. The middle button
        // welds whatever the option says; the left one only while mmbWeld() is false. With the
        // option at 1, a left press skips both picks and goes on to delete.
        if ((middle || !mmbWeld()) && !nearestQuadDrawDot(x, y, dot) && pickWeldTarget(x, y)) {
            setQuadDrawAction(8);
            dragActive = true;
            rememberHilite(hilite, 2);
            // The button is down: the pick runs as a drag's does.
            updateHoverHilite(hilite, x, y, true, "weldQuadraw");
            showCursor(183);
            return true;
        }
        dragActive = true;
        if (left) {
            setQuadDrawAction(3);
            // Marks left from an earlier stroke would otherwise be deleted with this one. The
            // press point is marked below, so a click without a drag deletes too.
            pendingDeletes.clear();
            forceRefreshViews();
            markDeleteUnderCursor(x, y);
            showCursor(243);
        } else {
            // Ctrl and middle button with nothing to weld: the action stays 0, so the drag only
            // sets the cursor.
            forceRefreshViews();
            showCursor(239);
        }
        return true;
    }
    if (shift && !ctrl) {
        dragActive = true;
        MDagPath build = quadDrawBuildMeshPath();
        // An edge ring under the cursor wins over a new quad; hover tries the two in the same
        // order.
        if (build.isValid() && drawEdgeRingUnderCursor(build, x, y, middle)) {
            setQuadDrawAction(9);
            return true;
        }
        setQuadDrawAction(2);
        // Both lists are emptied together because queuePreviewQuad appends four entries to each,
        // and entry i of one belongs to entry i of the other.
        pendingQuads.clear();
        pendingQuadDots.clear();
        queuePreviewQuad(*this, x, y);
        showCursor(245);
        return true;
    }
    if (middle) {
        setQuadDrawAction(6);
        if (grabPointsUnderCursor()) showCursor(241);
        dragActive = true;
        return true;
    }
    setQuadDrawAction(1);
    // The record opens before the first dot and is closed by the release, so it spans every dot of
    // the stroke.
    openQuadDrawRecord(kEditQuadDrawDots);
    addQuadDrawDotAtCursor(x, y);
    return true;
}

bool vLQuaDrawManipulator::doDrag(MEvent& event, zemTransformSnapshot*) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    dragQuadDrawAction(x, y);
    return true;
}

// Runs one step of the action the press stored. The modifiers are not read again, so letting go of
// Ctrl or Shift in mid-stroke does not switch actions. The result is always false and doDrag
// ignores it.
bool vLQuaDrawManipulator::dragQuadDrawAction(short x, short y) {
    switch (quadDrawAction()) {
        case 1:
            addQuadDrawDotAtCursor(x, y);
            refreshViews(true, false);
            break;
        case 2:
            // A position that gives no quad, or one that overlaps, adds nothing and the stroke
            // goes on.
            queuePreviewQuad(*this, x, y);
            break;
        case 3:
            markDeleteUnderCursor(x, y);
            break;
        case 4:
            extendStrip(*this, x, y);
            break;
        case 5:
            dragStripSize(*this, x, y, false);
            break;
        case 6:
            // Points move only once the build mesh is free of history; if it cannot be removed,
            // this step is skipped.
            if (deleteBuildHistory()) dragGrabbedPoints(x, y);
            break;
        case 8:
            updateHoverHilite(getHiliteRedraw(), x, y, true, "weldQuadraw");
            showCursor(183);
            break;
        case 9: {
            MDagPath build = quadDrawBuildMeshPath();
            // No event reaches this method, so the middle button is read from the keyboard state.
            if (build.isValid()) drawEdgeRingUnderCursor(build, x, y, keyDown(VK_MBUTTON));
            break;
        }
        default:
            showCursor(239);
            break;
    }
    return false;
}

bool vLQuaDrawManipulator::doRelease(MEvent& event) {
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    int action = quadDrawAction();
    // Four pending corners make one quad, so a stroke that queued none (length 0) gets no symmetry
    // warning. Welds and point moves are not held back here.
    const bool changesMesh =
        ((action == 2 || action == 4) && pendingQuads.length() >= 4) || action == 3 || action == 9;
    // Only the local copy becomes 0: the switch does nothing, yet the views are still refreshed
    // and the manipulator released.
    if (changesMesh && refusedOnSymmetryMesh()) action = 0;
    switch (action) {
        case 1:
            closeQuadDrawRecord(true);
            break;
        case 2:
            if (pendingQuads.length() < 4) {
                MGlobal::displayWarning("ZEM: No quad was built: no four dots or border vertices round the "
                                        "cursor make a quad there that fits the mesh.");
            } else if (deleteBuildHistory()) {
                // The pause lives to the end of this block, so the preview returns right after the
                // build.
                smoothPreviewPause pause;
                createBuildMesh(true, true);
            }
            break;
        case 3:
            if (deleteBuildHistory()) deleteQuadDrawFaces();
            break;
        case 4:
            if (deleteBuildHistory()) {
                smoothPreviewPause pause;
                createBuildMesh(false, false);
            }
            break;
        case 6:
            if (pendingCommand) closeQuadDrawRecord(deleteBuildHistory());
            break;
        case 8:
            if (deleteBuildHistory()) {
                // The selection is taken before the weld and put back after it, whatever the weld
                // selects.
                MSelectionList saved;
                MGlobal::getActiveSelectionList(saved);
                short x = 0, y = 0;
                event.getPosition(x, y);
                weldPendingPairs(false, x, y);
                MGlobal::setActiveSelectionList(saved, MGlobal::kReplaceList);
            }
            break;
        case 9:
            if (deleteBuildHistory()) {
                const vlRedrawManager& manager = redrawManager();
                insertEdgeLoop(manager.cursorX, manager.cursorY, event.mouseButton() == MEvent::kMiddleMouse);
            }
            break;
        default:
            break;
    }
    forceRefreshViews();
    releaseManip(event);
    return false;
}

// Repeats the choices of doPress without acting on them, reading keys directly as it has no event.
// Always returns true.
bool vLQuaDrawManipulator::hover(short x, short y, bool) {
    if (dragActive) return true;
    hiliteRedraw* hilite = getHiliteRedraw();
    clearHilite(hilite);
    // Invalidated first, so the branches that return early or draw a quad or strip leave no old
    // hit behind.
    quadDrawSavedHilite.valid = false;
    const bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL), middle = keyDown(VK_MBUTTON);
    int cursor = 239;
    if (shift && ctrl) {
        if (middle)
            drawStripPreviewAtPress(*this);
        else
            hoverStripPreview(*this, x, y);
    } else if (shift) {
        cursor = 245;
        MDagPath build = quadDrawBuildMeshPath();
        if (!build.isValid() || !drawEdgeRingUnderCursor(build, x, y, false)) hoverPreviewQuad(*this, x, y);
    } else if (!middle) {
        cursor = ctrl ? 243 : 239;
        unsigned dot = 0;
        if (nearestQuadDrawDot(x, y, dot)) {
            highlightQuadDrawDot(dot, false);
            showCursor(cursor);
            return true;
        }
        if (ctrl) {
            hilite->pressed.valid = false;
            if (pickWeldTarget(x, y)) {
                clearHilite(hilite);
                // With the option on, a left press here would delete, so the cursor stays 243
                // although the weld target is highlighted.
                if (!mmbWeld()) cursor = 183;
                updateHoverHilite(hilite, x, y, false, "weldQuadraw");
            } else {
                updateHoverHilite(hilite, x, y, false, "faceOnly");
            }
        } else {
            updateHoverHilite(hilite, x, y, false, nullptr);
        }
        // The hit is stored before the highlight is cleared.
        assignHitRecord(quadDrawSavedHilite, hilite->current);
        clearHilite(hilite);
    }
    showCursor(cursor);
    return true;
}
