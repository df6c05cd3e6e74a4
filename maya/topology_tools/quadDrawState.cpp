// Quad Draw's shared state, the mesh paths, the cast onto the reference surface and the dots.
#include "quadDrawState.h"

#include <maya/M3dView.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include <cmath>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/manipGeometry.h"
#include "mesh/meshCache.h"
#include "mesh/trackedView.h"

// Holds the meshes and dots Quad Draw works with and answers questions about what lies under a
// view pixel. The meshes are stored as paths and resolved to their shapes on each request. Casts
// and new dots go through the reference shape, while dot picking reads only the stored dots. The
// two dot arrays are read by one shared index, so whatever changes one must change the other in
// the same way.
zemQuadDrawMeshes quadDrawMeshes;
MPointArray quadDrawDotPoints;
MVectorArray quadDrawDotNormals;
zemHitRecord quadDrawSavedHilite;

namespace {

int currentAction = 0;

MDagPath shapeOf(const MDagPath& path) {
    if (!path.isValid() || path.fullPathName().length() == 0) return MDagPath();
    // Extending a copy leaves the stored path as it was. A path that cannot be extended to a shape
    // gives an invalid path, which callers treat as having no mesh.
    MDagPath shape = path;
    return shape.extendToShape() ? shape : MDagPath();
}

// The mesh transforms of the list; the last one wins.
bool lastMeshTransform(const MSelectionList& list, MDagPath& out) {
    bool found = false;
    for (MItSelectionList it(list, MFn::kMesh); !it.isDone(); it.next()) {
        MDagPath path;
        if (!it.getDagPath(path)) continue;
        // Shapes give their transform; a listed transform is one already.
        if (path.apiType() == MFn::kMesh) path.pop();
        out = path;
        found = true;
    }
    return found;
}

}  // namespace

int quadDrawAction() {
    return currentAction;
}

void setQuadDrawAction(int action) {
    currentAction = action;
}

MDagPath quadDrawReferenceMeshPath() {
    return shapeOf(quadDrawMeshes.quadDrawReference);
}

MDagPath quadDrawBuildMeshPath() {
    return shapeOf(quadDrawMeshes.quadDrawBuild);
}

bool findDagPathByName(const MString& name, MDagPath& out) {
    // Cleared first, so that a failed lookup cannot leave the caller with an older path.
    out = MDagPath();
    MSelectionList list;
    list.add(name);
    // An unmatched name adds nothing, so the list length is the test. When a name matches several
    // objects, the first is used.
    if (list.length() == 0) return false;
    list.getDagPath(0, out);
    return true;
}

bool setQuadDrawReference(const MString& name) {
    MDagPath found;
    // Every cast would miss a reference that is not a mesh, and clicks would quietly place nothing.
    if (findDagPathByName(name, found) && !shapeOf(found).hasFn(MFn::kMesh)) {
        MGlobal::displayError("ZEM: \"" + name +
                              "\" is not a polygon mesh and cannot be the live reference mesh.");
        return false;
    }
    // Also reached when the name matched nothing: the lookup then left an invalid path, and
    // storing it is what empties the reference.
    quadDrawMeshes.quadDrawReference = found;
    return true;
}

MDagPath findHilitedOrSelectedMesh() {
    MDagPath kept;
    MSelectionList list;
    MGlobal::getHiliteList(list);
    if (lastMeshTransform(list, kept)) return kept;
    list.clear();
    MGlobal::getActiveSelectionList(list);
    // The result can be ignored: without a mesh in either list the path is never written and stays
    // invalid.
    lastMeshTransform(list, kept);
    return kept;
}

bool castToReferenceMesh(short x, short y, MPoint& point, MVector& normal, bool& backFacing) {
    M3dView& view = redrawManager().trackedView;
    MPoint nearPoint;
    MVector direction;
    view.viewToWorld(x, y, nearPoint, direction);
    // Set before any early return, so a miss reports back-facing as well as false.
    backFacing = true;

    const MDagPath reference = quadDrawReferenceMeshPath();
    if (reference.isValid()) {
        if (!reference.hasFn(MFn::kMesh)) return false;
        MFnMesh mesh(reference);
        MMeshIsectAccelParams accel = meshIntersectParams(reference);
        MFloatPoint hit;
        int face = -1;
        // Searches forward along the ray only and tests every face, since no face list is given.
        // The face index it returns is needed for the normal below.
        const bool found = mesh.closestIntersection(
            MFloatPoint(float(nearPoint.x), float(nearPoint.y), float(nearPoint.z)),
            MFloatVector(float(direction.x), float(direction.y), float(direction.z)), nullptr, nullptr, false,
            MSpace::kWorld, 999999.0f, false, &accel, hit, nullptr, &face, nullptr, nullptr, nullptr, 1e-6f);
        if (!found) return false;
        point = MPoint(hit.x, hit.y, hit.z);
        mesh.getPolygonNormal(face, normal, MSpace::kWorld);
        // A normal pointing against the ray faces the camera: ray (0, 0, -1) with normal (0, 0, 1)
        // gives -1. An edge-on face, at 0, stays back-facing.
        if (normal.normal() * direction.normal() < 0.0) backFacing = false;
        return true;
    }

    backFacing = false;
    cameraLookAxis(normal);
    linePlaneIntersection(point, nearPoint, direction, normal, MPoint(0, 0, 0));
    short vx = 0, vy = 0;
    // The pixel itself is discarded; only whether the point shows in the view matters. The point
    // and normal are already written even when this is false.
    return view.worldToView(point, vx, vy);
}

void addQuadDrawDot(const MPoint& point) {
    const MDagPath reference = quadDrawReferenceMeshPath();
    if (!reference.isValid() || getOptionString(zemOptionSlot::manipType) != "quadraw") return;
    MFnMesh mesh(reference);
    MPoint closest;
    MVector normal;
    if (!mesh.getClosestPointAndNormal(point, closest, normal, MSpace::kWorld)) return;
    // The dot is stored at the closest surface point, not at the point passed in, and its normal
    // is appended with it to keep the arrays in step.
    quadDrawDotPoints.append(closest);
    quadDrawDotNormals.append(normal);
}

bool nearestQuadDrawDot(short x, short y, unsigned& index) {
    M3dView& view = redrawManager().trackedView;
    MPoint nearPoint;
    MVector direction;
    view.viewToWorld(x, y, nearPoint, direction);
    // Without dots the index is left untouched. Past this line it is always written, even when the
    // result is false.
    if (quadDrawDotPoints.length() == 0) return false;
    double best = 9999999.0;
    index = 0;
    for (unsigned i = 0; i < quadDrawDotPoints.length(); ++i) {
        // Compares world distance from the line of sight; pixels are measured afterwards, and only
        // for the winner. If that dot fails a later test, no other is tried. On a tie the earlier
        // dot stays.
        const double d = pointLineDistance(nearPoint, direction, quadDrawDotPoints[i]);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    short vx = 0, vy = 0;
    view.worldToView(quadDrawDotPoints[index], vx, vy);
    if (direction.normal() * quadDrawDotNormals[index] > 0.0) return false;
    const double dx = double(x) - vx, dy = double(y) - vy;
    // Offsets of 9 and 12 pixels give 15 and pass; exactly 16 does not.
    return std::sqrt(dx * dx + dy * dy) < 16.0;
}
