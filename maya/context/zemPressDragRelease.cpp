// The tool's mouse handling: press, drag and release of zemManipContext. The press chooses what the
// drag does and starts its gesture (dragEnd.cpp): the soft-selection radius, a marquee or click
// selection, a manipulator drag or an operation-parameter drag; the release finishes it and makes its
// undo step. Every handler
// answers kFailure but the two releases that answer kSuccess; Maya only carries on with the gesture.
#include <maya/MDGModifier.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>
#include <maya/MSelectionList.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/modeServices.h"
#include "manipulators/zemManip.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/symmetrySelection.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/selectRedraw.h"
#include "overlay/viewServices.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

// `busy` for the handler's whole run, cleared on every way out.
class BusyWhileHandling {
  public:
    explicit BusyWhileHandling(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyWhileHandling() { flag_ = false; }
    BusyWhileHandling(const BusyWhileHandling&) = delete;
    BusyWhileHandling& operator=(const BusyWhileHandling&) = delete;

  private:
    bool& flag_;
};

bool isOneOf(const MString& mode, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (mode == name) return true;
    return false;
}

bool optionOn(int slot) {
    return gOptionTable[slot].intValue != 0;
}

// The merge mode of the event's modifiers: Ctrl+Shift add, Ctrl remove, Shift toggle, none replace.
int mergeModeOfEvent(const MEvent& event) {
    const bool shift = event.isModifierShift(), ctrl = event.isModifierControl();
    if (shift && ctrl) return 2;
    if (ctrl) return 3;
    return shift ? 1 : 0;
}

bool inComponentSelectionMode() {
    return MGlobal::selectionMode() == MGlobal::kSelectComponentMode;
}

// The cursor in the view that the event came from. The mouse hook keeps the redraw manager on the
// view under the cursor before Maya calls the tool; where it has not (the event came first), the
// handlers take the event's view and position, which are the same.
void followEventInView(const MEvent& event) {
    vlRedrawManager& manager = redrawManager();
    short x = 0, y = 0;
    event.getPosition(x, y);
    if (!manager.viewTracked) {
        manager.trackedView = M3dView::active3dView();
        manager.viewTracked = 1;
    }
    manager.cursorX = x;
    manager.cursorY = y;
}

// The left press was a double click's, which selects at its release through the mouse hook.
bool doubleClickPress = false;

}  // namespace

MStatus zemManipContext::doPress(MEvent& event) {
    // A drag of an operation whose release never came ends as its release would: the operation is in no
    // undo step until the drag's end makes it one.
    if (gesture.pressOperation && gesture.running()) endDrag();
    const MString mode = getOptionString(zemOptionSlot::manipType);
    pressedDuringHotkey = true;
    doubleClickPress = false;
    BusyWhileHandling handling(busy);
    gesture.startPress();
    // The press pairs what it picks with its mirror: an edit since the last quiet moment may have
    // left the map naming the mesh before it.
    settleSymmetryMap();
    followEventInView(event);
    short x = 0, y = 0;
    event.getPosition(x, y);
    const MEvent::MouseButtonType button = event.mouseButton();
    const bool left = button == MEvent::kLeftMouse, middle = button == MEvent::kMiddleMouse;
    const bool shift = event.isModifierShift(), ctrl = event.isModifierControl();
    hiliteRedraw* hilite = getHiliteRedraw();
    vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
    // A gesture whose release never came is over: this press starts the next.
    stopWatchingDragForUndo();
    gesture.kind = kDragNone;
    gesture.owner = nullptr;

    // A mode that owns the mouse takes the press, unless it is an edge extrude that the move
    // manipulator drags.
    if (manip && manip->ownsMouse) {
        if (mode == "extrude") {
            const int requested = extrudeRequestedKind == kPolyOpAuto ? kPolyOpAuto : kPolyOpExtrudeEdge;
            MSelectionList list;
            MGlobal::getActiveSelectionList(list);
            int componentType = 0;
            gesture.extrudeAsMove =
                polyOpKindForSelection(list, requested, componentType) == kPolyOpExtrudeEdge &&
                componentType == kZemEdge;
            if (!gesture.extrudeAsMove && pickHiliteComponent(hilite, x, y)) {
                addHiliteToSelection(hilite, list);
                gesture.extrudeAsMove =
                    polyOpKindForSelection(list, requested, componentType) == kPolyOpExtrudeEdge;
            }
        }
        if (!gesture.extrudeAsMove) {
            beginGesture(kDragOwned, event, manip);
            manip->doPress(event);
            return MS::kFailure;
        }
        gOptionTable[zemOptionSlot::manipType].stringValue = "move";
        manipContainer->activeManip = manip = &manipContainer->moveManip;
        setCursorId(187);
    }

    // Only a press that may grab a handle: the modes that own the mouse draw no manipulator, and their
    // work in progress (a cut being drawn) is not to be loaded again under them.
    runOwedManipUpdate();
    tweakingHilite = false;
    polyOpParams.nodeNames.clear();
    polyOpParams.kind = kPolyOpNone;
    polyOpParams.hadSelection = hasSelection;
    bool pressConsumed = false;
    bool pickedOperationRefused = false;  // the operation on the component under the press
    bool moveExtrusion = false;           // the press's edge extrusion is moved with the manipulator
    const bool sculpt = optionOn(zemOptionSlot::doSculpt);

    // The points may have changed since the load (an undo, say), or the selection (MEL that ran
    // before the idle update): every branch below reads the load, so it is made again first, also with
    // the soft-selection key held, whose press drags the manipulator when soft selection is off.
    if (!sculpt && manipContainer && (middle || left) && hasSelection && snapshot) {
        MSelectionList active;
        MGlobal::getActiveSelectionList(active);
        if (snapshot->selectionChangedSinceSnapshot(active))
            hasSelection = snapshot->loadSnapshotFromSelection(active, true, false);
    }
    if (!gPluginGlobals.radiusDragKeyHeld) {
        vlRedrawManager& manager = redrawManager();
        const bool onHandle = manip && manip->pickHandle(manager.trackedView) != 0;
        pickHiliteComponent(hilite, x, y);
        const bool ctrlShiftGesture = gOptionTable[zemOptionSlot::shiftCtrlExtrude].intValue == 1 && ctrl &&
                                      shift && isOneOf(mode, {"select", "paint", "move", "rotate", "scale"});

        // Click-drag tweak: a press on an unselected component selects it, so that the drag moves it.
        if (optionOn(zemOptionSlot::useClickDrag) && getOptionString(zemOptionSlot::selectOption) == "" &&
            !gesture.extrudeAsMove && isOneOf(mode, {"move", "rotate", "scale"}) && left && !ctrl && !shift &&
            !onHandle && hasHilite(hilite)) {
            MSelectionList picked;
            addHiliteToSelection(hilite, picked);
            const int sideBefore = topoSymmetry.activeSide;
            addMirroredComponents(picked);
            gesture.clickDragTweak = true;
            MDagPath path;
            MObject component;
            picked.getDagPath(0, path, component);
            MSelectionList active;
            MGlobal::getActiveSelectionList(active);
            if (!active.hasItem(path, component)) {
                gesture.selectionBeforeClickDrag = active;
                MGlobal::setActiveSelectionList(picked, MGlobal::kReplaceList);
                reloadSelection();
                forceRefreshViews();
                gesture.clickDragSelected = true;
            } else if (topoSymmetry.activeSide != sideBefore) {
                // The grabbed component is already selected, on the other half: the drag works from
                // its side, so that it follows the cursor.
                reloadSelection();
            }
        }

        MSelectionList pressList;
        addHiliteToSelection(hilite, pressList);
        gesture.pressOnHandleExtrude = onHandle && isShiftExtrudeGesture(event);

        if (manipContainer &&
            (buttonDrivesManip(event) || gesture.pressOnHandleExtrude || gesture.extrudeAsMove) &&
            (gesture.extrudeAsMove || ctrlShiftGesture || ctrl || (manip && manip->dragsFromAnywhere()))) {
            const int sideBefore = topoSymmetry.activeSide;
            addMirroredComponents(pressList);
            // A press that drags the selection works from the selection's side, wherever it lands;
            // only a press whose component becomes what is dragged takes that component's side.
            if (hasSelection && !sculpt && !gesture.extrudeAsMove) topoSymmetry.activeSide = sideBefore;
            if ((!sculpt && hasSelection) || pressList.length() != 0) {
                pressConsumed = true;
                if (ctrlShiftGesture || gesture.pressOnHandleExtrude || gesture.extrudeAsMove) {
                    if (optionOn(zemOptionSlot::useSoftSel)) setOptionInt(zemOptionSlot::useSoftSel, 0);
                    if (gesture.extrudeAsMove && extrudeActive == 1 && !shift) {
                        reloadSelection();  // the live extrusion is moved, no new one is made
                    } else {
                        MSelectionList list, userSelection;
                        MGlobal::getActiveSelectionList(gesture.selectionBeforePressOperation);
                        const bool pressPicks = (!hasSelection || sculpt || gesture.extrudeAsMove) &&
                                                (!shift || ctrlShiftGesture);
                        if (pressPicks) {
                            MGlobal::getActiveSelectionList(userSelection);
                            MGlobal::setActiveSelectionList(pressList, MGlobal::kReplaceList);
                            list = pressList;
                            if (gesture.extrudeAsMove) gesture.clickDragSelected = true;
                        } else {
                            MGlobal::getActiveSelectionList(list);
                        }
                        const int kind = gesture.pressOnHandleExtrude || gesture.extrudeAsMove
                                             ? kPolyOpExtrudeEdge
                                             : kPolyOpAuto;
                        // The operation is part of the drag's step, whether the manipulator moves
                        // it or its value is dragged: it runs in a modifier the step keeps, and
                        // enters the undo queue with what the drag does.
                        int componentType = 0;
                        moveExtrusion = gesture.extrudeAsMove ||
                                        (!optionOn(zemOptionSlot::alwaysExtrudeMove) &&
                                         isOneOf(mode, {"move", "rotate", "scale"}) &&
                                         polyOpKindForSelection(list, kind, componentType) == kPolyOpExtrudeEdge);
                        auto extrusion = std::make_shared<MDGModifier>();
                        if (performPolyOp(polyOpParams, list, kind, nullptr, extrusion.get())) {
                            gesture.pressOperation = extrusion;
                            gesture.pressOperationTakenBack = false;
                            if (snapshot) {
                                hasSelection = snapshot->loadSnapshotFromSelection(list, false, false);
                                snapshot->clickHistory.clear();
                            }
                            if (polyOpParams.hadSelection) {
                                const int made = polyOpParams.kind;
                                setSelectionMode(made == kPolyOpExtrudeEdge || made == kPolyOpBevel ? "edge"
                                                 : made == kPolyOpExtrudeVertex                    ? "vertex"
                                                                                                   : "face");
                            }
                            if (gesture.extrudeAsMove) reloadSelection();
                        } else {
                            // Whatever a failing run of the kept operation made goes with it.
                            extrusion->undoIt();
                            // Refused: what the press picked was only to be extruded. The user's
                            // selection comes back, and the press drags nothing.
                            if (pressPicks) {
                                MGlobal::setActiveSelectionList(userSelection, MGlobal::kReplaceList);
                                gesture.clickDragSelected = false;
                                pickedOperationRefused = true;
                            }
                            reloadSelection();
                        }
                    }
                } else if ((!hasSelection || sculpt) && pressList.length() != 0 && snapshot) {
                    // Nothing selected: the pre-selected component is what the drag moves.
                    hasSelection = snapshot->loadSnapshotFromSelection(pressList, true, false);
                    if (manip) snapshot->computeManipFrame(manip);
                    tweakingHilite = true;
                }
            }
        }
    }

    // An operation started by this press: its parameters are dragged, or with an edge extrude in a
    // transform mode, its new edges are moved.
    MObjectArray created;
    if (namesToObjects(polyOpParams, created)) {
        editParamsRequested = false;
        const MPoint centre = snapshot ? snapshot->manipCenter : MPoint();
        dragPolyOpParam(polyOpParams, x, y, x, y, centre, true, false);
        vlRedrawManager& manager = redrawManager();
        if (manager.viewTracked) manager.trackedView.refresh(true, false);
        if (!moveExtrusion) {
            // An undo while the button is down takes the operation back: later steps and the release
            // must not write into its node.
            beginGesture(kDragOpParam, event);
        } else {
            if (manip) manip->doPress(event);
            if (snapshot) {
                MSelectionList active;
                MGlobal::getActiveSelectionList(active);
                hasSelection = snapshot->loadSnapshotFromSelection(active, false, false);
            }
            beginGesture(kDragManip, event);
            if (snapshot && manip) gesture.orientationAtPress = orientationBeforeEdit(*manip, *snapshot);
            zemCtxCmd* cmd = newStepOfPressOperation(kEditManipDrag);
            if (manipContainer) manipContainer->pendingCommand = cmd;
        }
        return MS::kFailure;
    }

    if (gPluginGlobals.radiusDragKeyHeld && manipContainer && optionOn(zemOptionSlot::useSoftSel)) {
        if (left || middle) {
            const double before = gOptionTable[zemOptionSlot::softSelFalloff].doubleValue;
            if (middle) setOptionDouble(zemOptionSlot::softSelFalloff, 0.01);
            keepSoftSelection = true;
            beginGesture(kDragSoftRadius, event);
            gesture.radiusBeforePress = before;
            gesture.radiusAtStart = gOptionTable[zemOptionSlot::softSelFalloff].doubleValue;
            gesture.radiusStartX = x;
            if (hasSelection) clearHiliteAndRedraw(hilite);
        }
        return MS::kFailure;
    }

    bool manipDrag = false;
    if (manip) {
        // A middle press off the handles of a transform mode drives nothing without a consumed press.
        // An extrude-as-move whose extrusion failed with nothing selected (a press away from every
        // edge) has only the records of an older load, which are no longer selected: it drags nothing.
        const bool skip = (middle && manip->hasManipFrame && !pressConsumed && mode != "pivot") ||
                          (gesture.extrudeAsMove && !hasSelection) || pickedOperationRefused;
        const zemOrientationBefore orientation =
            skip || !snapshot ? zemOrientationBefore() : orientationBeforeEdit(*manip, *snapshot);
        if (!skip && manip->doPress(event)) {
            manipDrag = true;
            beginGesture(kDragManip, event);
            gesture.orientationAtPress = orientation;
            manipContainer->pendingCommand = newToolCommandOfKind(kEditManipDrag);
        }
    }

    // The mouse hook armed a double-click selection for this press (before Maya's press): it selects
    // at the release. A click of the press's own would be one more click on the same component.
    if (!manipDrag && left && doubleClickPending) {
        doubleClickPress = true;
        return MS::kFailure;
    }
    if (!manipDrag && left) {
        beginGesture(kDragSelection, event);
        if (inComponentSelectionMode()) {
            // Maya's own press must not change the selection yet.
            MSelectionList kept;
            MGlobal::getActiveSelectionList(kept);
            MPxSelectionContext::doPress(event);
            MGlobal::setActiveSelectionList(kept, MGlobal::kReplaceList);
        }
        getSelectRedraw()->beginDragSelect(x, y, mergeModeOfEvent(event));
    }
    return MS::kFailure;
}

MStatus zemManipContext::doDrag(MEvent& event) {
    BusyWhileHandling handling(busy);
    followEventInView(event);
    vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
    // The mode that took the press has the gesture, while it is still the active one.
    if (gesture.kind == kDragOwned) {
        if (manip == gesture.owner) manip->doDrag(event, nullptr);
        return MS::kFailure;
    }
    short x = 0, y = 0;
    event.getPosition(x, y);
    vlRedrawManager& manager = redrawManager();
    const MPoint centre = snapshot ? snapshot->manipCenter : MPoint();
    // A gesture that an undo ended leaves what the undo put back.
    switch (gesture.running() ? gesture.kind : kDragNone) {
        case kDragSoftRadius: {
            // Only the horizontal motion counts.
            double radius = (x - gesture.radiusStartX) * worldSizeOfPixel(manager.trackedView, centre) +
                            gesture.radiusAtStart;
            if (radius < 0.01) radius = 0.01;
            setOptionDouble(zemOptionSlot::softSelFalloff, radius);
            updateHoverHilite(getHiliteRedraw(), x, y);
            break;
        }
        case kDragSelection:
            // The tool draws and applies the marquee itself; Maya's own context, which had the press,
            // gets only a release that was a click (a rubber band of its own would cancel the tool's XOR).
            getSelectRedraw()->dragSelect(x, y);
            break;
        case kDragManip: {
            // A step that moves the points again from the press's places leaves nothing put back by an
            // undo that had nothing to do: its places are stale, and the release must keep where this
            // step puts the points. A step the mode dropped moved nothing: the release still puts the
            // points forward.
            const unsigned placedBefore = snapshot ? snapshot->placedSteps : 0;
            if (manip && manip->doDrag(event, snapshot)) {
                if (snapshot && snapshot->placedSteps != placedBefore) {
                    gesture.pointsPutBack.clear();
                    gesture.putBackForAnnouncedUndo = false;
                }
                refreshViews(false, false);
            }
            break;
        }
        case kDragOpParam: {
            if (editParamsRequested) break;
            short pressX = 0, pressY = 0;
            gesture.press.getPosition(pressX, pressY);
            if (std::abs(x - pressX) > 3 || std::abs(y - pressY) > 3) gesture.paramDragActive = true;
            setPolyOpCursor(polyOpParams);
            if (gesture.paramDragActive) dragPolyOpParam(polyOpParams, pressX, pressY, x, y, centre, false, false);
            refreshViews(false, false);
            break;
        }
        default:
            break;
    }
    return MS::kFailure;
}

bool zemManipContext::endSelectionDrag(MEvent& event) {
    const vlRedrawManager& manager = redrawManager();
    vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
    if (getSelectRedraw()->endDragSelect()) {
        if (manip) manip->hover(manager.cursorX, manager.cursorY, false);
        if (manip) manip->selectionChanged();
        return false;
    }
    // A click or marquee that the tool left to Maya.
    MPxSelectionContext::doRelease(event);
    reloadSelection();
    if (snapshot) snapshot->clickHistory.clear();
    if (manip) manip->selectionChanged();
    return true;
}

MStatus zemManipContext::doRelease(MEvent& event) {
    gesture.pressOnHandleExtrude = false;
    BusyWhileHandling handling(busy);
    followEventInView(event);
    vLManipulator* manip = manipContainer ? manipContainer->activeManip : nullptr;
    const vlRedrawManager& manager = redrawManager();
    // After a double click's selection the highlight follows the cursor again, as after a click.
    if (gesture.kind == kDragNone && doubleClickPress && manip)
        manip->hover(manager.cursorX, manager.cursorY, false);
    doubleClickPress = false;
    return finishGesture(event, true) ? MS::kSuccess : MS::kFailure;
}
