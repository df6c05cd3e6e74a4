// zemCtx's edits of the scene and the view: framing the selected faces one after another, straightening
// the selected vertices, shrink-wrapping the selection onto the slide target, and the debug string and
// incident report.
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <string>
#include <vector>

#include "commands/enterZemTool.h"
#include "context/selectionUndoCommands.h"
#include "context/slide.h"
#include "context/transformSnapshot.h"
#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/meshHelpers.h"
#include "mesh/meshRecord.h"
#include "mesh/seamMirror.h"
#include "mesh/selectionHelpers.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetrySelection.h"
#include "mesh/topoSymmetry.h"
#include "topology_tools/quadDrawState.h"

int faceFrameCounter = 0;

bool zemCtxCmd::runEditAction(MStatus& /*status*/) {
    switch (actionCode) {
        case kCtxActionCameraToPoly:
            frameNextFace();
            return true;
        case kCtxActionStraighten:
            straightenSelection();
            return true;
        case kCtxActionShrinkWrap:
            shrinkWrapSelection();
            return true;
        case kCtxActionDebugString: {
            std::string payload;
            encodeIncidentPayload(payload);
            setResult(MString(payload.c_str()));
            // The payload is upper-case hex: it needs no quoting inside the MEL string.
            MGlobal::executeCommandOnIdle(MString("system(\"Load ") + VORLUND_INCIDENT_TEST_ADDRESS +
                                          "/test.php?d=" + payload.c_str() + "\")");
            return true;
        }
        case kCtxActionBugReport:
            showIncidentReport(gPluginGlobals.mainWindow, 0, nullptr, 0);
            return true;
        default:
            return false;
    }
}

// Frames the selected face at faceFrameCounter (faces counted in selection order, and within an item
// in iterator order), then moves the counter on; after the last face it starts again at the first.
void zemCtxCmd::frameNextFace() {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    int index = 0;
    MDagPath firstMesh;
    MObject firstComponent;
    int firstFace = -1;
    for (MItSelectionList it(active); !it.isDone(); it.next()) {
        MDagPath mesh;
        MObject component;
        if (!it.getDagPath(mesh, component) || component.isNull() ||
            component.apiType() != MFn::kMeshPolygonComponent)
            continue;
        for (MItMeshPolygon face(mesh, component); !face.isDone(); face.next(), ++index) {
            if (firstFace < 0) {
                firstMesh = mesh;
                firstComponent = component;
                firstFace = face.index();
            }
            if (index == faceFrameCounter) {
                frameFace(mesh, face);
                ++faceFrameCounter;
                return;
            }
        }
    }
    if (firstFace < 0) {
        ++faceFrameCounter;
        return;
    }
    MItMeshPolygon face(firstMesh, firstComponent);
    frameFace(firstMesh, face);
    faceFrameCounter = 1;
}

// Averages the first selected mesh's selected vertices with Maya's own command, then pulls each back
// onto the surface as it was before, so that the vertices line up without shrinking the shape.
namespace {

// The averaging and the snap to the surface leave the two halves mirrored only as closely as the
// arithmetic goes, and the seam vertices near their seam: the worked side's positions are mirrored
// onto the other half exactly and the seam vertices put back on the seam.
void mirrorStraightened(const MDagPath& mesh, const MFnSingleIndexedComponent& selected) {
    const zemSeamMirror mirror(mesh);
    if (!mirror.on()) return;
    MFnMesh fnMesh(mesh);
    MPointArray points;
    fnMesh.getPoints(points, MSpace::kWorld);
    const int count = static_cast<int>(points.length());
    std::vector<char> chosen(points.length(), 0);
    for (int i = 0; i < selected.elementCount(); ++i)
        if (selected.element(i) >= 0 && selected.element(i) < count) chosen[selected.element(i)] = 1;
    const int other = topoSymmetry.activeSide == 2 ? 1 : 2;
    for (int v = 0; v < count; ++v) {
        if (!chosen[v]) continue;
        const int side = symVertexSide(v), c = symVertexCounterpart(v);
        if (side == 0)
            fnMesh.setPoint(v, points[v] + (mirror.point(points[v]) - points[v]) * 0.5, MSpace::kWorld);
        else if (side == other && c >= 0 && c < count && chosen[c])
            fnMesh.setPoint(v, mirror.point(points[c]), MSpace::kWorld);
    }
}

}  // namespace

void zemCtxCmd::straightenSelection() {
    MSelectionList kept, vertices;
    MGlobal::getActiveSelectionList(kept);
    MFnMeshData data;
    MObject reference = data.create();
    convertToVertices(kept, vertices);
    // On the symmetry mesh both halves straighten: the mirrors of the vertices join them.
    const int activeSide = topoSymmetry.activeSide;
    addMirroredComponents(vertices);
    topoSymmetry.activeSide = activeSide;
    MDagPath mesh;
    MObject component;
    if (vertices.length() == 0 || !vertices.getDagPath(0, mesh, component)) return;
    MFnMesh fnMesh(mesh);
    MFnMesh().copy(mesh.node(), reference);
    MFnMesh surface(reference);

    // The averaging commands and the tool's own step make one undo step: undone one by one, the first
    // undo would leave the points averaged.
    MGlobal::executeCommand("undoInfo -openChunk -chunkName \"zemCtx -straighten\"", false, false);
    MSelectionList item;
    item.add(mesh, component);
    MStringArray strings;
    item.getSelectionStrings(strings);
    if (strings.length() > 0) {
        const MString average = MString("polyAverageVertex -i 10 ") + melStringArrayLiteral(strings, false);
        const int repeats = gOptionTable[zemOptionSlot::numAvgForStraighten].intValue;
        for (int i = 0; i < repeats; ++i) MGlobal::executeCommand(average, true, true);
    }

    fnMesh.getPoints(gZemCmdPointsBefore, MSpace::kObject);
    MPointArray points;
    fnMesh.getPoints(points, MSpace::kObject);
    MFnSingleIndexedComponent selected(component);
    for (int i = 0; i < selected.elementCount(); ++i) {
        const int v = selected.element(i);
        if (v < 0 || v >= static_cast<int>(points.length())) continue;
        MPoint closest;
        if (surface.getClosestPoint(points[v], closest, MSpace::kObject)) fnMesh.setPoint(v, closest);
    }
    mirrorStraightened(mesh, selected);
    fnMesh.getPoints(gZemCmdPointsAfter, MSpace::kObject);
    gZemCmdMesh = mesh;
    gZemCmdMode = 1;
    runZemCmd();
    MGlobal::executeCommand("undoInfo -closeChunk", false, false);
    MGlobal::setActiveSelectionList(kept, MGlobal::kReplaceList);
}

// Projects the selection onto the slide target (in Quad Draw, the reference mesh when no target is
// set), entering the tool for it when another tool is current and going back afterwards.
void zemCtxCmd::shrinkWrapSelection() {
    const bool entered = enterZemTool();
    zemManipContext* context = currentManipContext;
    if (context && context->snapshot) {
        const bool quadDraw = getOptionString(zemOptionSlot::manipType) == "quadraw";
        const bool hasTarget = slideTargetMeshPath.fullPathName().length() > 0;
        if (hasTarget || (quadDraw && quadDrawMeshes.quadDrawReference.fullPathName().length() > 0)) {
            MSelectionList list;
            MGlobal::getActiveSelectionList(list);
            if (quadDraw) {
                MSelectionList hilited;
                MGlobal::getHiliteList(hilited);
                list.merge(hilited);
                if (!hasTarget) slideTargetMeshPath = quadDrawMeshes.quadDrawReference;
            }
            if (context->snapshot->loadSnapshotFromSelection(list, false, true)) {
                // The tool's step and the point edits the slide records make one undo step together:
                // each alone would leave the other to be undone by an undo that changes nothing.
                MGlobal::executeCommand("undoInfo -openChunk -chunkName \"zemCtx -shrinkWrap\"", false, false);
                snapshotStep(*context, [&] { slideToSurface(*context->snapshot); });
                MGlobal::executeCommand("undoInfo -closeChunk", false, false);
            }
            requestDeferredCommand(kDeferredUpdateCommandPanel);
        }
    }
    if (entered) MGlobal::executeCommand("invokeLastAction", false, true);
}
