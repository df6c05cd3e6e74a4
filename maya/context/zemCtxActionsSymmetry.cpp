// zemCtx's symmetry: turning it on from the selected or highlighted edge, off, asking and re-checking
// it, and making the selected vertices symmetric by mirroring their counterparts across the seam.
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/melText.h"
#include "mesh/seamMirror.h"
#include "mesh/selectionHelpers.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"
#include "overlay/hiliteRedraw.h"

namespace {

// The dialog runs on idle, outside the command; the sticky keys held for the command are let go.
void confirmOnIdle(const char* title, const MString& message) {
    MGlobal::executeCommandOnIdle(MString("confirmDialog -t \"") + title + "\" -m \"" +
                                  melStringBody(message.asChar()).c_str() + "\"; vL_releaseAllStickies;");
}

// The highlighted edge as a one-item selection; false when the highlight holds no edge.
bool hilitedEdge(MSelectionList& list) {
    const zemHitRecord& hit = getHiliteRedraw()->current;
    if (!hit.valid || hit.kind != MFn::kMeshEdgeComponent) return false;
    MFnSingleIndexedComponent edge;
    MObject component = edge.create(MFn::kMeshEdgeComponent);
    edge.addElement(hit.index);
    list.add(hit.meshPath, component);
    return true;
}

// Symmetry decides which vertices an edit moves and where the manipulator sits: the loaded selection
// is read again under the new map.
void reloadForSymmetry() {
    if (currentManipContext) currentManipContext->reloadSelection();
}

}  // namespace

bool zemCtxCmd::runSymmetryAction(MStatus& /*status*/) {
    switch (actionCode) {
        case kCtxActionSymmetrize: {
            MSelectionList active;
            MGlobal::getActiveSelectionList(active);
            MString message;
            if (!enableSymmetryFromEdge(active, message)) confirmOnIdle("ZEM: Symmetry", message);
            reloadForSymmetry();
            return true;
        }
        case kCtxActionHiliteSymmetrize: {
            MSelectionList edge;
            MString message;
            if (hilitedEdge(edge) && !enableSymmetryFromEdge(edge, message)) MGlobal::displayError(message);
            reloadForSymmetry();
            return true;
        }
        case kCtxActionDesymmetrize:
            clearSymmetry();
            reloadForSymmetry();
            return true;
        case kCtxActionQuerySymmetry:
            setResult(topoSymmetry.symMeshPath.fullPathName().length() > 0 &&
                      topoSymmetry.symMeshPath.isValid());
            return true;
        case kCtxActionRebuildSymmetry:
            if (!currentManipContext) {
                // The tool left between an undo in its gesture and the quiet moment after it: the
                // mesh that undo gave back has the symmetry it had all the same, or the tool would
                // come back to it with symmetry off and the next undo to it would switch it on.
                if (symmetryResumeOwed() && !symmetryActive()) resumeSymmetry();
                return true;
            }
            // Off after a topology change, symmetry comes back when the mesh fits its seam again.
            if (!symmetryActive() && hasSuspendedSymmetry()) {
                // Symmetry coming back would reload the selection under a running gesture, whose
                // undo step then starts from points it had already moved: the gesture keeps what its
                // press loaded, and symmetry comes back at the first quiet moment after it.
                if (currentManipContext->dragRunning()) {
                    requestDeferredCommand(kDeferredRebuildSymmetry);
                    return true;
                }
                if (resumeSymmetry()) reloadForSymmetry();
            } else {
                revalidateSymmetry();
            }
            return true;
        case kCtxActionSelSym:
            selectSymmetric();
            return true;
        default:
            return false;
    }
}

// Every selected vertex on the active side takes the mirror image of its counterpart's position, as
// one undo step of the mesh's points.
void zemCtxCmd::selectSymmetric() {
    const zemTopoSymmetry& symmetry = topoSymmetry;
    if (!symmetry.seamIsPlanar) {
        MGlobal::executeCommandOnIdle(
            "confirmDialog -t \"ZEM: Could not symmetrize\" -m \"Symmetry seam is non-planar\"; "
            "vL_releaseAllStickies; ");
        return;
    }
    MSelectionList active, vertices;
    MGlobal::getActiveSelectionList(active);
    convertToVertices(active, vertices);
    MDagPath mesh;
    MObject component;
    bool found = false;
    for (MItSelectionList it(vertices); !it.isDone() && !found; it.next())
        found = it.getDagPath(mesh, component) && isSymmetryObject(mesh);
    if (!found) return;

    MFnMesh fnMesh(mesh);
    MPointArray before, after;
    fnMesh.getPoints(before, MSpace::kWorld);
    after = before;
    // The seam's plane as the mesh stands now, also after its transform moved.
    const zemSeamMirror mirror(mesh);
    const int points = static_cast<int>(before.length());
    MFnSingleIndexedComponent selected(component);
    for (int i = 0; i < selected.elementCount(); ++i) {
        const int v = selected.element(i);
        if (v < 0 || v >= points || symVertexSide(v) != symmetry.activeSide) continue;
        // A counterpart the map does not know, or one beyond a mesh that changed since the map was
        // checked, has no position to mirror.
        const int c = symVertexCounterpart(v);
        if (c < 0 || c >= points) continue;
        after[v] = mirror.point(before[c]);
    }

    // Only the moved points are written: the others would come back from world space a last digit off.
    MPointArray objectBefore, objectAfter;
    fnMesh.getPoints(objectBefore, MSpace::kObject);
    for (int v = 0; v < points; ++v)
        if (after[v] != before[v]) fnMesh.setPoint(v, after[v], MSpace::kWorld);
    fnMesh.getPoints(objectAfter, MSpace::kObject);

    // With the tool active the step is a tool command of the context; without it, this call carries
    // the step itself.
    zemCtxCmd* step = currentManipContext ? currentManipContext->newToolCommandOfKind(kEditMeshPoints) : this;
    if (step) {
        step->editKind = kEditMeshPoints;
        step->meshPath = mesh;
        step->pointsBefore = before;
        step->pointsAfter = after;
        step->objectPointsBefore = objectBefore;
        step->objectPointsAfter = objectAfter;
        if (step == this)
            undoable = true;
        else
            step->finalize();
    }
    requestDeferredCommand(kDeferredUpdateManips);
}
