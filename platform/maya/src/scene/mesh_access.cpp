// Resolving what a mesh function set or iterator is attached to.
#include "mesh_access.h"

#include "../object_access.h"
#include "graph.h"
#include "scene.h"

namespace mayasim {
namespace detail {

const MMatrix& MeshTarget::world() const {
    static const MMatrix identity;
    if (!shape) return identity;
    if (!worldKept_ || worldVersion_ != transformVersion()) {
        // One entry shared by every target: a query made one call at a time (MFnMesh::getPoint per
        // vertex) asks for the same shape's matrices again and again. Nodes are never freed, so a
        // shape's address names it for good.
        static const SceneNode* lastShape = nullptr;
        static unsigned long long lastVersion = 0;
        static MMatrix lastWorld, lastNormal;
        if (shape != lastShape || lastVersion != transformVersion()) {
            lastWorld = worldMatrix(shape);
            lastNormal = lastWorld.inverse().transpose();
            lastShape = shape;
            lastVersion = transformVersion();
        }
        world_ = lastWorld;
        normalMatrix_ = lastNormal;
        worldVersion_ = transformVersion();
        worldKept_ = true;
    }
    return world_;
}

MPoint MeshTarget::point(int v, MSpace::Space space) const {
    MPoint p = toPoint(mesh->points[v]);
    return space == MSpace::kWorld && shape ? p * world() : p;
}

MVector MeshTarget::vector(const Vec3& v, MSpace::Space space) const {
    MVector n(v.x, v.y, v.z);
    if (space != MSpace::kWorld || !shape) return n;
    // Normals go through the inverse transpose so that scaling keeps them perpendicular.
    world();  // brings the kept matrices up to date
    const MMatrix& m = normalMatrix_;
    MVector r(n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0], n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1],
              n.x * m[0][2] + n.y * m[1][2] + n.z * m[2][2]);
    double len = r.length();
    return len > 0 ? r / len : r;
}

bool meshTargetOf(const MDagPath& path, MeshTarget& out) {
    out = MeshTarget();
    SceneNode* n = DagAccess::node(path);
    if (!n || !n->alive) return false;
    SceneNode* shape = shapeOf(n);
    if (!shape || !shape->mesh) return false;
    evaluateShape(shape);
    out.mesh = shape->mesh;
    out.shape = shape;
    return true;
}

bool meshTargetOf(const MObject& object, MeshTarget& out) {
    out = MeshTarget();
    if (object.apiType() == MFn::kMeshData) {
        out.box = std::static_pointer_cast<MeshDataBox>(ObjectAccess::held(object));
        if (out.box) out.mesh = out.box->mesh;
        return out.mesh != nullptr;
    }
    SceneNode* n = nodeOf(object);
    if (!n) return false;
    SceneNode* shape = shapeOf(n);
    if (!shape || !shape->mesh) return false;
    evaluateShape(shape);
    out.mesh = shape->mesh;
    out.shape = shape;
    return true;
}

MObject meshDataObject(const ConstMeshDataPtr& mesh) {
    auto box = std::make_shared<MeshDataBox>();
    box->mesh = mesh;
    return ObjectAccess::makeOwned(box, MFn::kMeshData);
}

void MeshTarget::replace(ConstMeshDataPtr made) {
    if (shape)
        setShapeMesh(shape, made);
    else if (box)
        box->mesh = made;
    mesh = std::move(made);
}

MeshData& MeshTarget::edit() {
    if (shape) {
        MeshData& own = writableShapeMesh(shape);
        mesh = shape->mesh;
        return own;
    }
    if (!box) return writable(mesh);
    MeshData& own = writable(box->mesh);
    mesh = box->mesh;
    return own;
}

}  // namespace detail
}  // namespace mayasim
