// vL_doSelection and vL_zemCmd.
#include "selectionUndoCommands.h"

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>

int gZemCmdMode = 0;
MDagPath gZemCmdMesh;
MPointArray gZemCmdPointsBefore;
MPointArray gZemCmdPointsAfter;

void runZemCmd() {
    MGlobal::executeCommand("vL_zemCmd", true, true);
}

MStatus vL_doSelection::doIt(const MArgList& args) {
    return MS::kSuccess;
}

MStatus vL_zemCmd::doIt(const MArgList& args) {
    setCommandString("zemCmd");
    mode = gZemCmdMode;
    mesh = gZemCmdMesh;
    pointsBefore = gZemCmdPointsBefore;
    pointsAfter = gZemCmdPointsAfter;
    return MS::kSuccess;
}

void vL_zemCmd::setMeshPoints(MPointArray& points) {
    if (mode != 1 || mesh.fullPathName().length() == 0) return;
    MFnMesh(mesh).setPoints(points, MSpace::kWorld);
}

MStatus vL_zemCmd::undoIt() {
    setMeshPoints(pointsBefore);
    return MS::kSuccess;
}

MStatus vL_zemCmd::redoIt() {
    setMeshPoints(pointsAfter);
    return MS::kSuccess;
}

void* vL_doSelectionCreator() {
    return new vL_doSelection;
}

void* vL_zemCmdCreator() {
    return new vL_zemCmd;
}
