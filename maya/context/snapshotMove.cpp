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
        const MPoint* start = firstElement(record.startPoints);
        if (local) {
            const MMatrix* frames = record.vertexFrames.data();
            placer.placeEveryMoved([&](unsigned, int v) { return start[v] + delta * frames[v]; });
        } else if (!symmetric) {
            placer.placeEveryMoved([&](unsigned, int v) { return start[v] + t; });
        } else {
            placer.placeEveryMoved(
                [&](unsigned, int v) { return start[v] + mirrorDeltaForSide(record, v, t, true); });
        }
        if (placer.softSel) moveSoftVertices(record, placer, delta, t, local);
        placer.finish();
    }
}

void zemTransformSnapshot::moveSoftVertices(zemMeshRecord& record, zemPointPlacer& placer,
                                            const MVector& delta, const MVector& worldDelta, bool local) {
    MIntArray frameScratch;  // made on the first soft vertex without a frame
    MFnMesh mesh(record.path);
    const zemSoftWeights weight(record);
    const unsigned count = record.softVertices.length();
    if (count == 0) return;
    const int* soft = firstElement(record.softVertices);
    const MPoint* start = firstElement(record.startPoints);
    MVector* normals = firstElement(record.normalSums);
    for (unsigned j = 0; j < count; ++j) {
        const int s = soft[j];
        MVector& normal = normals[s];
        if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0) {
            mesh.getVertexNormal(s, normal, MSpace::kWorld);
            if (frameScratch.length() == 0) frameScratch = MIntArray(record.startPoints.length(), -1);
            vertexLocalFrame(record, s, frameScratch);
        }
        const MVector vector = local              ? delta * record.vertexFrames[s]
                               : placer.symmetric ? mirrorDeltaForSide(record, s, worldDelta, true)
                                                  : worldDelta;
        placer.placeOther(s, start[s] + vector * weight(s));
    }
}
