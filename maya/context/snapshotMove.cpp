// The move of the snapshot: the total drag vector in the chosen space, mirrored for the other side.
#include <maya/MFnMesh.h>

#include "context/axisLocks.h"
#include "context/snapshotPlace.h"
#include "frame/zemOptionRows.h"
#include "manipulators/customManipFrame.h"

namespace {

MVector worldDelta(const zemMeshRecord& record, const MString& space, const MVector& delta) {
    if (space == "object") return delta * record.path.inclusiveMatrix();
    if (space == "custom") return delta * customManipFrame;
    return delta;
}

}  // namespace

void zemTransformSnapshot::moveSnapshot(const MVector& delta) {
    const MString space =
        getOptionString(zemOptionSlot::manipType) == "extrude" ? MString("local") : manipCoordSpaceNow();
    const bool local = space == "local";
    for (zemMeshRecord& record : records) {
        if (record.recordKind == 0) continue;
        const bool symmetric = onSymmetryMesh(record);
        const zemSlideChain chain = symmetric ? zemSlideChain::ownDrag : zemSlideChain::lastSuccess;
        zemPointPlacer placer(*this, record, true, chain);
        const MVector t = worldDelta(record, space, delta);
        for (unsigned i = 0; i < record.movedVertices.length(); ++i) {
            const int v = record.movedVertices[i];
            const MVector vector =
                local ? delta * record.vertexFrames[v] : mirrorDeltaForSide(record, v, t, symmetric);
            placer.placeMoved(static_cast<int>(i), record.startPoints[v] + vector);
        }
        if (placer.softSel) moveSoftVertices(record, placer, delta, t, local);
        placer.finish();
    }
}

void zemTransformSnapshot::moveSoftVertices(zemMeshRecord& record, zemPointPlacer& placer,
                                            const MVector& delta, const MVector& worldDelta, bool local) {
    MIntArray frameScratch;  // made on the first soft vertex without a frame
    MFnMesh mesh(record.path);
    for (unsigned j = 0; j < record.softVertices.length(); ++j) {
        const int s = record.softVertices[j];
        MVector& normal = record.normalSums[s];
        if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0) {
            mesh.getVertexNormal(s, normal, MSpace::kWorld);
            if (frameScratch.length() == 0) frameScratch = MIntArray(record.startPoints.length(), -1);
            vertexLocalFrame(record, s, frameScratch);
        }
        const MVector vector =
            local ? delta * record.vertexFrames[s] : mirrorDeltaForSide(record, s, worldDelta);
        placer.placeOther(s, record.startPoints[s] + vector * shapedSoftWeight(record, s));
    }
}
