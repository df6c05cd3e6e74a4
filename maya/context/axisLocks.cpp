// Axis locks read from the lock set, the constrained placement of points and the mirrored delta.
#include "context/axisLocks.h"

#include <maya/MFnSet.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include <cstring>

#include "manipulators/alignedAxisFrame.h"
#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"

namespace {

// Limits where edited vertices may go: a lock mask per vertex is read from a named set, then
// applied to each point as it is placed. readAxisLockSets must fill the mask before
// setConstrainedPoint can honour locks; with no mask, points move freely. On the symmetry mesh
// locks are copied to the counterpart vertices, unlocked seam vertices are held to their plane,
// and mirrorDeltaForSide converts the user's move for the other side. The mask has bit 1 for x, 2
// for y and 4 for z.
int maskOfSuffix(const MString& setName) {
    const int cut = setName.rindex('_');
    if (cut < 0) return 0;
    // The end index is inclusive. For "zemAxisLockSet_XZ" the cut is 14, the suffix is "_XZ" and
    // the mask is 1 + 4 = 5. Letters in another order, such as "_ZX", match no row and lock
    // nothing.
    const MString suffix = setName.substring(cut, setName.length() - 1);
    static const struct {
        const char* suffix;
        int mask;
    } table[] = {{"_X", 1}, {"_Y", 2}, {"_Z", 4}, {"_XY", 3}, {"_XZ", 5}, {"_YZ", 6}, {"_XYZ", 7}};
    for (const auto& row : table)
        if (std::strcmp(suffix.asChar(), row.suffix) == 0) return row.mask;
    return 0;
}

// The one object set the lock-set pattern names, or a null object.
MObject lockSetObject() {
    MSelectionList matches;
    MGlobal::getSelectionListByName("zemAxisLockSet_*", matches);
    // Two or more matching sets are ambiguous and count as no lock set at all.
    if (matches.length() != 1) return MObject();
    MObject set;
    if (!matches.getDependNode(0, set) || !set.hasFn(MFn::kSet)) return MObject();
    return set;
}

// Every edit of the symmetry mesh moves a vertex and its counterpart as mirror images: a lock on one
// alone would hold it while its counterpart moves on, whichever half the set was made on.
void lockCounterparts(zemMeshRecord& record, int mask) {
    const int count = static_cast<int>(record.lockMask.size());
    for (int v = 0; v < count; ++v) {
        // The pass may reach a counterpart it has just locked and write back to the first vertex.
        // That is harmless, since every locked vertex carries the same mask.
        if (record.lockMask[v] == 0 || !hasSymVertexEntry(v)) continue;
        const int counterpart = symVertexCounterpart(v);
        if (counterpart >= 0 && counterpart < count) record.lockMask[counterpart] = static_cast<unsigned char>(mask);
    }
}

}  // namespace

bool onSymmetryMesh(const zemMeshRecord& record) {
    return symmetryActive() && isSymmetryObject(record.path);
}

void readAxisLockSets(zemMeshRecord& record) {
    if (!record.lockMask.empty()) return;
    // Filled with zeros before the early returns, so a mesh without locks also counts as read and
    // later calls return at once. To read the set again, the mask must first be emptied.
    record.lockMask.assign(record.points.length(), 0);
    const MObject set = lockSetObject();
    if (set.isNull()) return;
    MFnSet fnSet(set);
    MSelectionList members;
    fnSet.getMembers(members, true);
    const MObject shape = record.path.node();
    for (MItSelectionList it(members); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        // Compares nodes rather than paths, so a member listed through another instance of the
        // same shape still matches.
        if (!it.getDagPath(path, component) || path.node() != shape) continue;
        const int mask = maskOfSuffix(fnSet.name());
        // A null component means the whole object is in the set, not chosen vertices; it locks
        // nothing.
        if (mask == 0 || component.isNull()) return;
        MFnSingleIndexedComponent fnComponent(component);
        MIntArray elements;
        fnComponent.getElements(elements);
        const int count = static_cast<int>(record.lockMask.size());
        // A set made before the topology changed may name vertices the mesh no longer has.
        for (unsigned i = 0; i < elements.length(); ++i)
            if (elements[i] >= 0 && elements[i] < count)
                record.lockMask[elements[i]] = static_cast<unsigned char>(mask);
        // Runs after all listed vertices are marked, because it spreads only from marks already in
        // the mask. The first matching member entry ends the read.
        if (onSymmetryMesh(record)) lockCounterparts(record, mask);
        return;
    }
}

void setConstrainedPoint(zemMeshRecord& record, int vertex, const MPoint& p) {
    setConstrainedPoint(record, vertex, p, onSymmetryMesh(record));
}

void setConstrainedPoint(zemMeshRecord& record, int vertex, const MPoint& p, bool symmetric) {
    MPoint& target = record.points[vertex];
    // A mask whose size differs from the point count, including one not yet read, is ignored
    // instead of being indexed.
    if (record.lockMask.size() == record.points.length() && record.lockMask[vertex] != 0) {
        const int mask = record.lockMask[vertex];
        // With mask 5 only y takes the new value; x and z keep what the point has now. A locked
        // vertex returns here and is not put on the seam plane.
        if (!(mask & 1)) target.x = p.x;
        if (!(mask & 2)) target.y = p.y;
        if (!(mask & 4)) target.z = p.z;
        return;
    }
    MVector n;
    if (!symmetric || !seamNormal(vertex, n)) {
        target = p;
        return;
    }
    // Removes the part of the move along the normal, measured from the start position, which
    // relies on a normal of unit length. With normal (1,0,0), start (0,1,0) and p (0.5,2,0), the
    // product is 0.5 and the point lands at (0,2,0).
    target = p - n * ((p - record.startPoints[vertex]) * n);
}

MVector mirrorDeltaForSide(const zemMeshRecord& record, int vertex, const MVector& delta) {
    return mirrorDeltaForSide(record, vertex, delta, onSymmetryMesh(record), topoSymmetry.activeSide);
}

MVector mirrorDeltaForSide(const zemMeshRecord& record, int vertex, const MVector& delta, bool symmetric,
                           int workedSide) {
    // Vertices without a symmetry entry take the user's delta as it is.
    if (!symmetric || !hasSymVertexEntry(vertex)) return delta;
    const int side = symVertexSide(vertex);
    const int counterpart = symVertexCounterpart(vertex);
    // Only a vertex on side 1 or 2 that is not the worked side and has a counterpart gets a
    // converted delta. With workedSide 1, side 1 passes through and side 2 goes on.
    if ((side != 1 && side != 2) || side == workedSide || counterpart == -1) return delta;
    if (topoSymmetry.seamIsPlanar) {
        MMatrix frame, negated;
        alignedAxisFrame(frame, topoSymmetry.seamPlaneNormal);
        negatedAxisMatrix(negated, frame, 2);
        // Vectors multiply from the left: the delta is first expressed in the negated frame, then
        // rebuilt in the plain one, so it is reflected wherever the two frames differ in sign.
        return delta * negated.inverse() * frame;
    }
    if (counterpart < static_cast<int>(record.vertexFrames.size()))
        return delta * record.vertexFrames[counterpart].inverse() * record.vertexFrames[vertex];
    // Reached when the record holds no frame for the counterpart; the delta then stays unmirrored.
    return delta;
}
