// The symmetry state's life: switching on from a selected edge, switching off, telling the MEL side,
// and the topology callback.
#include "mesh/topoSymmetry.h"

#include <maya/MFn.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MPolyMessage.h>

#include "frame/melText.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"

zemTopoSymmetry topoSymmetry;

namespace {

void runSetSymMesh(const MString& meshName) {
    const std::string command = "vL_setSymMesh " + melStringLiteral(meshName.asChar());
    MGlobal::executeCommandOnIdle(MString(command.c_str()), false);
}

bool failEnable(MString& message, const char* text) {
    message = text;
    topoSymmetry.symMeshPath = MDagPath();
    runSetSymMesh("");
    return false;
}

MObject meshNodeOf(const MDagPath& path) {
    MDagPath shape(path);
    shape.extendToShape();
    return shape.node();
}

}  // namespace

bool enableSymmetryFromEdge(const MSelectionList& selection, MString& message) {
    // A new seam, not symmetry taken away: an undo past this switch-on to a mesh an earlier seam was
    // on for, which the new seam cannot follow, gives that seam back.
    switchSymmetryOff();
    forgetSuspendedSeam();
    MDagPath path;
    MObject component;
    if (selection.length() > 0) selection.getDagPath(0, path, component);
    if (selection.length() != 1 || component.isNull() || component.apiType() != MFn::kMeshEdgeComponent)
        return failEnable(message, "Selection must consist of 1 edge");

    MFnSingleIndexedComponent edges(component);
    MIntArray faces;
    MItMeshEdge edgeIt(path);
    int previous = 0;
    if (edges.elementCount() < 1 || !edgeIt.setIndex(edges.element(0), previous))
        faces.clear();
    else
        edgeIt.getConnectedFaces(faces);
    if (faces.length() != 2) return failEnable(message, "Selected edge must have 2 connected polygons");

    MFnMesh mesh(path);
    MIntArray polygonA, polygonB;
    mesh.getPolygonVertices(faces[0], polygonA);
    mesh.getPolygonVertices(faces[1], polygonB);
    if (!buildSymmetryMap(path, polygonA, polygonB, message)) {
        publishSymMesh();
        return false;
    }
    switchSymmetryOn(path);
    return true;
}

void switchSymmetryOn(const MDagPath& path) {
    MObject node = meshNodeOf(path);
    topoSymmetry.topologyCallbackId =
        MPolyMessage::addPolyTopologyChangedCallback(node, onSymTopologyChanged);
    topoSymmetry.symMeshPath = path;
    publishSymMesh();
    rememberSymmetryMoment();
}

void switchSymmetryOff() {
    if (topoSymmetry.topologyCallbackId != 0) {
        MMessage::removeCallback(topoSymmetry.topologyCallbackId);
        topoSymmetry.topologyCallbackId = 0;
    }
    if (symmetryActive()) {
        topoSymmetry.symMeshPath = MDagPath();
        runSetSymMesh("");
    }
    // A change seen before the map was dropped leaves nothing to re-validate.
    topoSymmetry.topologyChanged = false;
}

void clearSymmetry() {
    switchSymmetryOff();
    // The symmetry the undo steps had is given up with it: symmetry switched off or on by hand is not
    // an undo step, and an undo must not bring back what the user took away.
    forgetSuspendedSymmetry();
}

void publishSymMesh() {
    runSetSymMesh(topoSymmetry.symMeshPath.fullPathName());
}

void onSymTopologyChanged(MObject&, void*) {
    topoSymmetry.topologyChanged = true;
}
