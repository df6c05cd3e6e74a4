// The rotation of the snapshot: offsets from the pivot of the chosen space turned by the rotation,
// or by its inverse where the mirror half turns the other way.
#include <maya/MEulerRotation.h>
#include <maya/MTransformationMatrix.h>

#include "context/snapshotPlace.h"
#include "context/zemManipContext.h"
#include "manipulators/alignedAxisFrame.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/vLManipulator.h"
#include "manipulators/zemManip.h"
#include "mesh/symmetryQueries.h"

namespace {

MMatrix withoutTranslation(MMatrix m) {
    m[3][0] = m[3][1] = m[3][2] = 0.0;
    return m;
}

// The custom pivot: the active manipulator's position, or the custom frame's own without one.
MPoint customPivot() {
    if (currentManipContext && currentManipContext->manipContainer &&
        currentManipContext->manipContainer->activeManip)
        return manipPosition(*currentManipContext->manipContainer->activeManip);
    return MPoint(customManipFrame[3][0], customManipFrame[3][1], customManipFrame[3][2]);
}

MVector turned(const zemMeshRecord& record, int vertex, const MVector& offset,
               const MEulerRotation& rotation) {
    return mirroredRotationOk(record.path, record.startPoints, vertex, rotation)
               ? offset.rotateBy(rotation.inverse())
               : offset.rotateBy(rotation);
}

// The matrices of one record and call.
struct RotationSpace {
    MString space;
    MMatrix objectRotation, objectRotationInverse, custom, customInverse;
    MPoint customCentre;

    RotationSpace(const zemMeshRecord& record, const MString& name) : space(name) {
        if (space == "object") {
            objectRotation = MTransformationMatrix(record.path.exclusiveMatrix()).asRotateMatrix();
            objectRotationInverse =
                MTransformationMatrix(record.path.exclusiveMatrixInverse()).asRotateMatrix();
        } else if (space == "custom") {
            custom = withoutTranslation(customManipFrame);
            customInverse = withoutTranslation(customManipFrame.inverse());
            customCentre = customPivot();
        }
    }
};

MPoint rotatedMoved(const zemMeshRecord& record, const RotationSpace& rs, int v,
                    const MEulerRotation& rotation) {
    const MPoint& start = record.startPoints[v];
    if (rs.space == "local") {
        const int g = record.vertexGroup[v];
        const MMatrix& frame = record.groupFrames[g];
        const MPoint centre = record.groupCenters[g];
        // A degenerate group frame: turn in world axes about the centroid.
        if (!hasUnitAxes(frame)) return centre + turned(record, v, start - centre, rotation);
        const MVector offset = (start - centre) * frame.inverse();
        return MPoint(turned(record, v, offset, rotation)) * frame;
    }
    if (rs.space == "object") {
        const MPoint pivot = sideBoxCenter(v);
        const MVector offset = (start - pivot) * rs.objectRotationInverse;
        return pivot + turned(record, v, offset, rotation) * rs.objectRotation;
    }
    if (rs.space == "custom") {
        const MVector offset = (start - rs.customCentre) * rs.customInverse;
        return rs.customCentre + turned(record, v, offset, rotation) * rs.custom;
    }
    const MPoint pivot = sideBoxCenter(v);
    return pivot + turned(record, v, start - pivot, rotation);
}

}  // namespace

void zemTransformSnapshot::rotateSnapshot(const MEulerRotation& rotation) {
    const MString space = manipCoordSpaceNow();
    for (zemMeshRecord& record : records) {
        if (record.recordKind == 0) continue;
        zemPointPlacer placer(*this, record, false, zemSlideChain::ownDrag);
        const RotationSpace rs(record, space);
        for (unsigned i = 0; i < record.movedVertices.length(); ++i) {
            const int v = record.movedVertices[i];
            placer.placeOther(v, rotatedMoved(record, rs, v, rotation));
        }
        if (placer.softSel) rotateSoftVertices(record, placer, rotation, space);
        placer.finish();
    }
}

void zemTransformSnapshot::rotateSoftVertices(zemMeshRecord& record, zemPointPlacer& placer,
                                              const MEulerRotation& rotation, const MString& space) {
    const RotationSpace rs(record, space);
    const MMatrix world = record.path.inclusiveMatrix(), worldInverse = record.path.inclusiveMatrixInverse();
    for (unsigned j = 0; j < record.softVertices.length(); ++j) {
        const int s = record.softVertices[j];
        const double w = shapedSoftWeight(record, s);
        const MEulerRotation scaled(rotation.x * w, rotation.y * w, rotation.z * w, rotation.order);
        const MPoint& start = record.startPoints[s];
        MPoint placed;
        if (space == "custom") {
            const MVector offset = (start - rs.customCentre) * rs.customInverse;
            placed = rs.customCentre + turned(record, s, offset, scaled) * rs.custom;
        } else if (space == "object") {
            const MPoint pivot = sideBoxCenter(s);
            placed = pivot + turned(record, s, (start - pivot) * worldInverse, scaled) * world;
        } else {
            const MPoint pivot = sideBoxCenter(s);
            placed = pivot + turned(record, s, start - pivot, scaled);
        }
        placer.placeOther(s, placed);
    }
}
