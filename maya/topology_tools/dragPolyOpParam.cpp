// The parameter drag of an interactive operation: each step computes the new value from the values
// at the press and the whole motion since, and writes it directly to every node; the cursor of the
// drag, the cancel of a bridge drag and the end of a mode's drag at an undo.
#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/manipGeometry.h"
#include "manipulators/modeServices.h"
#include "mesh/seamMirror.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

// The attributes whose refusal this drag has told of: once per drag, not at every step.
std::set<std::string> gRefusalsShown;

// The insert answers whether the attribute is new to the set, so its first refusal in a drag gets
// through and later ones stop here. The set is emptied at the next press, in dragPolyOpParam.
template <typename T>
void tellRefusal(const zemPolyOpParams& p, const char* attribute, T value, const MString& valueText) {
    if (!gRefusalsShown.insert(attribute).second) return;
    const MString problem = opValueProblem(p, attribute, value);
    if (problem.length() != 0) refuseOpValue(attribute, valueText, problem);
}

// A step's value that the guard refuses leaves the node as it was: the record reads back what the
// node kept, so the drag stays at the last value that gave a sound mesh.
void dragDouble(zemPolyOpParams& p, const char* attribute, double& field, double value) {
    // The field takes the new value before the write, so an accepted value is already on record;
    // only a refusal has to replace it, with what the node reads back.
    field = value;
    if (writeOpAttrDouble(p, attribute, value)) return;
    readOpAttrDouble(p, attribute, field);
    tellRefusal(p, attribute, value, polyOpValueText(value));
}

// The integer twin of dragDouble, with the same rule: after the call the field holds either the
// written value or the one read back.
void dragInt(zemPolyOpParams& p, const char* attribute, int& field, int value) {
    field = value;
    if (writeOpAttrInt(p, attribute, value)) return;
    readOpAttrInt(p, attribute, field);
    MString text;
    text += value;
    tellRefusal(p, attribute, value, text);
}

// Written straight to the nodes, without the read-back and the message that dragDouble gives a
// dragged value.
void writePivot(const zemPolyOpParams& params, const MPoint& pivot) {
    writeOpAttrDouble(params, "pivotX", pivot.x);
    writeOpAttrDouble(params, "pivotY", pivot.y);
    writeOpAttrDouble(params, "pivotZ", pivot.z);
}

// Either the segments or, for any other mapping, the offset moves. An offset of 0.5 at the press
// and 50 pixels to the right give 0.5 + 50 * 0.004 = 0.7 before the clamp.
void dragBevel(zemPolyOpParams& p, bool readAtPress, int dx, int n) {
    // Both values are read, not just the dragged one, because the mapping can change between
    // steps. Later steps add the whole motion to these press values, so going back to the press
    // pixel brings the press value back and nothing accumulates.
    if (readAtPress) {
        readOpAttrDouble(p, "offset", p.bevelOffsetAtPress);
        readOpAttrInt(p, "segments", p.bevelSegmentsAtPress);
        p.bevelOffset = p.bevelOffsetAtPress;
        p.bevelSegments = p.bevelSegmentsAtPress;
    }
    if (p.draggedParam == "segments") {
        // The sum is made in double, so adding the steps cannot overflow an int before count turns
        // it into the value to write.
        dragInt(p, "segments", p.bevelSegments,
                polyOpRange::bevelSegments.count(double(p.bevelSegmentsAtPress) + n));
    } else {
        dragDouble(p, "offset", p.bevelOffset,
                   polyOpRange::bevelOffset.clamp(p.bevelOffsetAtPress + dx * 0.004));
    }
}

// Any mapping other than divisions or offset moves the faces along local Z, with s as the distance
// for one pixel of horizontal motion.
void dragFaceExtrude(zemPolyOpParams& p, bool readAtPress, int dx, int n, double s, const MPoint& pivot) {
    if (readAtPress) {
        readOpAttrDouble(p, "localTranslateZ", p.faceLocalZAtPress);
        readOpAttrDouble(p, "divisions", p.faceDivisionsAtPress);
        readOpAttrDouble(p, "offset", p.faceOffsetAtPress);
        p.faceLocalZ = p.faceLocalZAtPress;
        p.faceDivisions = p.faceDivisionsAtPress;
        p.faceOffset = p.faceOffsetAtPress;
    }
    writePivot(p, pivot);
    if (p.draggedParam == "divisions") {
        // The divisions are kept as a double for this operation, so the bound comes from clamp
        // rather than count, and the write goes through dragDouble.
        dragDouble(p, "divisions", p.faceDivisions,
                   polyOpRange::faceDivisions.clamp(p.faceDivisionsAtPress + n));
    } else if (p.draggedParam == "offset") {
        // No range is applied here; only a refused write holds the value back. 200 pixels add 0.2.
        dragDouble(p, "offset", p.faceOffset, p.faceOffsetAtPress + dx * 0.001);
    } else {
        dragDouble(p, "localTranslateZ", p.faceLocalZ, p.faceLocalZAtPress + dx * s);
    }
}

// Where the ray through a view pixel meets the plane through the pivot that faces the camera.
MPoint onViewPlane(M3dView& view, short x, short y, const MVector& normal, const MPoint& pivot) {
    // The near and far points of the pixel span its ray, and their difference is the direction; it
    // needs no unit length to find the intersection.
    MPoint nearPoint, farPoint;
    view.viewToWorld(x, y, nearPoint, farPoint);
    return linePlaneIntersection(nearPoint, farPoint - nearPoint, normal, pivot);
}

// One match is enough: the operation may feed several meshes, and the caller then constrains the
// single translate that they all share.
bool extrudesSymmetryMesh(const zemPolyOpParams& p) {
    const MObject shape = topoSymmetry.symMeshPath.node();
    MObjectArray nodes;
    namesToObjects(p, nodes);
    for (unsigned int i = 0; i < nodes.length(); ++i)
        if (meshFedBy(nodes[i]) == shape) return true;
    return false;
}

// The motion is measured in world space at the depth of the pivot, so the new edges keep up with
// the cursor. There is no mapping row for this kind: all three translate axes are driven together.
void dragEdgeExtrude(zemPolyOpParams& p, bool readAtPress, M3dView& view, short pressX, short pressY, short x,
                     short y, const MPoint& pivot) {
    MDagPath camera;
    view.getCamera(camera);
    const MVector normal = MFnCamera(camera).viewDirection(MSpace::kWorld);
    // Both pixels are projected anew at each step with the current camera, so the two points lie
    // on the same plane and their difference has no part along the view direction.
    MVector d = onViewPlane(view, x, y, normal, pivot) - onViewPlane(view, pressX, pressY, normal, pivot);
    // One translate moves the new edges of both halves of the symmetry mesh alike: only its part along
    // the seam's plane keeps the halves each other's mirror image.
    const zemSeamMirror mirror(topoSymmetry.symMeshPath);
    // Averaging a vector with its mirror image cancels the part across the seam. With the seam at
    // x = 0, (3, 2, 1) and (-3, 2, 1) average to (0, 2, 1).
    if (mirror.on() && extrudesSymmetryMesh(p)) d = (d + mirror.vector(d)) * 0.5;
    static const char* const kTranslate[] = {"translateX", "translateY", "translateZ"};
    // The pivot is written at the press only, while dragFaceExtrude writes it at each step.
    if (readAtPress) {
        writePivot(p, pivot);
        for (int i = 0; i < 3; ++i) readOpAttrDouble(p, kTranslate[i], p.edgeTranslateAtPress[i]);
        for (int i = 0; i < 3; ++i) p.edgeTranslate[i] = p.edgeTranslateAtPress[i];
    }
    // Each axis is written and guarded by itself, so a refused axis keeps its last value while the
    // others go on.
    for (int i = 0; i < 3; ++i)
        dragDouble(p, kTranslate[i], p.edgeTranslate[i], p.edgeTranslateAtPress[i] + d[i]);
}

// A mapping that names one parameter moves that one by dx. Any other mapping moves two at once:
// with width 0.1, length 1 and s 0.01, a motion of 50 across and 20 up gives width 0.2 and length
// 1.2.
void dragVertexExtrude(zemPolyOpParams& p, bool readAtPress, int dx, int dy, int n, double s) {
    if (readAtPress) {
        readOpAttrDouble(p, "width", p.vertexWidthAtPress);
        readOpAttrDouble(p, "length", p.vertexLengthAtPress);
        readOpAttrInt(p, "divisions", p.vertexDivisionsAtPress);
        p.vertexWidth = p.vertexWidthAtPress;
        p.vertexLength = p.vertexLengthAtPress;
        p.vertexDivisions = p.vertexDivisionsAtPress;
    }
    if (p.draggedParam == "width") {
        p.vertexWidth = p.vertexWidthAtPress + dx * 0.002;
    } else if (p.draggedParam == "length") {
        p.vertexLength = p.vertexLengthAtPress + dx * s;
    } else if (p.draggedParam == "divisions") {
        dragInt(p, "divisions", p.vertexDivisions,
                polyOpRange::vertexDivisions.count(double(p.vertexDivisionsAtPress) + n));
    } else {
        p.vertexWidth = p.vertexWidthAtPress + dx * 0.002;
        p.vertexLength = p.vertexLengthAtPress + dy * s;
    }
    // Width and length are written at every step, whichever is dragged. The branches above only
    // set the fields; the clamp and the guard come here, and an undragged field goes out with the
    // value it already had.
    dragDouble(p, "width", p.vertexWidth, polyOpRange::vertexWidth.clamp(p.vertexWidth));
    dragDouble(p, "length", p.vertexLength, polyOpRange::vertexLength.clamp(p.vertexLength));
}

// The one dependency node a name stands for, by its own name; false for a component, a plug, a
// pattern of several nodes or anything else that is not exactly one node.
bool singleNodeNamed(const MString& name, MString& nodeName) {
    MSelectionList list;
    MObject node;
    MStringArray strings;
    // A pattern can add several nodes, hence the length test. A component or plug still yields a
    // dependency node, so the dot in its selection string is what gives it away.
    if (!list.add(name) || list.length() != 1 || !list.getDependNode(0, node) || node.isNull() ||
        !list.getSelectionStrings(0, strings) || strings.length() != 1 ||
        std::strchr(strings[0].asChar(), '.'))
        return false;
    MStatus status;
    nodeName = MFnDependencyNode(node, &status).name();
    return status && nodeName.length() != 0;
}

// The sew node the bridge left goes once the bridge has divisions; the name is used up either way.
void deleteSewNode() {
    // The name is checked first because it goes into a command string: a stale name or a pattern
    // must not delete something else. The last argument of executeCommand makes the deletion
    // undoable.
    MString nodeName;
    if (singleNodeNamed(bridgeLastSewNode, nodeName))
        MGlobal::executeCommand("delete \"" + nodeName + "\"", false, true);
    bridgeLastSewNode.clear();
}

void dragBridge(zemPolyOpParams& p, bool readAtPress, int dx, int n) {
    const MString& name = p.draggedParam;
    // All four are read, whichever is dragged, since the mapping may switch during the drag and
    // revertBridgeParam needs the press value of the one it restores.
    if (readAtPress) {
        readOpAttrDouble(p, "twt", p.bridgeTwistAtPress);
        readOpAttrDouble(p, "tp", p.bridgeTaperAtPress);
        readOpAttrInt(p, "bridgeOffset", p.bridgeOffsetAtPress);
        readOpAttrInt(p, "dv", p.bridgeDivisionsAtPress);
        p.bridgeTwist = p.bridgeTwistAtPress;
        p.bridgeTaper = p.bridgeTaperAtPress;
        p.bridgeOffset = p.bridgeOffsetAtPress;
        p.bridgeDivisions = p.bridgeDivisionsAtPress;
    }
    if (name == "offset") {
        dragInt(p, "bridgeOffset", p.bridgeOffset,
                polyOpRange::bridgeOffset.count(double(p.bridgeOffsetAtPress) + n));
    } else if (name == "twist") {
        // The plug holds radians: half a turn either way.
        dragDouble(p, "twt", p.bridgeTwist,
                   polyOpRange::bridgeTwist.clamp(p.bridgeTwistAtPress + dx / 100.0));
    } else if (name == "taper") {
        dragDouble(p, "tp", p.bridgeTaper, polyOpRange::bridgeTaper.clamp(p.bridgeTaperAtPress + dx / 100.0));
    } else {
        const int divisions = polyOpRange::bridgeDivisions.count(double(p.bridgeDivisionsAtPress) + n);
        // The sew node goes before the divisions are written. deleteSewNode empties the name, so
        // later steps of the drag skip this.
        if (divisions > 0 && bridgeLastSewNode.length() != 0) deleteSewNode();
        dragInt(p, "dv", p.bridgeDivisions, divisions);
    }
}

// Shift may be held for some steps only: the commit needs every parameter the drag edited.
void noteDraggedParam(zemPolyOpParams& p) {
    // A linear search keeps each name once, in the order the drag first used them.
    for (unsigned int i = 0; i < p.draggedParams.length(); ++i)
        if (p.draggedParams[i] == p.draggedParam) return;
    p.draggedParams.append(p.draggedParam);
}

}  // namespace

// The stored string becomes draggedParam, which the drag functions compare with their parameter
// names. Kinds without mapping rows, edge extrusion among them, get an empty string before any
// slot is looked up.
MString polyOpMappingRow(int kind, bool secondRow) {
    int slot = -1;
    switch (kind) {
        case kPolyOpBevel:
            slot = secondRow ? zemOptionSlot::polyBevelCurMmbMap : zemOptionSlot::polyBevelCurLmbMap;
            break;
        case kPolyOpExtrudeFace:
            slot = secondRow ? zemOptionSlot::extrudeFaceCurMmbMap : zemOptionSlot::extrudeFaceCurLmbMap;
            break;
        case kPolyOpExtrudeVertex:
            slot = secondRow ? zemOptionSlot::extrudeVertexCurMmbMap : zemOptionSlot::extrudeVertexCurLmbMap;
            break;
        case kPolyOpBridge:
            slot = secondRow ? zemOptionSlot::bridgeCurMmbMap : zemOptionSlot::bridgeCurLmbMap;
            break;
        default:
            return "";
    }
    return getOptionString(slot);
}

bool dragPolyOpParam(zemPolyOpParams& params, short pressX, short pressY, short x, short y,
                     const MPoint& pivot, bool readAtPress, bool secondRow) {
    const int dx = x - pressX, dy = y - pressY;
    // Rounding up makes the steps uneven around the press: 1 to 30 pixels to the right are one
    // step and 31 are two, while to the left the first step down comes at -30, as -29 / 30.0
    // rounds up to 0.
    const int n = static_cast<int>(std::ceil(dx / 30.0));
    M3dView& view = redrawManager().trackedView;
    const int kind = params.kind;
    if (kind == kPolyOpBevel || kind == kPolyOpExtrudeFace || kind == kPolyOpExtrudeVertex ||
        kind == kPolyOpBridge)
        params.draggedParam = polyOpMappingRow(kind, secondRow);
    // The comma puts both clears under the one condition. They must come before noteDraggedParam,
    // or the parameter of the press step would be lost from the list.
    if (readAtPress) params.draggedParams.clear(), gRefusalsShown.clear();
    if (kind == kPolyOpBevel || kind == kPolyOpExtrudeFace || kind == kPolyOpExtrudeEdge ||
        kind == kPolyOpExtrudeVertex || kind == kPolyOpBridge)
        noteDraggedParam(params);
    switch (kind) {
        case kPolyOpBevel:
            dragBevel(params, readAtPress, dx, n);
            break;
        case kPolyOpExtrudeFace:
            dragFaceExtrude(params, readAtPress, dx, n, worldSizeOfPixel(view, pivot), pivot);
            break;
        case kPolyOpExtrudeEdge:
            dragEdgeExtrude(params, readAtPress, view, pressX, pressY, x, y, pivot);
            break;
        case kPolyOpExtrudeVertex:
            dragVertexExtrude(params, readAtPress, dx, dy, n, worldSizeOfPixel(view, pivot));
            break;
        case kPolyOpBridge:
            dragBridge(params, readAtPress, dx, n);
            break;
        default:
            break;
    }
    return true;
}

// Needs the press values that dragBridge read at the start of the drag. The last branch takes
// every other name as divisions, just as dragBridge does, so both agree on which parameter a
// mapping means.
void revertBridgeParam(zemPolyOpParams& params) {
    const MString& name = params.draggedParam;
    if (name == "twist") {
        params.bridgeTwist = params.bridgeTwistAtPress;
        writeOpAttrDouble(params, "twt", params.bridgeTwist);
    } else if (name == "taper") {
        params.bridgeTaper = params.bridgeTaperAtPress;
        writeOpAttrDouble(params, "tp", params.bridgeTaper);
    } else if (name == "offset") {
        params.bridgeOffset = params.bridgeOffsetAtPress;
        writeOpAttrInt(params, "bridgeOffset", params.bridgeOffset);
    } else {
        params.bridgeDivisions = params.bridgeDivisionsAtPress;
        writeOpAttrInt(params, "dv", params.bridgeDivisions);
    }
}

// Kinds without an id here, the bridge among them, return before the context is touched and leave
// its cursor as it is.
void setPolyOpCursor(const zemPolyOpParams& params) {
    int id = 0;
    switch (params.kind) {
        case kPolyOpBevel:
            id = 248;
            break;
        case kPolyOpExtrudeFace:
            id = 206;
            break;
        case kPolyOpExtrudeEdge:
            id = 187;
            break;
        case kPolyOpExtrudeVertex:
            id = 247;
            break;
        default:
            return;
    }
    if (currentManipContext) currentManipContext->setCursorId(id, false);
}
