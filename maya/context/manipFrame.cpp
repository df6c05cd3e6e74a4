// The manipulator frame from the snapshot: where the active manipulator sits and how it turns in the
// world, object, local and custom coordinate spaces.
#include "context/transformSnapshot.h"

#include <maya/MFnMesh.h>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/alignedAxisFrame.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/pathMatrices.h"
#include "manipulators/vLManipulator.h"

namespace {

// Maya matrices act on row vectors, so row 3 holds the translation. The matrix comes in by value,
// which leaves the caller's frame, such as customManipFrame or a stored vertex frame, unchanged.
MMatrix withTranslation(MMatrix m, const MPoint& p) {
    m[3][0] = p.x;
    m[3][1] = p.y;
    m[3][2] = p.z;
    return m;
}

bool inRange(int index, unsigned int length) {
    return index >= 0 && static_cast<unsigned int>(index) < length;
}

// The local frame of one component of a mesh record, from the positions and normals of the load.
// False for a component the record does not hold.
bool componentFrame(const zemMeshRecord& r, int kind, int index, MMatrix& frame) {
    // The indices come from the mesh as it is now, but the points and normals are the load's
    // arrays, so each vertex index is checked against the load's count before it is used.
    const unsigned int vertices = r.startPoints.length();
    const MFnMesh mesh(r.path);
    if (kind == MFn::kMeshEdgeComponent) {
        int2 ends;
        if (!mesh.getEdgeVertices(index, ends) || !inRange(ends[0], vertices) || !inRange(ends[1], vertices))
            return false;
        // The two ends' sums are added and then normalised, so the longer sum weighs more; sums
        // (0,0,1) and (1,0,0) give about (0.71,0,0.71).
        const MVector n = (r.normalSums[ends[0]] + r.normalSums[ends[1]]).normal();
        const MPoint middle =
            r.startPoints[ends[0]] + (r.startPoints[ends[1]] - r.startPoints[ends[0]]) * 0.5;
        frame = withTranslation(alignedAxisFrame(frame, n), middle);
        return true;
    }
    if (kind == MFn::kMeshPolygonComponent) {
        MIntArray corners;
        MVector n;
        // A face without corners stops here, which also keeps the average below from dividing by
        // zero.
        if (!mesh.getPolygonVertices(index, corners) || corners.length() == 0) return false;
        mesh.getPolygonNormal(index, n, MSpace::kWorld);
        MVector sum;
        for (unsigned int k = 0; k < corners.length(); ++k) {
            if (!inRange(corners[k], vertices)) return false;
            sum += r.startPoints[corners[k]] - MPoint::origin;
        }
        // The centre is the plain average of the corners at load: (0,0,0), (2,0,0), (2,2,0) and
        // (0,2,0) sum to (4,4,0) and give (1,1,0).
        frame = withTranslation(alignedAxisFrame(frame, n), MPoint(sum / corners.length()));
        return true;
    }
    if (kind == MFn::kMeshVertComponent && inRange(index, vertices)) {
        // The axes were worked out by vertexLocalFrame at load, with any symmetry mirroring
        // already in them; only the position is put in here.
        frame = withTranslation(r.vertexFrames[index], r.startPoints[index]);
        return true;
    }
    return false;
}

}  // namespace

void zemTransformSnapshot::computeManipFrame(vLManipulator* manip) {
    const MString type = getOptionString(zemOptionSlot::manipType);
    // Each early return leaves the manipulator with the frame it had.
    if (!manip || type == "pivot" || records.empty()) return;
    if (!inRange(keyRecord, static_cast<unsigned int>(records.size()))) return;
    const zemMeshRecord& r = records[keyRecord];
    const bool mesh = r.holdsMesh();
    // Extrude works in local space whatever the coordinate space option says.
    const MString space =
        type == "extrude" ? MString("local") : getOptionString(zemOptionSlot::manipCoordSpace);

    if (space == "local") {
        if (!mesh) {
            manip->setFrame(worldMatrixOfPath(r.path), true);
            return;
        }
        MMatrix frame;
        // A click that matched a loaded element wins over the last element read. The load sets
        // clickedElement and keyRecord together, so the index belongs to this record; on the
        // symmetry mesh it may already be the clicked element's mirror.
        const int kind = clickInSelection ? lastClickKind : r.lastKind;
        const int index = clickInSelection ? clickedElement : r.lastIndex;
        if (componentFrame(r, kind, index, frame)) manip->setFrame(frame, false);
    } else if (space == "object") {
        MMatrix world = worldMatrixOfPath(r.path);
        // A mesh keeps its transform's axes but sits at the centre of the record's box, which on
        // the symmetry mesh grows only from vertices on the seam or the active side.
        if (mesh) world = withTranslation(world, r.box.center());
        manip->setFrame(world, true);
    } else if (space == "custom") {
        const bool atCenter =
            type == "move" && gOptionTable[zemOptionSlot::manipCenterCustomTranslate].intValue != 0;
        manip->setFrame(atCenter ? withTranslation(customManipFrame, manipCenter) : customManipFrame, false);
    } else {
        // World space is also the fallback for an option value that none of the branches above
        // names.
        manip->setFrame(withTranslation(MMatrix(), manipCenter), false);
    }
}
