// Copies of the build mesh and writing them back, the history the build mesh must not keep, and the
// shrink-wrap onto the reference surface.
#include "quadDrawState.h"

#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MFnVectorArrayData.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>

#include "context/selectionUndoCommands.h"
#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/viewServices.h"

namespace {

bool inMeshConnected(const MDagPath& shape) {
    return MFnDagNode(shape).findPlug("inMesh").isConnected();
}

}  // namespace

void freeQuadDrawMeshCopy(quadDrawMeshCopy& copy) {
    copy.meshData = MObject::kNullObj;
}

void copyBuildMesh(quadDrawMeshCopy& copy, const MDagPath& path) {
    MFnMeshData data;
    copy.meshData = data.create();
    MFnMesh mesh;
    mesh.copy(MFnDagNode(path).object(), copy.meshData);
}

bool applyQuadDrawMesh(const quadDrawMeshCopy& copy, MDagPath path) {
    // Without a shape the plugs and the copy would land on the transform: nothing is written.
    if (!path.extendToShape()) {
        MGlobal::displayError("ZEM [apply]: Couldn't get shape under transform");
        return false;
    }
    // A copy without faces is written too: undoing the first build of a new build mesh empties it.
    MFnMesh source;
    if (copy.meshData.isNull() || !source.setObject(copy.meshData)) {
        MGlobal::displayWarning("ZEM: There must be at least one face present");
        return false;
    }
    if (inMeshConnected(path)) {
        MGlobal::displayError("ZEM: Cannot apply changes to a mesh with history.");
        return false;
    }
    MFnDagNode shapeNode(path);
    MFnVectorArrayData noTweaks;
    MObject empty = noTweaks.create(MVectorArray());
    shapeNode.findPlug("pnts").setValue(empty);

    MFnMesh shape(path);
    shape.copyInPlace(copy.meshData);
    // Adding and removing a face makes every view redraw the new topology.
    MPointArray quad;
    quad.append(MPoint(0, 0, 0));
    quad.append(MPoint(10, 0, 0));
    quad.append(MPoint(10, 10, 0));
    quad.append(MPoint(0, 10, 0));
    int face = -1;
    if (shape.addPolygon(quad, face, false, 1e-10)) shape.deleteFace(face);
    return true;
}

bool refreshBuildMesh() {
    const MDagPath build = quadDrawBuildMeshPath();
    if (!build.isValid()) {
        forceRefreshViews();
        return true;
    }
    if (inMeshConnected(build)) {
        MGlobal::displayError("ZEM: Cannot apply to a mesh with history.");
        return false;
    }
    // An empty build mesh has no tweaks to bake, and writing it back would be refused for want of a
    // face: the next build starts on it as it is.
    if (MFnMesh(build).numPolygons() == 0) {
        forceRefreshViews();
        return true;
    }
    quadDrawMeshCopy copy;
    copyBuildMesh(copy, build);
    const bool applied = applyQuadDrawMesh(copy, build);
    freeQuadDrawMeshCopy(copy);
    forceRefreshViews();
    return applied;
}

bool deleteBuildHistory() {
    const MDagPath build = quadDrawBuildMeshPath();
    if (!build.isValid()) return true;
    if (inMeshConnected(build)) {
        MGlobal::executeCommand("delete -ch " + build.fullPathName(), true, true);
        if (inMeshConnected(build)) {
            reportIncidentOnce(gPluginGlobals.mainWindow, "quadDrawManip", 1230);
            return false;
        }
    }
    MFnMesh(build).syncObject();
    return true;
}

void shrinkWrapBuildMesh() {
    const MDagPath reference = quadDrawReferenceMeshPath();
    if (!reference.isValid()) return;
    MDagPath target;
    if (getOptionString(zemOptionSlot::manipType) == "quadraw")
        target = quadDrawMeshes.quadDrawBuild;
    else
        target = findHilitedOrSelectedMesh();
    MDagPath targetShape = target;
    if (!target.isValid() || !targetShape.extendToShape()) return;

    gZemCmdMesh = target;
    MFnMesh mesh(targetShape);
    mesh.getPoints(gZemCmdPointsBefore, MSpace::kObject);
    MPointArray before, after;
    mesh.getPoints(before, MSpace::kWorld);
    after = before;
    gZemCmdMode = 1;
    MFnMesh surface(reference);
    for (unsigned i = 0; i < after.length(); ++i)
        surface.getClosestPoint(before[i], after[i], MSpace::kWorld);
    mesh.setPoints(after, MSpace::kWorld);
    mesh.getPoints(gZemCmdPointsAfter, MSpace::kObject);
    runZemCmd();
}
