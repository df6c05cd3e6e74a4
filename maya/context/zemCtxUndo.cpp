// Undo and redo of a zemCtx tool command: each edit kind puts back its stored state by value.
#include "zemCtxCmd.h"

#include <maya/MDGModifier.h>
#include <maya/MDagModifier.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>

#include "split/connectServices.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"

void zemCtxCmd::putBack(bool before) {
    // An operation's creating command is undone (redone) with the step, on idle.
    auto replayPolyOp = [&] { before ? undoPolyOpOnIdle(polyOpParams) : redoPolyOpOnIdle(polyOpParams); };
    // The operation a press made for its drag is held by the drag's step. The press picked what it
    // worked on outside the queue, so the undo gives back the selection it found.
    auto putBackPressOperation = [&] {
        if (before) {
            commands->undoIt();
            MGlobal::setActiveSelectionList(selectionBeforePressOperation, MGlobal::kReplaceList);
        } else {
            commands->doIt();
        }
    };
    switch (editKind) {
        case kEditManipDrag:
            // The points go back on the extruded mesh before the extrusion goes, and come after it.
            if (before) {
                snapshot.restoreStartState();
                if (commands) putBackPressOperation();
            } else {
                if (commands) putBackPressOperation();
                snapshot.applyFinalState();
            }
            if (!commands) replayPolyOp();  // a drag of an operation's new components
            break;
        case kEditPolyOp:
            if (commands)
                putBackPressOperation();
            else
                replayPolyOp();
            break;
        case kEditQuadDrawMesh:
            if (madeBuildMesh && !before && buildMeshRemoval) {
                buildMeshRemoval->undoIt();
                buildMeshRemoval.reset();
                if (!quadDrawBuildMeshPath().isValid()) quadDrawMeshes.quadDrawBuild = meshPath;
            }
            if (meshPath.isValid()) applyQuadDrawMesh(before ? meshCopyBefore : meshCopyAfter, meshPath);
            if (madeBuildMesh && before && meshPath.isValid()) {
                buildMeshRemoval = std::make_shared<MDagModifier>();
                buildMeshRemoval->deleteNode(meshPath.node());
                buildMeshRemoval->doIt();
            }
            [[fallthrough]];
        case kEditQuadDrawDots:
            if (currentManipContext) {
                quadDrawDotPoints = before ? pointsBefore : pointsAfter;
                quadDrawDotNormals = before ? normalsBefore : normalsAfter;
            }
            break;
        case kEditMeshPoints: {
            // Stored points are absolute, so they go back whichever tool is current.
            MStatus status;
            MFnMesh mesh(meshPath, &status);
            MPointArray& object = before ? objectPointsBefore : objectPointsAfter;
            if (!status) break;
            if (object.length() != 0 && object.length() == static_cast<unsigned>(mesh.numVertices()))
                mesh.setPoints(object, MSpace::kObject);
            else
                mesh.setPoints(before ? pointsBefore : pointsAfter, MSpace::kWorld);
            break;
        }
        case kEditMeshFaces: {
            MStatus status;
            MFnMesh mesh(meshPath, &status);
            if (status) mesh.copyInPlace(before ? meshCopyBefore.meshData : meshCopyAfter.meshData);
            break;
        }
        case kEditCommands:
            if (commands) before ? commands->undoIt() : commands->doIt();
            break;
        case kEditConnectValues:
            connectOptions.slide = before ? slideBefore : slideAfter;
            connectOptions.pinch = before ? pinchBefore : pinchAfter;
            connectOptions.segments = before ? segmentsBefore : segmentsAfter;
            break;
        default:
            break;
    }
}

MStatus zemCtxCmd::undoIt() {
    putBack(true);
    requestDeferredCommand(kDeferredRefresh);
    return MS::kSuccess;
}

MStatus zemCtxCmd::redoIt() {
    putBack(false);
    requestDeferredCommand(kDeferredRefresh);
    return MS::kSuccess;
}
