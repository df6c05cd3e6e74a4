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

#include <vector>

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

// The rotation of one call as matrices, and its inverse (on the symmetry mesh only) where the mirror
// half turns the other way.
struct Turn {
    const zemMeshRecord& record;
    MEulerRotation rotation;
    MMatrix forward, backward;
    bool symmetric;

    Turn(const zemMeshRecord& r, const MEulerRotation& e, bool onSymmetry)
        : record(r),
          rotation(e),
          forward(e.asMatrix()),
          backward(onSymmetry ? e.inverse().asMatrix() : MMatrix()),
          symmetric(onSymmetry) {}
    MVector operator()(int vertex, const MVector& offset) const {
        const bool inverse =
            symmetric && mirroredRotationOk(record.path, record.startPoints, vertex, rotation);
        return offset * (inverse ? backward : forward);
    }
};

// The matrices of one record and call; a local group's inverse frame is made when first needed.
struct RotationSpace {
    enum Kind { kWorld, kObject, kLocal, kCustom } kind = kWorld;
    MMatrix objectRotation, objectRotationInverse, custom, customInverse;
    MPoint customCentre;
    std::vector<MMatrix> groupInverses;
    std::vector<char> groupState;  // 0 not looked at, 1 unit axes (inverse made), 2 degenerate
    // Per group with unit axes, off the symmetry mesh: the way from an offset in world axes into the
    // group's axes, through the rotation and back into the world at the group's frame, as one matrix.
    std::vector<MMatrix> groupTurns;

    RotationSpace(const zemMeshRecord& record, const MString& space) {
        if (space == "object") {
            kind = kObject;
            objectRotation = MTransformationMatrix(record.path.exclusiveMatrix()).asRotateMatrix();
            objectRotationInverse =
                MTransformationMatrix(record.path.exclusiveMatrixInverse()).asRotateMatrix();
        } else if (space == "custom") {
            kind = kCustom;
            custom = withoutTranslation(customManipFrame);
            customInverse = withoutTranslation(customManipFrame.inverse());
            customCentre = customPivot();
        } else if (space == "local") {
            kind = kLocal;
            groupInverses.resize(record.groupFrames.size());
            groupTurns.resize(record.groupFrames.size());
            groupState.assign(record.groupFrames.size(), 0);
        }
    }
    bool groupIsUnit(const zemMeshRecord& record, int g, const MMatrix& rotation) {
        if (groupState[g] == 0) {
            const bool unit = hasUnitAxes(record.groupFrames[g]);
            if (unit) {
                groupInverses[g] = record.groupFrames[g].inverse();
                groupTurns[g] = axesOnly(groupInverses[g]) * axesOnly(rotation) * record.groupFrames[g];
            }
            groupState[g] = unit ? 1 : 2;
        }
        return groupState[g] == 1;
    }
    // The 3 x 3 part of m, which is all of it that turns a vector.
    static MMatrix axesOnly(const MMatrix& m) {
        MMatrix a;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) a[r][c] = m[r][c];
        return a;
    }
};

MPoint rotatedLocal(const zemMeshRecord& record, RotationSpace& rs, const Turn& turn, int v) {
    const MPoint& start = record.startPoints[v];
    const int g = record.vertexGroup[v];
    const MPoint& centre = record.groupCenters[g];
    const MVector offset = start - centre;
    const MMatrix& frame = record.groupFrames[g];
    // A vertex at its centroid stays there whatever the frame; a group of one vertex costs no inverse.
    if (offset.x == 0.0 && offset.y == 0.0 && offset.z == 0.0)
        return hasUnitAxes(frame) ? MPoint() * frame : centre;
    // A degenerate group frame: turn in world axes about the centroid.
    if (!rs.groupIsUnit(record, g, turn.forward)) return centre + turn(v, offset);
    // Off the symmetry mesh every vertex turns the same way: the three products in one.
    if (!turn.symmetric) return MPoint(offset.x, offset.y, offset.z) * rs.groupTurns[g];
    return MPoint(turn(v, offset * rs.groupInverses[g])) * frame;
}

}  // namespace

void zemTransformSnapshot::rotateSnapshot(const MEulerRotation& rotation) {
    const MString space = manipCoordSpaceNow();
    for (zemMeshRecord& record : records) {
        if (record.recordKind == 0) continue;
        zemPointPlacer placer(*this, record, false, zemSlideChain::ownDrag);
        RotationSpace rs(record, space);
        const Turn turn(record, rotation, placer.symmetric);
        const zemSidePivots sidePivot(record);
        const MPoint* starts = firstElement(record.startPoints);
        // The placer was made without edge slides, so the moved vertices go where any vertex would.
        const auto place = [&](auto rotated) {
            placer.placeEveryMoved([&](unsigned, int v) { return rotated(v); });
        };
        switch (rs.kind) {
            case RotationSpace::kLocal:
                place([&](int v) { return rotatedLocal(record, rs, turn, v); });
                break;
            case RotationSpace::kObject:
                place([&](int v) {
                    const MPoint pivot = sidePivot(v);
                    return pivot +
                           turn(v, (starts[v] - pivot) * rs.objectRotationInverse) * rs.objectRotation;
                });
                break;
            case RotationSpace::kCustom:
                place([&](int v) {
                    return rs.customCentre +
                           turn(v, (starts[v] - rs.customCentre) * rs.customInverse) * rs.custom;
                });
                break;
            case RotationSpace::kWorld:
                place([&](int v) {
                    const MPoint pivot = sidePivot(v);
                    return pivot + turn(v, starts[v] - pivot);
                });
                break;
        }
        if (placer.softSel) rotateSoftVertices(record, placer, rotation, space);
        placer.finish();
    }
}

void zemTransformSnapshot::rotateSoftVertices(zemMeshRecord& record, zemPointPlacer& placer,
                                              const MEulerRotation& rotation, const MString& space) {
    const RotationSpace rs(record, space);
    const MMatrix world = record.path.inclusiveMatrix(), worldInverse = record.path.inclusiveMatrixInverse();
    const bool custom = space == "custom", object = space == "object";
    const zemSidePivots sidePivot(record);
    const zemSoftWeights weight(record);
    for (unsigned j = 0; j < record.softVertices.length(); ++j) {
        const int s = record.softVertices[j];
        const double w = weight(s);
        const Turn turn(record,
                        MEulerRotation(rotation.x * w, rotation.y * w, rotation.z * w, rotation.order),
                        placer.symmetric);
        const MPoint& start = record.startPoints[s];
        MPoint placed;
        if (custom) {
            placed = rs.customCentre + turn(s, (start - rs.customCentre) * rs.customInverse) * rs.custom;
        } else if (object) {
            const MPoint pivot = sidePivot(s);
            placed = pivot + turn(s, (start - pivot) * worldInverse) * world;
        } else {
            const MPoint pivot = sidePivot(s);
            placed = pivot + turn(s, start - pivot);
        }
        placer.placeOther(s, placed);
    }
}
