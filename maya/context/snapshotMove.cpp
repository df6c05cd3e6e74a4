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

// The record's compact copy of its moved vertices' frame rows, made on the first call after a load.
const double* movedFrameRows(zemMeshRecord& record) {
    const unsigned count = record.movedVertices.length();
    std::vector<double>& rows = record.movedFrameRows;
    if (rows.size() != 9 * static_cast<size_t>(count)) {
        rows.resize(9 * static_cast<size_t>(count));
        for (unsigned i = 0; i < count; ++i) {
            const MMatrix& frame = record.vertexFrames[record.movedVertices[i]];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) rows[9 * i + 3 * r + c] = frame[r][c];
        }
    }
    return rows.data();
}

// delta x the frame whose rows start at a, as MVector x MMatrix computes it.
MVector timesRows(const MVector& delta, const double* a) {
    return MVector(delta.x * a[0] + delta.y * a[3] + delta.z * a[6], delta.x * a[1] + delta.y * a[4] + delta.z * a[7],
                   delta.x * a[2] + delta.y * a[5] + delta.z * a[8]);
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
            const double* rows = movedFrameRows(record);
            const MVector d = delta;
            placer.placeEveryMoved([&, d](unsigned i, int v) { return start[v] + timesRows(d, rows + 9 * i); });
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
    const unsigned count = record.softVertices.length();
    if (count == 0) return;
    const int* soft = firstElement(record.softVertices);
    // Each soft vertex gets its normal and frame the first time it moves. Nothing here writes the mesh,
    // so they may be made before any vertex is placed; once every one has a normal, later steps skip it.
    if (!record.softFramesMade) {
        MIntArray frameScratch;  // made on the first soft vertex without a frame
        MFnMesh mesh(record.path);
        MVector* normals = firstElement(record.normalSums);
        bool made = true;
        for (unsigned j = 0; j < count; ++j) {
            const int s = soft[j];
            MVector& normal = normals[s];
            if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0) continue;
            mesh.getVertexNormal(s, normal, MSpace::kWorld);
            if (frameScratch.length() == 0) frameScratch = MIntArray(record.startPoints.length(), -1);
            vertexLocalFrame(record, s, frameScratch);
            made = made && (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0);
        }
        record.softFramesMade = made;
    }
    const zemSoftWeights weight(record);
    const MPoint* start = firstElement(record.startPoints);
    const MVector t = worldDelta;
    if (local) {
        const MMatrix* frames = record.vertexFrames.data();
        placer.placeEverySoft([&](unsigned, int s) { return start[s] + delta * frames[s] * weight(s); });
    } else if (placer.symmetric) {
        placer.placeEverySoft(
            [&](unsigned, int s) { return start[s] + mirrorDeltaForSide(record, s, t, true) * weight(s); });
    } else {
        placer.placeEverySoft([&, t](unsigned, int s) { return start[s] + t * weight(s); });
    }
}
