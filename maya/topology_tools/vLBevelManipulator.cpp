// The bevel mode's entry and exit, its presses, drags and release, its hover cursor, its heads-up line
// and its named values.
#include "topology_tools/vLBevelManipulator.h"

#include <maya/MColor.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <windows.h>

#include <sstream>

#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/symmetrySelection.h"
#include "overlay/hilitePick.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "topology_tools/vLExtrudeManipulator.h"
#include "topology_tools/zemPolyOpParams.h"

// Bevels the current selection when the mode is entered, or the pre-selected component at a press,
// and turns the mouse motion that follows into a parameter value of that operation. The operation
// lives in bevelOpParams, which entry, presses, drag steps, named values and the heads-up line
// share. bevelActive tells that entry made an operation, while bevelDragging spans one press:
// doPress raises it, bevelDragStep writes only while it is up, and endPress or an undo lowers it.
// A press has to come before its drag steps, because they measure from the point it stored.
int bevelActive = 0;
int bevelDragging = 0;

namespace {

void resetBevelRows() {
    resetOptionToDefault(zemOptionSlot::polyBevelCurLmbMap);
    resetOptionToDefault(zemOptionSlot::polyBevelCurMmbMap);
}

void setContextCursor(int id) {
    if (currentManipContext) currentManipContext->setCursorId(id);
}

bool shiftDown() {
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace

void vLBevelManipulator::resetManip() {
    if (bevelActive == 1) resetPolyOpParams(bevelOpParams);
    forceRefreshViews();
}

// Writes the nodes first and the record only after they took the value, so the two stay in step
// when a value is refused. The answer is false only for a refusal: an unknown name, or an
// attribute no node has, gives a warning and still answers true.
bool vLBevelManipulator::setManipVal(const MString& name, double value, zemCtxCmd*) {
    zemPolyOpParams& p = bevelOpParams;
    // Held to the ranges a drag keeps the values in, as in the extrude mode.
    auto set = [&](const char* attribute, double v, bool asInteger, auto&& store) {
        const OpValueWrite written = writeNamedOpValue(p, attribute, v, asInteger);
        if (written == OpValueWrite::Written) store(v);
        return namedValueAnswer(written, name);
    };
    bool answer = true;
    if (name == "divisions")
        answer = set("sg", polyOpRange::bevelSegments.count(value), true,
                     [&](double v) { p.bevelSegments = static_cast<int>(v); });
    else if (name == "width")
        answer =
            set("width", polyOpRange::vertexWidth.clamp(value), false, [&](double v) { p.vertexWidth = v; });
    else if (name == "height")
        answer = set("length", polyOpRange::vertexLength.clamp(value), false,
                     [&](double v) { p.vertexLength = v; });
    else if (name == "offset")
        answer =
            set("offset", polyOpRange::bevelOffset.clamp(value), false, [&](double v) { p.bevelOffset = v; });
    else
        warnNoManipValue(name);
    refreshViews(true, true);
    return answer;
}

// While a vertex extrusion is edited, divisions reads 0 and offset gives faceOffset. An unknown
// name reads 0 with no warning, unlike in setManipVal.
double vLBevelManipulator::getManipVal(const MString& name) {
    const zemPolyOpParams& p = bevelOpParams;
    const bool bevel = modeName() == "bevel";
    if (name == "divisions") return bevel ? p.bevelSegments : 0;
    if (name == "width") return p.vertexWidth;
    if (name == "height") return p.vertexLength;
    if (name == "offset") return bevel ? p.bevelOffset : p.faceOffset;
    if (name == "localz") return p.faceLocalZ;
    return 0.0;
}

void vLBevelManipulator::enterMode() {
    resetBevelRows();
    setPolyOpDefaults(bevelOpParams);
    bevelOpParams.kind = kPolyOpNone;
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    bevelActive = performPolyOp(bevelOpParams, list, kPolyOpBevel) ? 1 : 0;
    clearHilite(getHiliteRedraw());
    forceRefreshViews();
}

// The second half of the test below catches a press whose drag an undo already ended:
// bevelDragging is down by then, but the selection still has to be cleared.
void vLBevelManipulator::exitMode() {
    // A press whose release will not come here any more ends now, so that its value has its own step.
    if (bevelDragging == 1 || clearSelectionOnRelease) endPress();
    resetBevelRows();
    restorePreviousTool();
    bevelActive = 0;
}

MString vLBevelManipulator::modeName() {
    return bevelOpParams.kind == kPolyOpExtrudeVertex ? "extrudevertex" : "bevel";
}

MString vLBevelManipulator::bevelDragParameter(int kind) {
    return kind == kPolyOpBevel ? getOptionString(zemOptionSlot::polyBevelCurLmbMap) : MString("");
}

int vLBevelManipulator::draw(M3dView& view, bool) {
    saveViewMatrices(view.deviceContext());
    if ((bevelDragging != 1 && bevelActive != 1) || bevelOpParams.kind != kPolyOpBevel) return 0;
    std::ostringstream line;
    line.precision(3);
    if (bevelDragParameter(kPolyOpBevel) == "segments")
        line << "Bevel Segments: " << bevelOpParams.bevelSegments;
    else
        line << "Bevel Offset: " << bevelOpParams.bevelOffset;
    MStringArray lines;
    lines.append(line.str().c_str());
    const MColor colour = getOptionColor(zemOptionSlot::dynamicHUDColor);
    drawViewText(view, lines, false, &colour);
    return 0;
}

bool vLBevelManipulator::doPress(MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    dragStartPoint = MPoint(x, y);
    clearSelectionOnRelease = false;
    createdOnPress = false;
    clearHilite(getHiliteRedraw());
    bevelDragging = 0;
    // The pick runs only when entry made no operation; otherwise the press drags that one wherever
    // the cursor is.
    if (bevelActive == 0 && pickHiliteComponent(getHiliteRedraw(), x, y, false, nullptr) && hasHilite()) {
        setContextCursor(181);
        MSelectionList list;
        addHiliteToSelection(list);
        addMirroredComponents(list);
        // A refused bevel leaves nothing to drag, and the selection as the user made it.
        if (!performPolyOp(bevelOpParams, list, kPolyOpBevel)) return true;
        createdOnPress = true;
        // bevelActive stays 0 here, so the next press picks and bevels a fresh component instead
        // of dragging this one.
        bevelDragging = 1;
        clearSelectionOnRelease = true;
    }
    if (bevelActive == 1 || bevelDragging == 1) {
        setContextCursor(181);
        bevelDragging = 1;
        const short px = static_cast<short>(dragStartPoint.x), py = static_cast<short>(dragStartPoint.y);
        // Start and current point coincide, so this call opens the drag without any motion; the
        // true flag sets it apart from the later steps, which pass false.
        dragPolyOpParam(bevelOpParams, px, py, x, y, MPoint(), true, shiftDown());
        forceRefreshViews();
    }
    return true;
}

bool vLBevelManipulator::doDrag(MEvent& event, zemTransformSnapshot*) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    bevelDragStep(x, y);
    return true;
}

// Each step passes the press point and the present one, not the last step's: a press at x 100
// moved to 130 and then 150 passes 100 with 130, then 100 with 150.
bool vLBevelManipulator::bevelDragStep(short x, short y) {
    if (bevelDragging != 1) return false;
    const short px = static_cast<short>(dragStartPoint.x), py = static_cast<short>(dragStartPoint.y);
    dragPolyOpParam(bevelOpParams, px, py, x, y, MPoint(), false, shiftDown());
    setContextCursor(remapCursorId(181));
    refreshViews(true, true);
    return false;
}

// Lowering the flag makes later drag steps return early and endPress skip the commit.
// clearSelectionOnRelease is left as it is, so the release still clears the selection after a
// bevel made at the press.
void vLBevelManipulator::pressEndedByUndo() {
    if (bevelDragging == 1) revertPolyOpDrag(bevelOpParams);
    bevelDragging = 0;
    forceRefreshViews();
}

bool vLBevelManipulator::doRelease(MEvent&) {
    endPress();
    return false;
}

void vLBevelManipulator::endPress() {
    // As in the extrude mode: only a drag of the operation entered with commits, never a click that
    // dragged nothing.
    const bool draggedExisting = bevelDragging == 1 && !createdOnPress;
    bevelDragging = 0;
    forceRefreshViews();
    if (clearSelectionOnRelease) MGlobal::clearSelectionList();
    clearSelectionOnRelease = false;
    // Does not meet the clearing above in the same press: doPress sets clearSelectionOnRelease
    // only together with createdOnPress, which rules out a commit.
    if (draggedExisting) applyPolyOpParams(bevelOpParams);
    requestDeferredCommand(9);
}

bool vLBevelManipulator::hover(short x, short y, bool) {
    if (primaryOrMiddleButtonDown() || bevelDragging != 0 || bevelActive == 1) {
        setContextCursor(181);
        return true;
    }
    updateHoverHilite(x, y);
    setContextCursor(hasHilite() ? 271 : 181);
    return true;
}
