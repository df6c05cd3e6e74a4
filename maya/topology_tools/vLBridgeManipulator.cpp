// The bridge mode's entry and exit, its parameter drag with the right-click revert, its values and its
// heads-up line.
#include "topology_tools/vLBridgeManipulator.h"

#include <maya/MAngle.h>
#include <maya/MColor.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <sstream>

#include "commands/tapOrHoldHandlers.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/eventCallbacks.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "topology_tools/zemPolyOpParams.h"

int bridgeActive = 0;
int bridgeDragging = 0;

namespace {

void setContextCursor(int id) {
    if (currentManipContext) currentManipContext->setCursorId(id);
}

short eventX(MEvent& event, short& y) {
    short x = 0;
    event.getPosition(x, y);
    return x;
}

}  // namespace

void vLBridgeManipulator::resetManip() {
    if (bridgeActive == 1) resetPolyOpParams(bridgeOpParams);
    forceRefreshViews();
}

bool vLBridgeManipulator::setManipVal(const MString& name, double value, zemCtxCmd*) {
    zemPolyOpParams& p = bridgeOpParams;
    // Held to the ranges a drag keeps the values in; a value the guard refuses leaves the record as
    // it was.
    bool answer = true;
    if (name == "divisions") {
        const int divisions = polyOpRange::bridgeDivisions.count(value);
        if ((answer = setPolyOpParamInt(p, "dv", divisions))) p.bridgeDivisions = divisions;
    } else if (name == "taper") {
        const double taper = polyOpRange::bridgeTaper.clamp(value);
        if ((answer = setPolyOpParamDouble(p, "tp", taper))) p.bridgeTaper = taper;
    } else if (name == "twist") {
        const double twist = polyOpRange::bridgeTwist.clamp(value);
        if ((answer = setPolyOpParamDouble(p, "twt", MAngle::internalToUI(twist)))) p.bridgeTwist = twist;
    } else if (name == "offset") {
        const int offset = polyOpRange::bridgeOffset.count(value);
        if ((answer = setPolyOpParamInt(p, "bridgeOffset", offset))) p.bridgeOffset = offset;
    } else {
        warnNoManipValue(name);
    }
    refreshViews(true, true);
    return answer;
}

double vLBridgeManipulator::getManipVal(const MString& name) {
    if (name == "divisions") return bridgeOpParams.bridgeDivisions;
    if (name == "taper") return bridgeOpParams.bridgeTaper;
    if (name == "twist") return bridgeOpParams.bridgeTwist;
    if (name == "offset") return bridgeOpParams.bridgeOffset;
    return 0.0;
}

void vLBridgeManipulator::completeAction() {
    // The setter runs the option's callback, which leaves the mode; a second run would take the
    // mode it went back to as chosen again and leave that too.
    chooseModeAgainFromEnter("bridge");
}

bool vLBridgeManipulator::handleRightClick() {
    if (bridgeDragging != 1) return false;
    revertBridgeParam(bridgeOpParams);
    dragStartPoint = dragCurrentPoint;
    refreshViews(true, true);
    return true;
}

void vLBridgeManipulator::enterMode() {
    bridgeLastSewNode = "";
    bridgeActive = 0;
    MGlobal::executeCommand("if(`optionVar -q viewCubeShowCube`) viewManip -visible off;", false, false);
    resetOptionToDefault(zemOptionSlot::bridgeCurLmbMap);
    resetOptionToDefault(zemOptionSlot::bridgeCurMmbMap);
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    // A bridge counts as made only when the command made its nodes; otherwise the mode behaves as
    // after an unsuitable selection, so presses select and no line claims a bridge.
    if (checkBridgeSelection(list)) {
        setContextCursor(181);
        if (performPolyOp(bridgeOpParams, list, kPolyOpBridge)) {
            bridgeActive = 1;
            clearHilite(getHiliteRedraw());
            forceRefreshViews();
            return;
        }
    } else {
        MGlobal::displayWarning(bridgeSelectionProblem(list));
    }
    setContextCursor(gOptionTable[zemOptionSlot::invertedCursors].intValue != 0 ? 179 : 228);
}

void vLBridgeManipulator::exitMode() {
    MGlobal::executeCommand("if(`optionVar -q viewCubeShowCube`) viewManip -visible on;", false, false);
    requestDeferredCommand(0);
}

MString vLBridgeManipulator::modeName() {
    return bridgeActive == 1 ? "bridge" : "";
}

int vLBridgeManipulator::draw(M3dView& view, bool) {
    saveViewMatrices(view.deviceContext());
    if (bridgeDragging != 1 && bridgeActive != 1) return 0;
    const MString row = getOptionString(bridgeDragging == 1 && shiftAtPress ? zemOptionSlot::bridgeCurMmbMap
                                                                              : zemOptionSlot::bridgeCurLmbMap);
    std::ostringstream line;
    line.precision(3);
    if (row == "twist")
        line << "Bridge Twist: " << MAngle::internalToUI(bridgeOpParams.bridgeTwist);
    else if (row == "taper")
        line << "Bridge Taper: " << bridgeOpParams.bridgeTaper;
    else if (row == "offset")
        line << "Bridge Offset: " << bridgeOpParams.bridgeOffset;
    else
        line << "Bridge Divisions: " << bridgeOpParams.bridgeDivisions;
    MStringArray lines;
    lines.append(line.str().c_str());
    const MColor colour = getOptionColor(zemOptionSlot::dynamicHUDColor);
    drawViewText(view, lines, false, &colour);
    return 0;
}

bool vLBridgeManipulator::doPress(MEvent& event) {
    short y = 0;
    const short x = eventX(event, y);
    // A right click before the first drag step measures from here, not from the last drag's end.
    dragStartPoint = dragCurrentPoint = MPoint(x, y);
    shiftAtPress = false;
    if (bridgeActive != 1) return false;
    bridgeDragging = 1;
    setContextCursor(181);
    dragPolyOpParam(bridgeOpParams, x, y, x, y, MPoint(0, 0, 0), true, shiftAtPress);
    forceRefreshViews();
    return true;
}

bool vLBridgeManipulator::doDrag(MEvent& event, zemTransformSnapshot*) {
    short y = 0;
    const short x = eventX(event, y);
    dragCurrentPoint = MPoint(x, y);
    if (bridgeDragging == 1) {
        setContextCursor(181);
        dragPolyOpParam(bridgeOpParams, static_cast<short>(dragStartPoint.x), static_cast<short>(dragStartPoint.y), x,
                        y, MPoint(0, 0, 0), false, shiftAtPress);
        refreshViews(true, true);
    }
    return true;
}

void vLBridgeManipulator::pressEndedByUndo() {
    if (bridgeDragging == 1) revertPolyOpDrag(bridgeOpParams);
    bridgeDragging = 0;
    forceRefreshViews();
}

bool vLBridgeManipulator::doRelease(MEvent&) {
    // A drag that an undo ended has nothing to commit.
    const bool dragged = bridgeDragging == 1;
    bridgeLastSewNode = "";
    requestDeferredCommand(0);
    bridgeDragging = 0;
    shiftAtPress = false;
    clearHilite(getHiliteRedraw());
    forceRefreshViews();
    if (dragged) applyPolyOpParams(bridgeOpParams);
    return false;
}
