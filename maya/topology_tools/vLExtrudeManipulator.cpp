// The extrude mode's entry and exit, its presses, drags and release, its hover cursors, its heads-up
// lines and its named values.
#include "topology_tools/vLExtrudeManipulator.h"

#include <maya/MColor.h>
#include <maya/MDistance.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <windows.h>

#include <iomanip>
#include <sstream>

#include "context/zemCtxCmd.h"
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

// Extrudes or bevels the selected or pre-selected components and edits the result by dragging or
// by named value. performPolyOp settles the kind in extrudeOpParams, and the mode name, cursors,
// heads-up line and value names branch on it. extrudeActive tells that entry made an operation,
// extrudeDragging that a press is dragging one: doPress raises it, drag steps need it, and
// endPress or an undo lowers it. followLiveExtrusion has to run before a press, a reset or a named
// value reads the record. The bevel mode shares writeNamedOpValue, namedValueAnswer and
// primaryOrMiddleButtonDown.
int extrudeDragging = 0;

namespace {

// The bevel rows are here too because this mode can also end up editing a bevel.
const int kMappingRows[] = {zemOptionSlot::extrudeFaceCurLmbMap,   zemOptionSlot::extrudeFaceCurMmbMap,
                            zemOptionSlot::polyBevelCurLmbMap,     zemOptionSlot::polyBevelCurMmbMap,
                            zemOptionSlot::extrudeVertexCurLmbMap, zemOptionSlot::extrudeVertexCurMmbMap};

void resetMappingRows() {
    for (int slot : kMappingRows) resetOptionToDefault(slot);
}

void setContextCursor(int id) {
    if (currentManipContext) currentManipContext->setCursorId(id);
}

// The top bit tells that the key is down now; the low bits are masked out since they do not
// describe the present state.
bool keyDown(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// A face extrusion along a curve drags its divisions by default.
void useCurveDivisions() {
    if (gOptionTable[zemOptionSlot::extrudeFaceCurLmbMap].type == kOptionString)
        setOptionString(zemOptionSlot::extrudeFaceCurLmbMap, "divisions");
    requestDeferredCommand(0);
}

// Three significant digits, so 0.12345 shows as 0.123 and 12.345 as 12.3.
MString numberLine(const char* label, double value) {
    std::ostringstream text;
    text.precision(3);
    text << label << value;
    return text.str().c_str();
}

// Counts print whole whatever their size; three significant digits would show 1234 as 1.23e+03.
MString countLine(const char* label, double count) {
    std::ostringstream text;
    text << label << std::fixed << std::setprecision(0) << count;
    return text.str().c_str();
}

}  // namespace

// GetAsyncKeyState reports the physical buttons, so when the user has swapped them the primary one
// is the right button and has to be chosen by hand.
bool primaryOrMiddleButtonDown() {
    const int primary = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    return keyDown(VK_MBUTTON) || keyDown(primary);
}

// Gathers one setAttr for each node that has the attribute and runs them together: an integer 3
// for "d" on nodes a and b gives "setAttr a.d 3;setAttr b.d 3;". Nodes that are gone or lack the
// attribute are passed over, and Missing is the answer when none is left. The guard judges the
// value before the command runs, so a refusal executes no setAttr, not even for some of the nodes.
OpValueWrite writeNamedOpValue(const zemPolyOpParams& params, const char* attribute, double value,
                               bool asInteger) {
    MObjectArray nodes;
    namesToObjects(params, nodes);
    MString text;
    if (asInteger)
        text += static_cast<int>(value);
    else
        text = polyOpValueText(value);
    MString command;
    for (unsigned int i = 0; i < nodes.length(); ++i) {
        MStatus status;
        MFnDependencyNode fn(nodes[i], &status);
        if (!status) continue;
        MPlug plug = fn.findPlug(attribute, &status);
        if (!status || plug.isNull()) continue;
        command += "setAttr " + fn.name() + "." + attribute + " " + text + ";";
    }
    if (command.length() == 0) return OpValueWrite::Missing;
    // The guard must see the number the text carries, so an integer write is cut to a whole number
    // here as well.
    const MString problem = opValueProblem(params, attribute, asInteger ? static_cast<int>(value) : value);
    if (problem.length() != 0) {
        refuseOpValue(attribute, text, problem);
        return OpValueWrite::Refused;
    }
    // The last argument makes the write undoable; as it is one command, the nodes go back
    // together.
    MGlobal::executeCommand(command, true, true);
    return OpValueWrite::Written;
}

bool namedValueAnswer(OpValueWrite written, const MString& name) {
    if (written == OpValueWrite::Missing) warnNoManipValue(name);
    return written != OpValueWrite::Refused;
}

void vLExtrudeManipulator::resetManip() {
    followLiveExtrusion();
    if (extrudeActive == 1) resetPolyOpParams(extrudeOpParams);
    forceRefreshViews();
}

bool vLExtrudeManipulator::setManipVal(const MString& name, double value, zemCtxCmd*) {
    followLiveExtrusion();
    zemPolyOpParams& p = extrudeOpParams;
    const MString mode = modeName();
    // Values are held to the ranges a drag keeps them in: a count from MEL could otherwise build
    // millions of faces. Each is stored once its node took it.
    auto set = [&](const char* attribute, double v, bool asInteger, auto&& store) {
        const OpValueWrite written = writeNamedOpValue(p, attribute, v, asInteger);
        if (written == OpValueWrite::Written) store(v);
        return namedValueAnswer(written, name);
    };
    bool answer = true;
    // The same name leads to a different attribute by kind: "sg" for a bevel, "d" for the others,
    // with vertex and face counts held to their own ranges and stored in their own fields.
    if (name == "divisions") {
        if (mode == "extrudevertex") {
            answer = set("d", polyOpRange::vertexDivisions.count(value), true,
                         [&](double v) { p.vertexDivisions = static_cast<int>(v); });
        } else if (mode == "bevel") {
            answer = set("sg", polyOpRange::bevelSegments.count(value), true,
                         [&](double v) { p.bevelSegments = static_cast<int>(v); });
        } else {
            answer = set("d", polyOpRange::faceDivisions.count(value), false,
                         [&](double v) { p.faceDivisions = v; });
        }
    } else if (name == "width") {
        answer =
            set("width", polyOpRange::vertexWidth.clamp(value), false, [&](double v) { p.vertexWidth = v; });
    } else if (name == "height") {
        answer = set("length", polyOpRange::vertexLength.clamp(value), false,
                     [&](double v) { p.vertexLength = v; });
    } else if (name == "offset") {
        // Any kind but a bevel takes the second path, where the offset goes on unclamped and only
        // the guard in writeNamedOpValue can turn it down. localz below is treated the same way.
        if (mode == "bevel")
            answer = set("offset", polyOpRange::bevelOffset.clamp(value), false,
                         [&](double v) { p.bevelOffset = v; });
        else
            answer = set("offset", value, false, [&](double v) { p.faceOffset = v; });
    } else if (name == "localz") {
        answer = set("localTranslateZ", value, false, [&](double v) { p.faceLocalZ = v; });
    } else {
        warnNoManipValue(name);
    }
    refreshViews(true, true);
    return answer;
}

double vLExtrudeManipulator::getManipVal(const MString& name) {
    followLiveExtrusion();
    const zemPolyOpParams& p = extrudeOpParams;
    const MString mode = modeName();
    if (name == "divisions") {
        if (mode == "extrudevertex") return p.vertexDivisions;
        if (mode == "bevel") return p.bevelSegments;
        return p.faceDivisions;
    }
    if (name == "width") return p.vertexWidth;
    if (name == "height") return p.vertexLength;
    if (name == "offset") return mode == "bevel" ? p.bevelOffset : p.faceOffset;
    // Given as stored, in internal units; draw converts the same value for display.
    if (name == "localz") return p.faceLocalZ;
    return 0.0;
}

void vLExtrudeManipulator::enterMode() {
    extrudeActive = 0;
    forgetExtrusionsMade();
    resetMappingRows();
    extrudeOpParams.kind = kPolyOpNone;
    setPolyOpDefaults(extrudeOpParams);
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    // The hotkey flag is used up here, so it counts for one entry only. extrudeRequestedKind
    // outlives entry: doPress and hover pass it on, so later presses follow the same choice.
    if (extrudeFromHotkey) {
        extrudeFromHotkey = false;
        extrudeRequestedKind = kPolyOpAuto;
    } else {
        extrudeRequestedKind = kPolyOpNone;
    }
    bool curveUsed = false;
    if (performPolyOp(extrudeOpParams, list, extrudeRequestedKind, &curveUsed)) {
        extrudeActive = 1;
        if (extrudeOpParams.kind == kPolyOpExtrudeEdge) setContextCursor(187);
        // Has to come after resetMappingRows, which would put the default back.
        if (curveUsed) useCurveDivisions();
    } else {
        extrudeActive = 0;
    }
    clearHilite(getHiliteRedraw());
    forceRefreshViews();
}

void vLExtrudeManipulator::exitMode() {
    // A press whose release will not come here any more ends now, so that its value has its own step.
    if (extrudeDragging == 1 || clearSelectionOnRelease) endPress();
    resetMappingRows();
    restorePreviousTool();
    extrudeActive = 0;
}

// A record with no operation also reads as "extrudeface", so the name alone does not prove that a
// face extrusion exists.
MString vLExtrudeManipulator::modeName() {
    switch (extrudeOpParams.kind) {
        case kPolyOpExtrudeEdge: return "extrudeedge";
        case kPolyOpExtrudeVertex: return "extrudevertex";
        case kPolyOpBevel: return "bevel";
        default: return "extrudeface";
    }
}

// Without an operation, any selection type but "edge" counts; with one, only an edge extrusion
// does. A face extrusion made at entry therefore answers false, while waiting for a click with
// selType "face" answers true.
bool vLExtrudeManipulator::isTweakMode() {
    if (extrudeActive == 0) return getOptionString(zemOptionSlot::selType) != "edge";
    return extrudeActive == 1 && extrudeOpParams.kind == kPolyOpExtrudeEdge;
}

// Edge extrusions and an empty record have no row here, so the name is empty and draw shows no
// line for them.
MString vLExtrudeManipulator::extrudeActiveValueName(int kind) {
    switch (kind) {
        case kPolyOpBevel: return getOptionString(zemOptionSlot::polyBevelCurLmbMap);
        case kPolyOpExtrudeFace: return getOptionString(zemOptionSlot::extrudeFaceCurLmbMap);
        case kPolyOpExtrudeVertex: return getOptionString(zemOptionSlot::extrudeVertexCurLmbMap);
        default: return "";
    }
}

int vLExtrudeManipulator::draw(M3dView& view, bool) {
    saveViewMatrices(view.deviceContext());
    if (extrudeDragging != 1 && extrudeActive != 1) return 0;
    const zemPolyOpParams& p = extrudeOpParams;
    const MString v = extrudeActiveValueName(p.kind);
    MStringArray lines;
    if (p.kind == kPolyOpBevel) {
        lines.append(v == "segments" ? countLine("Bevel Segments: ", p.bevelSegments)
                                     : numberLine("Bevel Offset: ", p.bevelOffset));
    } else if (p.kind == kPolyOpExtrudeFace) {
        // Any other row value falls through to local Z, which is converted to the user's unit:
        // with inches set, a stored 2.54 shows as 1.
        if (v == "divisions")
            lines.append(countLine("Extrude Divisions: ", p.faceDivisions));
        else if (v == "offset")
            lines.append(numberLine("Extrude Offset: ", p.faceOffset));
        else
            lines.append(numberLine("Extrude Local Z: ", MDistance::internalToUI(p.faceLocalZ)));
    } else if (p.kind == kPolyOpExtrudeVertex) {
        // These are separate tests so that "widthlength" shows two lines; a value none of them
        // knows leaves the list empty and nothing is drawn.
        if (v == "divisions") lines.append(countLine("Vertex Divisions: ", p.vertexDivisions));
        if (v == "width" || v == "widthlength") lines.append(numberLine("Vertex Width: ", p.vertexWidth));
        if (v == "length" || v == "widthlength") lines.append(numberLine("Vertex Length: ", p.vertexLength));
    }
    if (lines.length() != 0) {
        const MColor colour = getOptionColor(zemOptionSlot::dynamicHUDColor);
        drawViewText(view, lines, false, &colour);
    }
    return 0;
}

// With no operation from entry the press extrudes the component under the cursor. With one, Shift
// continues it from the current selection unless it is a bevel, and a plain press just drags it.
// The cases that leave something to drag meet at the end, where the drag is opened. The early
// returns leave extrudeDragging at 0, so drag steps do nothing and the release commits nothing.
bool vLExtrudeManipulator::doPress(MEvent& event) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    dragStartPoint = MPoint(x, y);
    createdOnPress = false;
    clearSelectionOnRelease = false;
    clearHilite(getHiliteRedraw());
    extrudeDragging = 0;
    shiftAtPress = keyDown(VK_SHIFT);
    followLiveExtrusion();
    if (extrudeActive == 0) {
        if (!pickHiliteComponent(getHiliteRedraw(), x, y, false, nullptr) || !hasHilite()) return true;
        setContextCursor(181);
        MSelectionList list;
        addHiliteToSelection(list);
        addMirroredComponents(list);
        // A refused extrusion leaves nothing to drag, and the selection as the user made it.
        if (!performPolyOp(extrudeOpParams, list, extrudeRequestedKind)) return true;
        // extrudeActive stays 0, so the next press picks afresh. A continued extrusion below
        // leaves this flag false, so the release does not clear the selection that a further Shift
        // press works from.
        clearSelectionOnRelease = true;
        createdOnPress = true;
    } else if (shiftAtPress && (extrudeOpParams.kind == kPolyOpExtrudeFace ||
                                extrudeOpParams.kind == kPolyOpExtrudeEdge ||
                                extrudeOpParams.kind == kPolyOpExtrudeVertex)) {
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        bool curveUsed = false;
        // A continuation that starts nothing (nothing selected, say) leaves the operation being
        // edited as it was, and the press drags that one as a plain press would.
        zemPolyOpParams next = extrudeOpParams;
        if (performPolyOp(next, list, extrudeRequestedKind, &curveUsed)) {
            // Runs while extrudeOpParams still holds the operation being continued; the next line
            // overwrites it.
            noteExtrusionContinued(next);
            extrudeOpParams = next;
            createdOnPress = true;
            if (curveUsed) useCurveDivisions();
        }
    }
    setContextCursor(extrudeOpParams.kind == kPolyOpExtrudeEdge ? 187 : 181);
    extrudeDragging = 1;
    const short px = static_cast<short>(dragStartPoint.x), py = static_cast<short>(dragStartPoint.y);
    dragPolyOpParam(extrudeOpParams, px, py, x, y, MPoint(), true, keyDown(VK_SHIFT));
    forceRefreshViews();
    return true;
}

bool vLExtrudeManipulator::doDrag(MEvent& event, zemTransformSnapshot*) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    extrudeDragStep(x, y);
    return true;
}

// Shift is read anew at each step, so pressing it in mid-drag reaches dragPolyOpParam from the
// next step on. shiftAtPress, in contrast, only decides in doPress whether to continue the
// extrusion.
bool vLExtrudeManipulator::extrudeDragStep(short x, short y) {
    if (extrudeDragging != 1) return false;
    const short px = static_cast<short>(dragStartPoint.x), py = static_cast<short>(dragStartPoint.y);
    dragPolyOpParam(extrudeOpParams, px, py, x, y, MPoint(), false, keyDown(VK_SHIFT));
    setContextCursor(remapCursorId(extrudeOpParams.kind == kPolyOpExtrudeEdge ? 187 : 181));
    refreshViews(true, true);
    return false;
}

// Only a running drag is reverted. With the flag down, later steps return early and endPress
// commits nothing.
void vLExtrudeManipulator::pressEndedByUndo() {
    if (extrudeDragging == 1) revertPolyOpDrag(extrudeOpParams);
    extrudeDragging = 0;
    forceRefreshViews();
}

bool vLExtrudeManipulator::doRelease(MEvent&) {
    endPress();
    return false;
}

void vLExtrudeManipulator::endPress() {
    // Only a drag of an operation that existed before the press has anything to commit: after a click
    // that started no drag the record may hold an older operation, whose stale values would be written
    // back over later edits.
    const bool draggedExisting = extrudeDragging == 1 && !createdOnPress;
    extrudeDragging = 0;
    forceRefreshViews();
    if (clearSelectionOnRelease) MGlobal::clearSelectionList();
    clearSelectionOnRelease = false;
    if (draggedExisting) applyPolyOpParams(extrudeOpParams);
    requestDeferredCommand(9);
}

// Shows by the cursor what a press here would make: the highlighted component goes through
// polyOpKindForSelection with the same requested kind that doPress hands to performPolyOp. While a
// button is down or an operation is being edited there is nothing to predict, so the highlight is
// left alone.
bool vLExtrudeManipulator::hover(short x, short y, bool) {
    if (primaryOrMiddleButtonDown() || extrudeDragging != 0 || extrudeActive == 1) {
        setContextCursor(extrudeActive == 1 && extrudeOpParams.kind == kPolyOpExtrudeEdge ? 187 : 181);
        return true;
    }
    updateHoverHilite(x, y);
    if (!hasHilite()) {
        setContextCursor(181);
        return true;
    }
    MSelectionList list;
    addHiliteToSelection(list);
    int componentType = 0;
    switch (polyOpKindForSelection(list, extrudeRequestedKind, componentType)) {
        case kPolyOpExtrudeFace: setContextCursor(extrudeActiveValueName(kPolyOpExtrudeFace) == "offset" ? 273 : 270); break;
        case kPolyOpBevel: setContextCursor(271); break;
        case kPolyOpExtrudeEdge: setContextCursor(276); break;
        default: setContextCursor(272); break;
    }
    return true;
}
