// What the mesh function set and iterators attach to: the mesh of a shape (with the shape's world
// matrix) or mesh data outside the scene.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MSpace.h>
#include <maya/MVector.h>

#include "../array_access.h"
#include "mesh_data.h"
#include "scene.h"

namespace mayasim {
namespace detail {

// What a mesh data object holds: its mesh, which it may share with a shape or another data object.
struct MeshDataBox {
    ConstMeshDataPtr mesh;
};

struct MeshTarget {
    ConstMeshDataPtr mesh;
    SceneNode* shape = nullptr;  // null for mesh data
    std::shared_ptr<MeshDataBox> box;  // mesh data only

    // The mesh to change: made the holder's own first when it is shared (copy on write). Every change
    // of a target's mesh goes through it.
    MeshData& edit();
    // The holder takes `made` in place of its mesh (a whole new mesh: nothing is copied).
    void replace(ConstMeshDataPtr made);

    // Inline: every iterator step and query asks it.
    bool valid() const { return mesh && (!shape || shape->alive); }
    // Identity for mesh data. Kept from one call to the next while no transform changes, so that a
    // walk over every point does not rebuild it per point.
    const MMatrix& world() const;
    MPoint point(int v, MSpace::Space space) const;
    MVector vector(const Vec3& v, MSpace::Space space) const;  // a normal, transformed as normals are

  private:
    mutable MMatrix world_, normalMatrix_;  // the world matrix and its inverse transpose
    mutable unsigned long long worldVersion_ = 0;
    mutable bool worldKept_ = false;
};

// A path to a mesh shape or to a transform above one.
bool meshTargetOf(const MDagPath& path, MeshTarget& out);
// A mesh shape node or a mesh data object.
bool meshTargetOf(const MObject& object, MeshTarget& out);
// What a mesh function set works on: its path when it has one, else its object.
inline MeshTarget meshTargetOf(const MDagPath& path, const MObject& object, bool hasPath) {
    MeshTarget t;
    if (hasPath)
        meshTargetOf(path, t);
    else
        meshTargetOf(object, t);
    return t;
}
// A mesh data object holding `mesh` (shared with whoever holds it too).
MObject meshDataObject(const ConstMeshDataPtr& mesh);

// Hands out an index list: one copy, without a call per element or a zero-fill first.
inline void copyToArray(const int* values, size_t count, MIntArray& out) {
    ArrayAccess::items(out).assign(values, values + count);
}

inline MPoint toPoint(const Vec3& v) {
    return MPoint(v.x, v.y, v.z);
}
inline Vec3 toVec3(const MPoint& p) {
    return {p.x, p.y, p.z};
}

}  // namespace detail
}  // namespace mayasim
