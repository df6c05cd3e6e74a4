// Delete: the selected components, or the pre-selected one, with Maya's delete commands; with Ctrl the
// faces go and the border of the hole stays selected as edges.
#include <windows.h>

#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/vLManipulator.h"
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
    // A gesture still running (Delete tapped in the middle of a drag) ends first, as its release would:
    // what it did is its own step, and its later steps would otherwise write into what the deletion
    // left, with no step for undo to take back. The guard of the commands below cannot see it, since the
    // context is busy while they run.
    if (context) context->endDragForOutsideChange();
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    // The context's own selection handling leaves the changes made here alone.
    if (context) context->busy = true;

    const bool hadComponents = holdsMeshComponents(list);
    hiliteRedraw* hilite = getHiliteRedraw();
    // Whole objects selected and a component under the cursor: the component (and its mirror) is what
    // goes, never the objects with it. With nothing under the cursor the selection goes as it is.
    if (!hadComponents && hasHilite(hilite)) {
        list.clear();
        addHiliteToSelection(hilite, list);
        addMirroredComponents(list);
        MGlobal::setActiveSelectionList(list, MGlobal::kReplaceList);
    } else if (hadComponents && symmetryActive()) {
        // On the symmetry mesh both halves lose the same components, however the selection was made
        // (with MEL, with Maya's tools): the mesh stays symmetric.
        addMirroredComponents(list);
        MGlobal::setActiveSelectionList(list, MGlobal::kReplaceList);
    }

    const MSelectionList faceEdges = edgesOfSelectedFaces(list);
    const bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    if (!ctrl) {
        MGlobal::executeCommand("doDelete", true, true);
    } else if (faceEdges.isEmpty()) {
        MGlobal::executeCommand("performPolyDeleteElements; select -cl;", true, true);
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
        if (currentManipContext && getOptionString(zemOptionSlot::selType) != "edge")
            currentManipContext->setSelectionMode("edge");
    }

    // The counterparts of the mesh as it now stands.
    if (symmetryActive()) revalidateSymmetry();

    // Whatever Maya made of the commands, the context takes the selection as it now stands.
    if (context && context == currentManipContext) {
        context->busy = false;
        context->reloadSelection();
    }
}
