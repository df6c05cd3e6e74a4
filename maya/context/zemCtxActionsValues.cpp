// zemCtx's values of the other tools: Quad Draw's meshes and dots and the highlighted component, the
// slide target, the parameters of the live extrude, bevel and bridge operations, and the connect data.
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include "context/zemCtxCmd.h"
#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "mesh/meshRecord.h"
#include "mesh/symmetrySelection.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewServices.h"
#include "split/connectServices.h"
#include "topology_tools/extrudeModeState.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

// This reads the stored manipType option alone, so it can be true while no tool context exists;
// toolInMode adds that check.
bool inMode(const char* mode) {
    return getOptionString(zemOptionSlot::manipType) == mode;
}

// The tool is active with its manipulator node, in the given mode.
bool toolInMode(const char* mode) {
    // The order matters: the context pointer is tested before manipContainer is read through it,
    // so a call without the tool gives false.
    return currentManipContext && currentManipContext->manipContainer && inMode(mode);
}

// The operation the current press started is of this kind and still has nodes in the scene.
bool liveOperationOfKind(int kind) {
    // The kind is compared first, so the scene is asked about nodes only for an operation of the
    // wanted kind.
    return currentManipContext && currentManipContext->polyOpParams.kind == kind &&
           anyObjectExists(currentManipContext->polyOpParams);
}

// The list is returned by value, so a caller keeps what was selected at the call even if it
// changes the selection afterwards.
MSelectionList activeSelection() {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    return active;
}

// The highlighted component with its mirrors becomes the selection, when nothing is selected.
void selectHilitedComponent() {
    // An existing selection wins. This also means the replacing select below has nothing of the
    // user's to discard.
    if (activeSelection().length() != 0) return;
    hiliteRedraw* hilite = getHiliteRedraw();
    const bool quadDraw = currentManipContext && inMode("quadraw");
    // In Quad Draw the hit is copied aside first, because the highlight is cleared at the end,
    // after the list has been built from it.
    if (quadDraw) assignHitRecord(hilite->current, quadDrawSavedHilite);
    MSelectionList list;
    addHiliteToSelection(hilite, list);
    // Mirrors join the list before the single select command; a second replacing select would drop
    // the first component.
    addMirroredComponents(list);
    MGlobal::selectCommand(list, MGlobal::kReplaceList);
    if (quadDraw) clearHilite(hilite);
}

}  // namespace

// The return value tells whether the action code belongs to this group, not whether it worked: a
// refused value still returns true and reports through status, while an unknown code returns false
// and leaves status alone.
bool zemCtxCmd::runToolValueAction(MStatus& status) {
    // Only passed on to polyOpKindForSelection; no case here reads it afterwards.
    int componentType = 0;
    switch (actionCode) {
        // Quad Draw
        case kCtxActionSetRefMesh:
            if (!setQuadDrawReference(refMeshName)) status = MS::kFailure;
            return true;
        case kCtxActionQueryRefMesh:
            setResult(quadDrawMeshes.quadDrawReference.fullPathName());
            return true;
        case kCtxActionSetAppendMesh:
            findDagPathByName(appendMeshName, quadDrawMeshes.quadDrawBuild);
            return true;
        case kCtxActionQueryAppendMesh:
            setResult(quadDrawMeshes.quadDrawBuild.fullPathName());
            return true;
        case kCtxActionQuadDrawShrinkWrap:
            shrinkWrapBuildMesh();
            return true;
        case kCtxActionQuadDrawAddPoint:
            addQuadDrawDot(quadDrawPoint);
            return true;
        case kCtxActionQuadDrawClearDots:
            // Points and normals are emptied together so that neither list keeps entries for dots
            // that are gone; the refresh then redraws the views.
            quadDrawDotPoints.clear();
            quadDrawDotNormals.clear();
            forceRefreshViews();
            return true;
        case kCtxActionSelectHilite:
            selectHilitedComponent();
            return true;

        // The slide target
        case kCtxActionSetSlideMesh:
            findDagPathByName(slideMeshName, slideTargetMeshPath);
            return true;
        case kCtxActionQuerySlideMesh:
            setResult(slideTargetMeshPath.fullPathName());
            return true;

        // The live operation's parameters
        case kCtxActionExtrudeVert:
        case kCtxActionExtrudePoly:
        case kCtxActionBevelEdge:
        case kCtxActionExtrudeVertDivisions: {
            // Indexed by the distance from kCtxActionExtrudeVert, so the four action codes must
            // stay consecutive and in this order. For kCtxActionBevelEdge the index is 2, which
            // picks kPolyOpBevel; index 3, the divisions, needs a vertex extrude again.
            static const int kinds[] = {kPolyOpExtrudeVertex, kPolyOpExtrudeFace, kPolyOpBevel,
                                        kPolyOpExtrudeVertex};
            // With no matching live operation the value is dropped and the call still succeeds.
            if (!liveOperationOfKind(kinds[actionCode - kCtxActionExtrudeVert])) return true;
            // Starts true because the divisions branch yields no verdict, so that action cannot
            // fail here.
            bool set = true;
            if (actionCode == kCtxActionExtrudeVert)
                set = setVertexExtrudeSize(extrudeVertWidth, extrudeVertLength);
            if (actionCode == kCtxActionExtrudePoly) set = setExtrudeLocalZ(extrudePolyValue);
            if (actionCode == kCtxActionBevelEdge) set = setBevelOffset(bevelOffsetArg);
            if (actionCode == kCtxActionExtrudeVertDivisions) setVertexExtrudeDivisions(extrudeVertDivisionsArg);
            // A value the guard refused said why.
            if (!set) status = MS::kFailure;
            refreshViews(false, false);
            return true;
        }
        case kCtxActionSetBridgeCurveType:
            if (toolInMode("bridge")) setBridgeCurveType(bridgeCurveTypeArg);
            return true;
        case kCtxActionQueryBridgeCurveType:
            // Outside bridge mode no result is set at all, unlike the keep-faces query below,
            // which answers false.
            if (toolInMode("bridge")) setResult(getBridgeCurveType());
            return true;
        case kCtxActionQueryKeepFacesTogether:
            // Called before the flag is read, as the edit below does before writing it, so both
            // start from the same state.
            if (toolInMode("extrude")) followLiveExtrusion();
            setResult(toolInMode("extrude") ? getKeepFacesTogether() : false);
            return true;
        case kCtxActionSetKeepFacesTogether:
            if (toolInMode("extrude")) {
                followLiveExtrusion();
                setKeepFacesTogether(keepFacesTogetherArg);
            }
            return true;
        case kCtxActionGoodForBridge:
            // Either condition is enough, and the mode test looks at the option alone, so bridge
            // mode answers true for whatever is selected.
            setResult(checkBridgeSelection(activeSelection()) || inMode("bridge"));
            return true;
        case kCtxActionGoodForExtrude: {
            // Asked with kPolyOpNone, where the bevel query passes kPolyOpBevel; edge, face and
            // vertex extrudes all count as good.
            const int kind = polyOpKindForSelection(activeSelection(), kPolyOpNone, componentType);
            setResult(kind == kPolyOpExtrudeEdge || kind == kPolyOpExtrudeFace || kind == kPolyOpExtrudeVertex);
            return true;
        }
        case kCtxActionGoodForBevel: {
            const int kind = polyOpKindForSelection(activeSelection(), kPolyOpBevel, componentType);
            // A vertex extrude counts as good for bevel too, whereas a face or edge extrude kind
            // gives false.
            setResult(kind == kPolyOpBevel || kind == kPolyOpExtrudeVertex);
            return true;
        }
        case kCtxActionStickyIsDown:
            setResult(gPluginGlobals.hotkeyHeld != 0);
            return true;

        // Connect
        case kCtxActionNumConnItems:
            setResult(countConnectItems());
            return true;
        case kCtxActionConnItemSel:
            setResult(connectItemSelection(connItemIndex));
            return true;
        case kCtxActionGetSplitCmd:
            setResult(getConnectSplitCmd(splitObjects));
            return true;
        case kCtxActionCanDoConnect:
            // Without the tool or its manipulator node the answer is false and canConnectSelection
            // is not called; the current mode plays no part.
            setResult(currentManipContext && currentManipContext->manipContainer ? canConnectSelection() : false);
            return true;
        default:
            return false;
    }
}
