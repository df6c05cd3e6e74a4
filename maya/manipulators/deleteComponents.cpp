// Delete: the selected components, or the pre-selected one, with Maya's delete commands; with Ctrl the
// faces go and the border of the hole stays selected as edges.
#include <windows.h>

#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItSelectionList.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <vector>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/vLManipulator.h"
#include "mesh/fanSeparation.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/symmetrySelection.h"
#include "overlay/hiliteRedraw.h"

namespace {

bool holdsMeshComponents(const MSelectionList& list) {
    for (MItSelectionList it(list, MFn::kMeshComponent); !it.isDone(); it.next())
        if (it.hasComponents()) return true;
    return false;
}

// The edges of every selected face, one edge component per mesh.
MSelectionList edgesOfSelectedFaces(const MSelectionList& list) {
    MSelectionList edges;
    for (MItSelectionList it(list, MFn::kMeshPolygonComponent); !it.isDone(); it.next()) {
        MDagPath mesh;
        MObject faces;
        if (!it.getDagPath(mesh, faces) || faces.isNull()) continue;
        MFnSingleIndexedComponent fn;
        MObject component = fn.create(MFn::kMeshEdgeComponent);
        for (MItMeshPolygon face(mesh, faces); !face.isDone(); face.next()) {
            MIntArray faceEdges;
            face.getEdges(faceEdges);
            fn.addElements(faceEdges);
        }
        edges.add(mesh, component, true);
    }
    return edges;
}

// The mesh shapes whose components the list holds.
std::vector<MDagPath> meshesWithComponents(const MSelectionList& list) {
    std::vector<MDagPath> shapes;
    for (MItSelectionList it(list, MFn::kMeshComponent); !it.isDone(); it.next()) {
        MDagPath shape;
        MObject components;
        if (!it.getDagPath(shape, components) || components.isNull() || !shape.extendToShape()) continue;
        if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) shapes.push_back(shape);
    }
    return shapes;
}

// What the delete left with faces meeting only at a vertex gets a vertex per fan, recorded as a step
// of the open undo chunk, so that the deletion and this stay one undo step.
void separateFansLeftBy(const std::vector<MDagPath>& shapes, zemManipContext* context) {
    for (const MDagPath& shape : shapes) {
        MObject separated;
        if (!shape.isValid() || !separatePinchedFans(shape.node(), separated)) continue;
        // Written into a mesh fed by construction history, the separation would last only until that
        // history is next evaluated (the next operation on the mesh): the pinched vertex would come
        // back. The history goes first, in the same undo step, as it does for Quad Draw's edits.
        MFnDagNode node(shape);
        if (node.findPlug("inMesh").isConnected()) {
            MGlobal::executeCommand("delete -ch " + shape.fullPathName(), false, true);
            if (node.findPlug("inMesh").isConnected()) continue;
            MGlobal::displayWarning("ZEM: The deletion left faces meeting only at a vertex: each got a vertex "
                                    "of its own, and the mesh's construction history was deleted to keep them "
                                    "apart.");
        }
        zemCtxCmd* step = context->newToolCommandOfKind(kEditMeshFaces);
        if (!step) continue;
        step->meshPath = shape;
        copyBuildMesh(step->meshCopyBefore, shape);
        step->meshCopyAfter.meshData = separated;
        // Writing the mesh drops its components from the selection; the numbers they go by stay.
        MSelectionList selected;
        MGlobal::getActiveSelectionList(selected);
        MFnMesh(shape).copyInPlace(separated);
        MGlobal::setActiveSelectionList(selected, MGlobal::kReplaceList);
        step->finalize();
    }
}

// A mesh fed by construction history may hold what that history does not give: a separation of fans
// an earlier deletion left, kept in the shape alone. The deletion's history node computes from the
// history, and undoing it evaluates the history again, which would bring the pinched vertex back. The
// mesh as the deletion found it is recorded as the first step of the open undo chunk, so that the
// chunk's undo ends by putting it back.
void keepMeshesFedByHistory(const std::vector<MDagPath>& shapes, zemManipContext* context) {
    for (const MDagPath& shape : shapes) {
        if (!shape.isValid() || !MFnDagNode(shape).findPlug("inMesh").isConnected()) continue;
        zemCtxCmd* step = context->newToolCommandOfKind(kEditMeshFaces);
        if (!step) continue;
        step->meshPath = shape;
        copyBuildMesh(step->meshCopyBefore, shape);
        copyBuildMesh(step->meshCopyAfter, shape);
        step->finalize();
    }
}

MString joined(const MStringArray& items) {
    MString text;
    for (unsigned i = 0; i < items.length(); ++i) {
        if (i) text += " ";
        text += items[i];
    }
    return text;
}

}  // namespace

void vLManipulator::deleteSelectedComponents() {
    zemManipContext* context = currentManipContext;
    hiliteRedraw* hilite = getHiliteRedraw();
    // The component under the cursor, as the user saw it when pressing the key.
    MSelectionList underCursor;
    if (hasHilite(hilite)) addHiliteToSelection(hilite, underCursor);
    // A gesture still running (Delete tapped in the middle of a drag) ends first, as its release would:
    // what it did is its own step, and its later steps would otherwise write into the mesh the deletion
    // renumbered, with no step for undo to take back. The guard of the commands below cannot see it,
    // since the context is busy while they run.
    if (context) context->endDragForOutsideChange();
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    // The context's own selection handling leaves the changes made here alone.
    if (context) context->busy = true;

    const bool hadComponents = holdsMeshComponents(list);
    // Whole objects selected and a component under the cursor: the component (and its mirror) is what
    // goes, never the objects with it. With nothing under the cursor the selection goes as it is.
    if (!hadComponents && underCursor.length() != 0) {
        list = underCursor;
        addMirroredComponents(list);
        MGlobal::setActiveSelectionList(list, MGlobal::kReplaceList);
    } else if (hadComponents && symmetryActive()) {
        // On the symmetry mesh both halves lose the same components, however the selection was made
        // (with MEL, with Maya's tools): the mesh stays symmetric.
        addMirroredComponents(list);
        MGlobal::setActiveSelectionList(list, MGlobal::kReplaceList);
    }

    const MSelectionList faceEdges = edgesOfSelectedFaces(list);
    const std::vector<MDagPath> shapes = meshesWithComponents(list);
    const bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    // The fans a deletion leaves meeting at a vertex are separated inside the same undo step. The
    // separation keeps the numbers of the faces, the vertices and the edges of the first fans, so the
    // border the Ctrl form selects stays selected.
    const bool separate = context && context == currentManipContext && !shapes.empty();
    if (separate) {
        MGlobal::executeCommand("undoInfo -openChunk", false, false);
        keepMeshesFedByHistory(shapes, context);
    }
    if (!ctrl) {
        MGlobal::executeCommand("doDelete", true, true);
        if (separate) separateFansLeftBy(shapes, context);
    } else if (faceEdges.isEmpty()) {
        MGlobal::executeCommand("performPolyDeleteElements; select -cl;", true, true);
        if (separate) separateFansLeftBy(shapes, context);
    } else {
        MString text;
        if (hadComponents) {
            MStringArray edgeNames;
            faceEdges.getSelectionStrings(edgeNames);
            text = MString("string $thisSet = `sets`; sets -add $thisSet ") + joined(edgeNames) + "; ";
            clearHilite(hilite);
        }
        MString command = text + " doDelete; ";
        command += text.length() ? "; select `sets -q $thisSet`; delete $thisSet;" : " select -cl;";
        MGlobal::executeCommand(command, true, true);
        if (separate) separateFansLeftBy(shapes, context);
        if (currentManipContext && getOptionString(zemOptionSlot::selType) != "edge")
            currentManipContext->setSelectionMode("edge");
    }

    if (separate) MGlobal::executeCommand("undoInfo -closeChunk", false, false);

    // The counterparts of the mesh as it now stands.
    if (symmetryActive()) revalidateSymmetry();

    // Whatever Maya made of the commands, the context takes the selection as it now stands.
    if (context && context == currentManipContext) {
        context->busy = false;
        context->reloadSelection();
    }
}
