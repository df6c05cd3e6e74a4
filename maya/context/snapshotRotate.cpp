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

// The rotation of one call as matrices, and its inverse where the half mirroring the worked side turns
// the other way: on a symmetry mesh whose seam is not planar only (with a planar seam the mirror rule
// places that half).
struct Turn {
    const zemMeshRecord& record;
    MEulerRotation rotation;
    MMatrix forward, backward;
    bool symmetric;
    int workedSide;

    Turn(const zemMeshRecord& r, const MEulerRotation& e, bool inverseOnMirror, int worked)
        : record(r),
          rotation(e),
          forward(e.asMatrix()),
          backward(inverseOnMirror ? e.inverse().asMatrix() : MMatrix()),
          symmetric(inverseOnMirror),
          workedSide(worked) {}
    MVector operator()(int vertex, const MVector& offset) const {
        const bool inverse =
            symmetric && mirroredRotationOk(record.path, record.startPoints, vertex, rotation, workedSide);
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

// Where a local rotation takes point x, turned with vertex u's group.
MPoint rotatedLocal(const zemMeshRecord& record, RotationSpace& rs, const Turn& turn, int u,
                    const MPoint& x) {
    const int g = record.vertexGroup[u];
    const MPoint& centre = record.groupCenters[g];
    const MVector offset = x - centre;
    const MMatrix& frame = record.groupFrames[g];
    // A vertex at its centroid stays there whatever the frame; a group of one vertex costs no inverse.
    if (offset.x == 0.0 && offset.y == 0.0 && offset.z == 0.0)
        return hasUnitAxes(frame) ? MPoint() * frame : centre;
    // A degenerate group frame: turn in world axes about the centroid.
    if (!rs.groupIsUnit(record, g, turn.forward)) return centre + turn(u, offset);
    // Where every vertex turns the same way: the three products in one.
    if (!turn.symmetric) return MPoint(offset.x, offset.y, offset.z) * rs.groupTurns[g];
    return MPoint(turn(u, offset * rs.groupInverses[g])) * frame;
}

}  // namespace

void zemTransformSnapshot::rotateSnapshot(const MEulerRotation& rotation) {
    const MString space = manipCoordSpaceNow();
    ++placedSteps;
    for (zemMeshRecord& record : records) {
        if (!record.holdsMesh()) continue;
        zemPointPlacer placer(*this, record, false, zemSlideChain::ownDrag);
        RotationSpace rs(record, space);
        const zemMirrorRule mirrored(*this, record);
        const Turn turn(record, rotation, placer.symmetric && !mirrored.on(), workedSide);
        const zemSidePivots sidePivot(*this, record);
        const MPoint* starts = firstElement(record.startPoints);
        // The placer was made without edge slides, so the moved vertices go where any vertex would.
        const auto place = [&](auto rotated) {
            placer.placeEveryMoved([&](unsigned, int v) { return mirrored(v, starts[v], rotated); });
        };
        switch (rs.kind) {
            case RotationSpace::kLocal:
                place([&](int u, const MPoint& x) { return rotatedLocal(record, rs, turn, u, x); });
                break;
            case RotationSpace::kObject:
                place([&](int u, const MPoint& x) {
                    const MPoint pivot = sidePivot(u);
                    return pivot + turn(u, (x - pivot) * rs.objectRotationInverse) * rs.objectRotation;
                });
                break;
            case RotationSpace::kCustom:
                place([&](int u, const MPoint& x) {
                    return rs.customCentre + turn(u, (x - rs.customCentre) * rs.customInverse) * rs.custom;
                });
                break;
            case RotationSpace::kWorld:
                place([&](int u, const MPoint& x) {
                    const MPoint pivot = sidePivot(u);
                    return pivot + turn(u, x - pivot);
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
    const zemSidePivots sidePivot(*this, record);
    const zemSoftWeights weight(record);
    const zemMirrorRule mirrored(*this, record);
    // Each soft vertex turns by the rotation scaled by its weight (its counterpart's on the mirrored
    // half).
    const auto rotated = [&](int u, const MPoint& start) {
        const double w = weight(u);
        const Turn turn(record,
                        MEulerRotation(rotation.x * w, rotation.y * w, rotation.z * w, rotation.order),
                        placer.symmetric && !mirrored.on(), workedSide);
        if (custom)
            return rs.customCentre + turn(u, (start - rs.customCentre) * rs.customInverse) * rs.custom;
        const MPoint pivot = sidePivot(u);
        if (object) return pivot + turn(u, (start - pivot) * worldInverse) * world;
        return pivot + turn(u, start - pivot);
    };
    for (unsigned j = 0; j < record.softVertices.length(); ++j) {
        const int s = record.softVertices[j];
        placer.placeOther(s, mirrored(s, record.startPoints[s], rotated));
    }
}
