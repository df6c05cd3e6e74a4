// The Quad Draw mode's life: construction, entry with its refusals, the default cursor, the dots in
// Maya's refresh, the dot placed by a left press and the undo records of its actions.
#include "vLQuaDrawManipulator.h"

#include <windows.h>

#include <GL/glew.h>

#include <maya/MColor.h>
#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "overlay/redrawManager.h"

namespace {

// A connected inMesh means an upstream node still computes the shape's geometry, which is what
// counts as history here. The path must be a valid mesh shape, so enterMode tests isValid() first.
bool hasHistory(const MDagPath& shape) {
    MFnDagNode node(shape);
    return node.findPlug("inMesh").isConnected();
}

// Back to Maya's select tool once Maya is idle, and the command panel follows.
void leaveQuadDraw() {
    // Both requests are deferred, so enterMode returns normally before the tool changes.
    MGlobal::executeCommandOnIdle("setToolTo selectSuperContext");
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

}  // namespace

vLQuaDrawManipulator::vLQuaDrawManipulator() : vLManipulator(false, true) {
    ownsMouse = true;
}

vLQuaDrawManipulator::~vLQuaDrawManipulator() {
    pendingDeletes.clear();
    // Called from this destructor because virtual calls made during it still reach this class's
    // overrides, which a base destructor could no longer do.
    teardown();
}

void vLQuaDrawManipulator::enterMode() {
    quadDrawMeshes.quadDrawBuild = findHilitedOrSelectedMesh();
    const MDagPath build = quadDrawBuildMeshPath();
    const MDagPath reference = quadDrawReferenceMeshPath();
    // Both paths have to be valid for a clash. Entering with no build mesh is allowed, since
    // createBuildMesh can make one later.
    if (build.isValid() && reference.isValid() && build.fullPathName() == reference.fullPathName()) {
        MGlobal::executeCommand(
            "confirmDialog -t \"ZEM: Quad Draw\" -ma \"center\" -b \"Ok\" -m \"The live reference mesh cannot "
            "be the same as the build mesh (the selected or hilited mesh).\\nPlease choose a different "
            "reference mesh from the dropdown or select / hilite a different build mesh before engaging "
            "Quad Draw.\"",
            false, false);
        leaveQuadDraw();
        return;
    }
    if (!build.isValid() || !hasHistory(build)) return;

    // Starting from "ok" makes a skipped warning count as consent. Once the dialog runs, its
    // result replaces this, and any other answer leaves the mode.
    MString answer = "ok";
    if (gOptionTable[zemOptionSlot::skipQuaDrawWarning].intValue == 0) {
        const MString message = MString("To maximize polygon draw performance, Quad Draw will delete the "
                                        "history on ") +
                                quadDrawMeshes.quadDrawBuild.partialPathName() + ".";
        // The message is a MEL string inside the -uiScript string: its quotes are escaped once more.
        const MString script = MString("layoutDialog -t \"Quad Draw Warning\" -ui \"vL_quaDrawPrompt \\\"") +
                               message + "\\\"\"";
        MGlobal::executeCommand(script, answer, false, false);
    }
    if (answer != "ok") leaveQuadDraw();
}

void vLQuaDrawManipulator::setHandleCursor(int) {
    if (!currentManipContext) return;
    currentManipContext->setCursorId(gOptionTable[zemOptionSlot::invertedCursors].intValue != 0 ? 239 : 240);
}

int vLQuaDrawManipulator::draw(M3dView& view, bool) {
    MDagPath cameraPath;
    view.getCamera(cameraPath);
    const MVector viewDirection = MFnCamera(cameraPath).viewDirection(MSpace::kWorld);

    view.beginGL();
    glViewport(0, 0, view.portWidth(), view.portHeight());
    saveViewMatrices(view.deviceContext());

    // These three groups cover the blend, point and colour state changed below, so glPopAttrib
    // hands them back to Maya as they were. The viewport is not among them.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(5.0f);
    const MColor colour = getOptionColor(zemOptionSlot::hiliteColorAdd);
    glBegin(GL_POINTS);
    for (unsigned i = 0; i < quadDrawDotPoints.length(); ++i) {
        // The dot product is negative when the normal points towards the camera. A normal of
        // (0,0,1) seen along (0,0,-1) gives -1 and draws opaque; an edge-on dot gives 0 and draws
        // at half alpha. The small margin keeps nearly edge-on dots on the faded side.
        const bool facing = quadDrawDotNormals[i] * viewDirection < -0.005;
        glColor4f(colour.r, colour.g, colour.b, facing ? 1.0f : 0.5f);
        const MPoint& p = quadDrawDotPoints[i];
        glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
    glPopAttrib();
    view.endGL();
    return 0;
}

bool vLQuaDrawManipulator::addQuadDrawDotAtCursor(short x, short y) {
    MPoint point;
    MVector normal;
    bool backFacing = true;
    // A miss or a back-facing hit changes nothing. If the press itself missed, draggedDot is still
    // -1 and the first drag step that hits creates the dot.
    if (!castToReferenceMesh(x, y, point, normal, backFacing) || backFacing) return true;
    // The first hit appends and remembers the index: with four dots already there, the new one
    // gets index 4. Later hits overwrite that entry, so one press adds at most one dot. Points and
    // normals must stay parallel, as draw reads both by the same index.
    if (draggedDot == -1) {
        quadDrawDotPoints.append(point);
        quadDrawDotNormals.append(normal);
        draggedDot = static_cast<int>(quadDrawDotPoints.length()) - 1;
    } else {
        quadDrawDotPoints[draggedDot] = point;
        quadDrawDotNormals[draggedDot] = normal;
    }
    dotsAsLeft = quadDrawDotPoints;
    return true;
}

zemCtxCmd* vLQuaDrawManipulator::openQuadDrawRecord(int kind) {
    // Without a context or a command this returns null and pendingCommand stays null, which turns
    // the matching closeQuadDrawRecord into a no-op.
    pendingCommand = currentManipContext ? currentManipContext->newToolCommandOfKind(kind) : nullptr;
    if (!pendingCommand) return nullptr;
    // A kEditMeshPoints record gets no before state here, because it concerns vertices and not
    // dots.
    if (kind == kEditQuadDrawMesh || kind == kEditQuadDrawDots) {
        pendingCommand->pointsBefore = quadDrawDotPoints;
        pendingCommand->normalsBefore = quadDrawDotNormals;
    }
    dotsAsLeft = quadDrawDotPoints;
    if (kind == kEditQuadDrawMesh) copyBuildMesh(pendingCommand->meshCopyBefore, quadDrawBuildMeshPath());
    return pendingCommand;
}

void vLQuaDrawManipulator::closeQuadDrawRecord(bool keep) {
    if (!pendingCommand) return;
    if (keep) {
        // This mirrors the kinds snapshotted at opening, so a record with dots before also has
        // dots after.
        if (pendingCommand->editKind != kEditMeshPoints) {
            pendingCommand->pointsAfter = quadDrawDotPoints;
            pendingCommand->normalsAfter = quadDrawDotNormals;
        }
        if (pendingCommand->editKind == kEditMeshPoints)
            MFnMesh(quadDrawBuildMeshPath()).getPoints(pendingCommand->objectPointsAfter, MSpace::kObject);
        if (pendingCommand->editKind == kEditQuadDrawMesh) {
            // The path is taken at closing because the action may have created the build mesh
            // after the record was opened.
            pendingCommand->meshPath = quadDrawMeshes.quadDrawBuild;
            copyBuildMesh(pendingCommand->meshCopyAfter, quadDrawBuildMeshPath());
        }
        // The after state has to be complete by this point, as finalize ends the record.
        pendingCommand->finalize();
    } else {
        pendingCommand->cancel();
    }
    // Clearing the pointer makes a second close harmless. The command is not deleted here.
    pendingCommand = nullptr;
}
