// The end of a press's gesture: at its release, and earlier when something else takes over in the
// middle of it. An undo or redo ends it with nothing recorded; anything else (a zemCtx edit, an option
// change, a mode change, leaving the tool, a MEL edit of the meshes) ends it as its release would, so
// that what it did so far is its own undo step and is not applied again.
#include <maya/MCommandMessage.h>
#include <maya/MDGModifier.h>
#include <maya/MEventMessage.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPointArray.h>

#include <cctype>
#include <cmath>
#include <string>

#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/selectRedraw.h"
#include "overlay/viewServices.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

void onUndoDuringDrag(void* clientData) {
    static_cast<zemManipContext*>(clientData)->dragEndedByUndo();
}

// The command's first word: letters, digits and underscores.
std::string commandName(const std::string& text) {
    size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    return text.substr(0, end);
}

// Maya's commands that change meshes or where their points lie: the poly commands but those that only
// answer or constrain the selection, the split command of the cut, deletion, the transform commands,
// setAttr and parenting. Their query forms change nothing.
bool commandEditsMeshes(const MString& command) {
    const std::string text = command.asChar();
    const std::string name = commandName(text);
    const size_t end = name.size();
    for (const char* answers : {"polyEvaluate", "polyInfo", "polyListComponentConversion", "polySelectConstraint",
                                "polyOptions", "polyCompare", "polyQueryBlindData"})
        if (name == answers) return false;
    bool edits = name.rfind("poly", 0) == 0 && name.size() > 4;
    for (const char* edit : {"vlPolySplit", "delete", "doDelete", "move", "rotate", "scale", "xform", "setAttr",
                             "makeIdentity", "parent"})
        edits = edits || name == edit;
    if (!edits) return false;
    // A query form: "-q" or "-query" as a word of its own.
    for (const char* flag : {" -q", " -query"}) {
        const size_t at = text.find(flag, end);
        if (at == std::string::npos) continue;
        const size_t after = at + std::string(flag).size();
        if (after == text.size() || std::isspace(static_cast<unsigned char>(text[after])) || text[after] == ';')
            return false;
    }
    return true;
}

// "undo" or "redo" as the command's first word.
bool commandUndoesOrRedoes(const MString& command) {
    const std::string name = commandName(command.asChar());
    return name == "undo" || name == "redo";
}

bool commandRedoes(const MString& command) {
    return commandName(command.asChar()) == "redo";
}

void onCommandAboutToRun(const MString& command, void* clientData) {
    auto* context = static_cast<zemManipContext*>(clientData);
    if (context == currentManipContext && context->dragRunning() && commandUndoesOrRedoes(command)) {
        context->dragAboutToBeUndone(commandRedoes(command));
        return;
    }
    if (context == currentManipContext && context->dragRunning() && commandEditsMeshes(command))
        context->endDragForOutsideChange();
}

// The same point, read back through the mesh's object space.
bool samePoint(const MPoint& a, const MPoint& b) {
    const double scale = 1.0 + std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.z);
    return (a - b).length() <= 1e-9 * scale;
}

// Each point a drag moved and that is still where the drag put it goes back to where the press found
// it, in object space where the record keeps it there (the way back from world space is not exact).
// Moved means moved at all: a turn or a weighted move can shift a point by a rounding, and the undo
// that follows would keep that for the step it takes back. The points put back, each with the place
// the drag gave it.
std::vector<zemPointPutBack> putDraggedPointsBack(const zemTransformSnapshot& snapshot) {
    std::vector<zemPointPutBack> putBack;
    for (const zemMeshRecord& record : snapshot.records) {
        if (!record.holdsMesh()) continue;
        MStatus status;
        MFnMesh mesh(record.path, &status);
        if (!status) continue;
        MPointArray now, nowInObject;
        mesh.getPoints(now, MSpace::kWorld);
        mesh.getPoints(nowInObject, MSpace::kObject);
        if (now.length() != record.points.length() || now.length() != record.startPoints.length()) continue;
        const bool objectKept = record.objectStartPoints.length() == now.length();
        for (unsigned int i = 0; i < now.length(); ++i) {
            // A point the drag left in place in world space was still written through the mesh's
            // transform, which can round it in object space.
            const bool unmoved = objectKept ? nowInObject[i] == record.objectStartPoints[i]
                                            : record.points[i] == record.startPoints[i];
            if (unmoved || !samePoint(now[i], record.points[i])) continue;
            putBack.push_back({record.path, static_cast<int>(i), record.startPoints[i], nowInObject[i]});
            if (objectKept)
                mesh.setPoint(static_cast<int>(i), record.objectStartPoints[i], MSpace::kObject);
            else
                mesh.setPoint(static_cast<int>(i), record.startPoints[i], MSpace::kWorld);
        }
    }
    return putBack;
}

// The points put back go where the drag had them, those still at the press's place.
void putDraggedPointsForward(const std::vector<zemPointPutBack>& points) {
    for (const zemPointPutBack& p : points) {
        MStatus status;
        MFnMesh mesh(p.mesh, &status);
        MPoint now;
        if (!status || p.vertex >= mesh.numVertices() || !mesh.getPoint(p.vertex, now, MSpace::kWorld) ||
            !samePoint(now, p.atPress))
            continue;
        mesh.setPoint(p.vertex, p.dragged, MSpace::kObject);
    }
}

// The press's event moved to the cursor: the release that no mouse brings.
MEvent releaseAtCursor(const MEvent& press) {
    const vlRedrawManager& manager = redrawManager();
    MEvent event = press;
    event.setPosition(manager.cursorX, manager.cursorY);
    return event;
}

void hoverAtCursor(vLManipulator* manip) {
    const vlRedrawManager& manager = redrawManager();
    if (manip) manip->hover(manager.cursorX, manager.cursorY, false);
}

}  // namespace

void zemManipContext::beginGesture(int kind, const MEvent& press, vLManipulator* owner) {
    gesture.kind = kind;
    gesture.owner = kind == kDragOwned ? owner : nullptr;
    gesture.endedByUndo = false;
    gesture.press = press;
    gesture.reloadAtEnd = false;
    gesture.paramDragActive = false;
    gesture.opValuesPutBack = false;
    watchDragForUndo();
}

void zemManipContext::endDragForOutsideChange() {
    // The gesture's own handlers change options, the selection and the mode as part of the gesture.
    if (busy || !dragRunning()) return;
    endDrag();
}

void zemManipContext::endDrag() {
    MEvent release = releaseAtCursor(gesture.press);
    finishGesture(release, false);
}

bool zemManipContext::finishGesture(MEvent& release, bool fromRelease) {
    stopWatchingDragForUndo();
    // Ended before its kind's end runs: the loads and selections that end makes are the end's own,
    // not a running gesture's, and a second end finds nothing.
    const int kind = gesture.kind;
    const bool live = !gesture.endedByUndo;
    vLManipulator* owner = gesture.owner;
    gesture.kind = kDragNone;
    gesture.owner = nullptr;
    gesture.endedByUndo = false;
    vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
    bool result = false;
    switch (kind) {
        case kDragOwned:
            // Its release goes to the mode while it is still the active one; an end that no release
            // brings is the mode's finishPress, and the release, when it comes, goes nowhere.
            if (!fromRelease)
                owner->finishPress(release);
            else if (manip == owner)
                owner->doRelease(release);
            break;
        case kDragSoftRadius:
            if (live) endRadiusDrag();
            break;
        case kDragSelection:
            if (live) result = endSelectionDrag(release);
            break;
        case kDragManip:
            result = endManipDrag(release, fromRelease, live);
            break;
        case kDragOpParam:
            endOpParamDrag(live);
            break;
        default:
            break;
    }
    if (gesture.reloadAtEnd) reloadSelection();
    // As at the release: the move mode stood in for the extrude mode during the drag. Whatever the press
    // became (a failed extrude leaves a marquee), the extrude mode comes back.
    if (gesture.extrudeAsMove && manipContainer) {
        gOptionTable[zemOptionSlot::manipType].stringValue = "extrude";
        manipContainer->activeManip = &manipContainer->extrudeManip;
    }
    gesture.extrudeAsMove = false;
    gesture.clickDragTweak = false;
    gesture.pressOperation.reset();
    gesture.pressOperationTakenBack = false;
    return result;
}

bool zemManipContext::endManipDrag(MEvent& event, bool clickSelects, bool live) {
    const bool tweak = gesture.clickDragTweak;  // as the press left it
    // An undo or redo that had nothing to do: what the drag made and moved is its step as ever.
    if (live) putDraggedPointsForward(gesture.pointsPutBack);
    gesture.pointsPutBack.clear();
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
        if (gesture.clickDragSelected) MGlobal::clearSelectionList();
        if (snapshot) snapshot->clickHistory.clear();
    } else {
        // No move: the points go back exactly as the press found them (a drag that ends where it
        // started, or with no motion the mode takes, still wrote them through the transform). A click
        // that extruded keeps its extrusion, whose step holds no points.
        if (live && dragPlacedPoints()) putDraggedPointsBack(*snapshot);
        if (cmd && live && cmd->commands)
            cmd->finalize();
        else if (cmd)
            cmd->cancel();
        if (clickSelects && live && tweak) {
            // A click-drag click without a drag selects the component under the cursor. The press's
            // own pick of it was only for a drag: the click's step starts from the selection the press
            // found, or its undo would leave the component selected.
            if (gesture.clickDragSelected) {
                busy = true;
                MGlobal::setActiveSelectionList(gesture.selectionBeforeClickDrag, MGlobal::kReplaceList);
                busy = false;
            }
            rememberHilite(hilite, 0);
            selectPressedHilite(hilite);
            if (manip) manip->selectionChanged();
            clicked = true;
        }
    }
    reloadSelection();
    // The orientation that absolute angles refer to follows what the drag did to the selection.
    if (changed && manip && snapshot)
        keepOrientationThroughEdit(gesture.orientationAtPress, manip->dragWorldTurn(), *snapshot);
    forceRefreshViews();
    hoverAtCursor(manip);
    return clicked;
}

void zemManipContext::takePressOperationBack() {
    if (!gesture.pressOperation || gesture.pressOperationTakenBack) return;
    gesture.pressOperation->undoIt();
    gesture.pressOperationTakenBack = true;
}

void zemManipContext::recordPressOperation() {
    if (!gesture.pressOperation || gesture.pressOperationTakenBack) return;
    if (gesture.kind == kDragOpParam) {
        // The values go back to the press's before this (the undo would keep the dragged ones).
        zemCtxCmd* cmd = newStepOfPressOperation(kEditPolyOp);
        if (!cmd) return;
        cmd->finalize();
        gesture.pressOperation.reset();
        return;
    }
    if (!manipContainer) return;
    zemCtxCmd* cmd = manipContainer->pendingCommand;
    if (!cmd) return;
    cmd->finalize();
    gesture.pressOperation.reset();
    // What the drag moves from now on is a step of its own, should it go on.
    manipContainer->pendingCommand = newToolCommandOfKind(kEditManipDrag);
}

zemCtxCmd* zemManipContext::newStepOfPressOperation(int editKind) {
    zemCtxCmd* cmd = newToolCommandOfKind(editKind);
    if (!cmd) return nullptr;
    cmd->polyOpParams = polyOpParams;
    if (gesture.pressOperation && !gesture.pressOperationTakenBack) {
        cmd->commands = gesture.pressOperation;
        cmd->selectionBeforePressOperation = gesture.selectionBeforePressOperation;
    }
    return cmd;
}

void zemManipContext::endRadiusDrag() {
    saveOption(gOptionTable[zemOptionSlot::softSelFalloff]);
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    forceRefreshViews();
    MGlobal::executeCommand("vL_updateHUD", false, false);
}

void zemManipContext::endOpParamDrag(bool live) {
    if (!live) {
        // An undo ended the drag: what it took back stays taken back.
    } else if (editParamsRequested && !promptPolyOpOptions(polyOpParams)) {
        // An empty prompt takes the operation back, and the selection the press found comes back.
        if (gesture.pressOperation && !gesture.pressOperationTakenBack) {
            takePressOperationBack();
            MGlobal::setActiveSelectionList(gesture.selectionBeforePressOperation, MGlobal::kReplaceList);
        } else if (!gesture.pressOperation) {
            undoPolyOpOnIdle(polyOpParams);
        }
    } else {
        zemCtxCmd* cmd = newStepOfPressOperation(kEditPolyOp);
        if (cmd) cmd->finalize();
        if (!polyOpParams.hadSelection || polyOpParams.kind == kPolyOpBevel) MGlobal::clearSelectionList();
    }
    polyOpParams.nodeNames.clear();
    polyOpParams.kind = kPolyOpNone;
    reloadSelection();
    forceRefreshViews();
    hoverAtCursor(manipContainer ? manipContainer->activeManip : nullptr);
}

void zemManipContext::endDragForModeChange() {
    const MString chosen = getOptionString(zemOptionSlot::manipType);
    // The rest of a marquee or stroke would pick by the new mode's rules (a stroke of faces would go on
    // with the cut mode's vertices and edges): it selects what it covered so far, as every gesture
    // ends.
    endDrag();
    // The extrude mode came back as the mode being left; the mode chosen stays chosen.
    gOptionTable[zemOptionSlot::manipType].stringValue = chosen;
}

void zemManipContext::watchCommandsForMeshEdits() {
    stopWatchingCommands();
    MStatus status;
    const MCallbackId id = MCommandMessage::addCommandCallback(onCommandAboutToRun, this, &status);
    if (status) commandWatch = id;
}

void zemManipContext::stopWatchingCommands() {
    if (commandWatch != 0) MMessage::removeCallback(commandWatch);
    commandWatch = 0;
}

bool zemManipContext::dragPlacedPoints() const {
    return snapshot && snapshot->placedSteps != gesture.placedStepsAtPress;
}

void zemManipContext::watchDragForUndo() {
    stopWatchingDragForUndo();
    gesture.pointsPutBack.clear();
    gesture.putBackForAnnouncedUndo = false;
    gesture.placedStepsAtPress = snapshot ? snapshot->placedSteps : 0;
    for (const char* name : {"Undo", "Redo"}) {
        MStatus status;
        const MCallbackId id = MEventMessage::addEventCallback(name, onUndoDuringDrag, this, &status);
        if (status) dragUndoWatch.append(id);
    }
}

void zemManipContext::stopWatchingDragForUndo() {
    if (dragUndoWatch.length() != 0) MMessage::removeCallbacks(dragUndoWatch);
    dragUndoWatch.clear();
}

void zemManipContext::dragAboutToBeUndone(bool redo) {
    if (!gesture.running()) return;
    // The press's operation is a new edit, after which there is nothing to redo: a redo ends the drag as
    // its release there would, so that the operation and what the drag did to it stay one step, and
    // then finds nothing.
    if (redo && gesture.pressOperation && !gesture.pressOperationTakenBack) {
        endDrag();
        return;
    }
    switch (gesture.kind) {
        case kDragOwned:
            gesture.owner->pressAboutToBeUndone();
            break;
        case kDragOpParam:
            // Values a drag wrote to an operation's nodes are not in the undo queue, nor are values
            // typed into it before it moved: an undo that takes the nodes away would keep them for its
            // redo. They go back to the press's before the undo runs; the rest of the drag ends when the
            // undo has run.
            revertPolyOpDrag(polyOpParams);
            gesture.paramDragActive = false;
            gesture.opValuesPutBack = true;
            // The press's operation is in no step yet: it becomes one, as the press made it, so that the
            // undo takes it back, and a redo finds nothing to bring back over it.
            recordPressOperation();
            break;
        case kDragManip: {
            // A mode whose drag edits an operation's values without owning the mouse (the bridge's)
            // puts them back as the modes that own it do.
            vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
            if (manip) manip->pressAboutToBeUndone();
            // Nor are the points a manipulator drag moved in the undo queue, and an undo keeps the
            // points it finds for its redo: the redo of an operation the undo takes away would bring the
            // drag's offsets back with it. After an undo that changes the vertices they could not even
            // be found by number. They go back to the press's points first, so that the undo finds the
            // meshes as the last step left them; should no undo follow, the drag's next step moves them
            // again from the press's points.
            if (dragPlacedPoints()) {
                const std::vector<zemPointPutBack> putBack = putDraggedPointsBack(*snapshot);
                gesture.pointsPutBack.insert(gesture.pointsPutBack.end(), putBack.begin(), putBack.end());
                gesture.putBackForAnnouncedUndo = true;
            }
            // The press's extrusion is in no step yet: it becomes one, as the press made it, so that
            // the undo takes it back, and a redo finds nothing to bring back over it (the drag goes on).
            recordPressOperation();
            break;
        }
        default:
            break;
    }
}

void zemManipContext::dragEndedByUndo() {
    // The watch stays until the gesture's end: callbacks are not removed while Maya calls them.
    if (!gesture.running()) return;
    gesture.endedByUndo = true;
    switch (gesture.kind) {
        case kDragOwned:
            // The mode's later steps and its release leave what the undo put back.
            gesture.owner->pressEndedByUndo();
            return;
        case kDragOpParam:
            if (!gesture.opValuesPutBack) revertPolyOpDrag(polyOpParams);
            // An undo unseen before it ran left the press's operation in no step: the drag makes none.
            takePressOperationBack();
            break;
        case kDragSoftRadius:
            // The radius goes back to the press's; the release saves nothing.
            setOptionDouble(zemOptionSlot::softSelFalloff, gesture.radiusBeforePress);
            break;
        case kDragSelection:
            // The stroke or marquee so far named components of the meshes before the undo: it selects
            // nothing.
            getSelectRedraw()->cancelDragSelect();
            break;
        case kDragManip: {
            gesture.pointsPutBack.clear();
            vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
            if (manip) {
                // A weld pair pressed before the undo may name what the undo took away: the release
                // welds nothing.
                manip->weldPressed = false;
                manip->pressEndedByUndo();
            }
            // The undo put back what its step held; points the drag moved that the undo left where the
            // drag put them (an undo that came by no command, unseen before it ran) go back to where
            // the press found them, since the drag makes no step. After an announced undo they went
            // back before it ran, and a second put-back would take for the drag's what the undo itself
            // put near its places.
            if (dragPlacedPoints() && !gesture.putBackForAnnouncedUndo) putDraggedPointsBack(*snapshot);
            gesture.putBackForAnnouncedUndo = false;
            // An undo unseen before it ran left the press's extrusion in no step: the drag makes none,
            // so the extrusion goes too.
            takePressOperationBack();
            break;
        }
        default:
            break;
    }
    forceRefreshViews();
}
