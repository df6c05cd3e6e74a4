// MFnMesh and MFnMeshData on the stand-in's mesh model.
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>

#include <cmath>
#include <limits>

#include "mesh_access.h"
#include "mesh_smooth.h"
#include "scene.h"

using namespace mayasim::detail;

namespace {

// Where a new mesh goes: into mesh data, under a transform, or under a new transform.
// Takes the built mesh over (moved, not copied: a copy of a large mesh is the whole cost of placing it).
MObject placeMesh(const MObject& parentOrOwner, MeshData&& built, MObject& attachTo, MStatus* status) {
    // attachTo is what the function set should hold afterwards, the shape or the mesh data, while
    // the return value is what the caller of create gets. The two differ when a new transform is
    // made: the transform is returned and its shape attached.
    MeshTarget target;
    if (parentOrOwner.apiType() == MFn::kMeshData && meshTargetOf(parentOrOwner, target)) {
        // Read before the box gets its new mesh, so that the version goes on from the replaced
        // mesh's instead of starting over with the built one's.
        unsigned long long version = target.mesh->topologyVersion;
        target.box->mesh = std::make_shared<MeshData>(std::move(built));
        target.box->mesh->topologyVersion = version + 1;
        attachTo = parentOrOwner;
        if (status) *status = MS::kSuccess;
        return parentOrOwner;
    }
    SceneNode* parent = nodeOf(parentOrOwner);
    // A null object is allowed and means a new transform; anything else that is not mesh data has
    // to be a transform node, or nothing is created.
    if (!parentOrOwner.isNull() && (!parent || parent->apiType != MFn::kTransform)) {
        if (status) *status = MS::kInvalidParameter;
        return MObject::kNullObj;
    }
    SceneNode* transform = parent ? parent : createNode("transform", "polySurface#", nullptr);
    SceneNode* shape = createMeshShape(transform);
    shape->mesh = std::make_shared<MeshData>(std::move(built));
    attachTo = objectOf(shape);
    if (status) *status = MS::kSuccess;
    return parent ? objectOf(shape) : objectOf(transform);
}

template <class PointArray>
MObject createMesh(MFnMesh& fn, int numVertices, int numPolygons, const PointArray& points,
                   const MIntArray& counts, const MIntArray& connects, const MObject& parentOrOwner,
                   MStatus* status) {
    // The counts may be smaller than the arrays but not larger: with numVertices 4 and six points,
    // the last two points are ignored. The connects have no count of their own and are passed on
    // whole, which leaves it to setMeshFaces to accept or refuse the face list.
    if (numVertices < 0 || static_cast<unsigned int>(numVertices) > points.length() || numPolygons < 0 ||
        static_cast<unsigned int>(numPolygons) > counts.length()) {
        if (status) *status = MS::kInvalidParameter;
        return MObject::kNullObj;
    }
    // Built in place and handed over: no table is zero-filled first or copied on the way.
    std::vector<Vec3> pts;
    pts.reserve(static_cast<size_t>(numVertices));
    for (int i = 0; i < numVertices; ++i) pts.push_back({points[i].x, points[i].y, points[i].z});
    std::vector<int> c, v;
    c.reserve(static_cast<size_t>(numPolygons));
    v.reserve(connects.length());
    for (int i = 0; i < numPolygons; ++i) c.push_back(counts[i]);
    for (unsigned int i = 0; i < connects.length(); ++i) v.push_back(connects[i]);
    MeshData built;
    // Checked before placeMesh runs, so a refused face list leaves no empty transform or shape
    // behind in the scene.
    if (!setMeshFaces(built, std::move(pts), c, std::move(v))) {
        if (status) *status = MS::kInvalidParameter;
        return MObject::kNullObj;
    }
    MObject attach;
    MObject result = placeMesh(parentOrOwner, std::move(built), attach, status);
    // The function set moves to the shape or mesh data even when the result handed back is the
    // transform above it. On failure it stays on what it held before.
    if (!result.isNull()) fn.setObject(attach);
    return result;
}

// Lets a method set the status and return its fallback value in one statement; a null status
// pointer is allowed.
template <class T>
T failed(MStatus* s, T v) {
    if (s) *s = MS::kFailure;
    return v;
}

}  // namespace

// ---- MFnMeshData
MFnMeshData::MFnMeshData() = default;
// A refused object is reported only through ReturnStatus, so a caller who passes none has to look
// at the function set itself.
MFnMeshData::MFnMeshData(const MObject& object, MStatus* ReturnStatus) {
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnMeshData::~MFnMeshData() = default;
MFn::Type MFnMeshData::type() const {
    return MFn::kMeshData;
}
MObject MFnMeshData::create(MStatus* ReturnStatus) {
    auto mesh = std::make_shared<MeshData>();
    setMeshFaces(*mesh, std::vector<Vec3>(), {}, std::vector<int>());  // no faces, but a face list
    // The new object is kept in object_ as well as returned, so the function set works on the data
    // it has just made.
    object_ = meshDataObject(mesh);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}

// ---- MFnMesh
MFnMesh::MFnMesh() = default;
MFnMesh::MFnMesh(const MObject& object, MStatus* ReturnStatus) {
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnMesh::MFnMesh(const MDagPath& path, MStatus* ReturnStatus) {
    MStatus s = setObject(path);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnMesh::~MFnMesh() = default;
MFn::Type MFnMesh::type() const {
    return MFn::kMesh;
}
// The path is dropped before the lookup, so a function set once put on a path does not go on
// answering for it, whether or not the new object is accepted. When the target is a shape, the
// shape's own object is stored instead of the one passed in.
MStatus MFnMesh::setObject(const MObject& object) {
    hasPath_ = false;
    path_ = MDagPath();
    MeshTarget t;
    if (!meshTargetOf(object, t)) {
        object_ = MObject::kNullObj;
        return MS::kInvalidParameter;
    }
    object_ = t.shape ? objectOf(t.shape) : object;
    return MS::kSuccess;
}
// Stores both a path and an object for the shape that was found; hasPath_ tells the later
// meshTargetOf calls that the path is the one in force. A refused path clears hasPath_ and the
// object, so nothing of the earlier target is used by mistake.
MStatus MFnMesh::setObject(const MDagPath& path) {
    MeshTarget t;
    if (!meshTargetOf(path, t)) {
        object_ = MObject::kNullObj;
        hasPath_ = false;
        return MS::kInvalidParameter;
    }
    path_ = DagAccess::make(t.shape);
    hasPath_ = true;
    object_ = objectOf(t.shape);
    return MS::kSuccess;
}

// Both overloads share createMesh, which reads just x, y and z of each point, so the float and
// double arrays follow the same checks and placement.
MObject MFnMesh::create(int numVertices, int numPolygons, const MFloatPointArray& vertexArray,
                        const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                        MObject parentOrOwner, MStatus* ReturnStatus) {
    return createMesh(*this, numVertices, numPolygons, vertexArray, polygonCounts, polygonConnects,
                      parentOrOwner, ReturnStatus);
}
MObject MFnMesh::create(int numVertices, int numPolygons, const MPointArray& vertexArray,
                        const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                        MObject parentOrOwner, MStatus* ReturnStatus) {
    return createMesh(*this, numVertices, numPolygons, vertexArray, polygonCounts, polygonConnects,
                      parentOrOwner, ReturnStatus);
}

MObject MFnMesh::copy(const MObject& source, MObject parentOrOwner, MStatus* ReturnStatus) {
    MeshTarget src;
    if (!meshTargetOf(source, src) || !src.valid()) return failed(ReturnStatus, MObject::kNullObj);
    // A copy of the source's mesh, since placeMesh moves from what it is given and the source must
    // keep its own.
    MeshData built = *src.mesh;
    MObject attach;
    MObject result = placeMesh(parentOrOwner, std::move(built), attach, ReturnStatus);
    // As with create, the function set ends up on the new mesh, not on the source, and only when
    // placing it worked.
    if (!result.isNull()) setObject(attach);
    return result;
}

// Subdivides the attached mesh into a new one and places that. Unlike create and copy, it leaves
// the function set on the original mesh: the attach object is filled by placeMesh but not passed
// to setObject.
MObject MFnMesh::generateSmoothMesh(MObject parentOrOwner, MMeshSmoothOptions*, MStatus* ReturnStatus) {
    MeshTarget t = meshTargetOf(path_, object(), hasPath_);
    if (!t.valid()) return failed(ReturnStatus, MObject::kNullObj);
    // Two levels apply to mesh data, which has no shape to ask. The attribute's value is cut to a
    // whole number and raised to at least 1, so 2.9 gives two levels and 0 gives one.
    double level = 2;
    if (t.shape) getAttr(t.shape, "smoothLevel", level);
    MeshData smooth;
    subdivideMesh(*t.mesh, std::max(1, static_cast<int>(level)), smooth);
    MObject attach;
    return placeMesh(parentOrOwner, std::move(smooth), attach, ReturnStatus);
}

// For the methods that return a value and report through ReturnStatus. Success is written before
// the body runs, so a check further down has to go through failed() to overwrite it. The target is
// looked up on each call, not kept between calls.
#define MESH_OR_FAIL(value)                                 \
    MeshTarget t = meshTargetOf(path_, object(), hasPath_); \
    if (!t.valid()) return failed(ReturnStatus, value);     \
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;

int MFnMesh::numVertices(MStatus* ReturnStatus) const {
    MESH_OR_FAIL(0);
    return t.mesh->topo.numVertices;
}
int MFnMesh::numEdges(MStatus* ReturnStatus) const {
    MESH_OR_FAIL(0);
    return t.mesh->topo.numEdges();
}
int MFnMesh::numPolygons(MStatus* ReturnStatus) const {
    MESH_OR_FAIL(0);
    return t.mesh->topo.numFaces();
}
int MFnMesh::numFaceVertices(MStatus* ReturnStatus) const {
    MESH_OR_FAIL(0);
    // faceVerts has one entry per face corner, so a vertex shared by three faces counts three
    // times: a closed cube gives 24, not 8.
    return static_cast<int>(t.mesh->topo.faceVerts.size());
}
int MFnMesh::polygonVertexCount(int polygonId, MStatus* ReturnStatus) const {
    MESH_OR_FAIL(0);
    if (polygonId < 0 || polygonId >= t.mesh->topo.numFaces()) return failed(ReturnStatus, 0);
    return t.mesh->topo.faceSize(polygonId);
}
#undef MESH_OR_FAIL

// The same lookup for methods that return MStatus themselves, with topo as a shorthand. The cast
// to void keeps the compiler quiet in the methods that do not use topo.
#define MESH_OR_FAIL                                        \
    MeshTarget t = meshTargetOf(path_, object(), hasPath_); \
    if (!t.valid()) return MS::kFailure;                    \
    const MeshTopology& topo = t.mesh->topo;                \
    (void)topo;

MStatus MFnMesh::getPolygonVertices(int polygonId, MIntArray& vertexList) const {
    MESH_OR_FAIL;
    if (polygonId < 0 || polygonId >= topo.numFaces()) return MS::kFailure;
    // Face f owns the entries of faceVerts from faceStart[f] up to, but not including, faceStart[f
    // + 1], so its vertices can be copied as one block in winding order.
    copyToArray(topo.faceVerts.data() + topo.faceStart[polygonId], topo.faceSize(polygonId), vertexList);
    return MS::kSuccess;
}
MStatus MFnMesh::getEdgeVertices(int edgeId, int2 vertexList) const {
    MESH_OR_FAIL;
    if (edgeId < 0 || edgeId >= topo.numEdges()) return MS::kFailure;
    // The two ends of an edge lie side by side: edge 3 has entries 6 and 7.
    vertexList[0] = topo.edgeVerts[2 * edgeId];
    vertexList[1] = topo.edgeVerts[2 * edgeId + 1];
    return MS::kSuccess;
}
MStatus MFnMesh::getVertices(MIntArray& vertexCount, MIntArray& vertexList) const {
    MESH_OR_FAIL;
    // The sizes come one per face and the vertices follow as one run, face after face: two quads
    // and a triangle give 4, 4, 3 and a list of 11.
    assignMade(ArrayAccess::items(vertexCount), static_cast<size_t>(topo.numFaces()),
               [&](size_t f) { return topo.faceSize(static_cast<int>(f)); });
    copyToArray(topo.faceVerts.data(), topo.faceVerts.size(), vertexList);
    return MS::kSuccess;
}
MStatus MFnMesh::getPoint(int vertexId, MPoint& pos, MSpace::Space space) const {
    MESH_OR_FAIL;
    if (vertexId < 0 || vertexId >= topo.numVertices) return MS::kFailure;
    pos = t.point(vertexId, space);
    return MS::kSuccess;
}
// Points are stored in object space and are only transformed for kWorld on a shape; mesh data has
// no transform, so its points come back as stored for any space.
MStatus MFnMesh::getPoints(MPointArray& vertexArray, MSpace::Space space) const {
    MESH_OR_FAIL;
    // The world matrix once, not once per point.
    const bool toWorld = space == MSpace::kWorld && t.shape;
    const MMatrix world = toWorld ? t.world() : MMatrix();
    assignMade(ArrayAccess::items(vertexArray), static_cast<size_t>(topo.numVertices), [&](size_t v) {
        const MPoint p = toPoint(t.mesh->points[v]);
        return toWorld ? p * world : p;
    });
    return MS::kSuccess;
}
MStatus MFnMesh::getPoints(MFloatPointArray& vertexArray, MSpace::Space space) const {
    MESH_OR_FAIL;
    vertexArray.setLength(topo.numVertices);
    const bool toWorld = space == MSpace::kWorld && t.shape;
    const MMatrix world = toWorld ? t.world() : MMatrix();
    for (int v = 0; v < topo.numVertices; ++v) {
        MPoint p = toPoint(t.mesh->points[v]);
        if (toWorld) p = p * world;
        // The matrix is applied in double precision and the result narrowed to float last, which
        // keeps the rounding to one step.
        vertexArray[v] =
            MFloatPoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }
    return MS::kSuccess;
}

namespace {
// World points come back to the object through the inverse world matrix, taken once per call.
struct ToObject {
    // Must stay declared before the inverse: members are initialised in declaration order, and the
    // inverse's initialiser reads this flag.
    bool fromWorld;
    MMatrix inverse;
    ToObject(const MeshTarget& t, MSpace::Space space)
        : fromWorld(space == MSpace::kWorld && t.shape), inverse(fromWorld ? t.world().inverse() : MMatrix()) {}
    Vec3 operator()(const MPoint& p) const {
        MPoint q = fromWorld ? p * inverse : p;
        return {q.x, q.y, q.z};
    }
};
}  // namespace

MStatus MFnMesh::setPoint(int vertexId, const MPoint& pos, MSpace::Space space) {
    MESH_OR_FAIL;
    if (vertexId < 0 || vertexId >= topo.numVertices) return MS::kFailure;
    // Converted while the target is still as it was looked up, before edit() hands out the mesh to
    // write to.
    const Vec3 p = ToObject(t, space)(pos);
    MeshData& mesh = t.edit();
    mesh.points[vertexId] = p;
    // The accelerator was built from the old positions, so a later query must not find it.
    mesh.accel.reset();
    countPointWrite(t.shape, false);
    meshChanged(t.shape, false);
    return MS::kSuccess;
}
MStatus MFnMesh::setPoints(MPointArray& vertexArray, MSpace::Space space) {
    MESH_OR_FAIL;
    // The shorter of the two lengths decides: ten points for eight vertices write eight, and five
    // points move the first five and leave the rest where they are.
    unsigned int n = std::min<unsigned int>(vertexArray.length(), topo.numVertices);
    ToObject toObject(t, space);
    MeshData& mesh = t.edit();
    for (unsigned int v = 0; v < n; ++v) mesh.points[v] = toObject(vertexArray[v]);
    mesh.accel.reset();
    countPointWrite(t.shape, true);
    meshChanged(t.shape, false);
    return MS::kSuccess;
}
MStatus MFnMesh::setPoints(MFloatPointArray& vertexArray, MSpace::Space space) {
    MESH_OR_FAIL;
    unsigned int n = std::min<unsigned int>(vertexArray.length(), topo.numVertices);
    ToObject toObject(t, space);
    MeshData& mesh = t.edit();
    for (unsigned int v = 0; v < n; ++v)
        mesh.points[v] = toObject(MPoint(vertexArray[v].x, vertexArray[v].y, vertexArray[v].z));
    mesh.accel.reset();
    countPointWrite(t.shape, true);
    // One notice for the whole array, after the last point is written. The false matches setPoint,
    // as the faces and edges are unchanged.
    meshChanged(t.shape, false);
    return MS::kSuccess;
}
MStatus MFnMesh::getPolygonNormal(int polygonId, MVector& normal, MSpace::Space space) const {
    MESH_OR_FAIL;
    if (polygonId < 0 || polygonId >= topo.numFaces()) return MS::kFailure;
    // The normal is computed from the stored points and then taken to the asked space by the
    // target.
    normal = t.vector(faceNormal(*t.mesh, polygonId), space);
    return MS::kSuccess;
}
MStatus MFnMesh::getVertexNormal(int vertexId, MVector& normal, MSpace::Space space) const {
    MESH_OR_FAIL;
    if (vertexId < 0 || vertexId >= topo.numVertices) return MS::kFailure;
    normal = t.vector(vertexNormal(*t.mesh, vertexId), space);
    return MS::kSuccess;
}
MStatus MFnMesh::getVertexNormal(int vertexId, bool, MVector& normal, MSpace::Space space) const {
    // Forwards to the other overload, so both give the same normal.
    return getVertexNormal(vertexId, normal, space);
}
MStatus MFnMesh::getPolygonTriangleVertices(int polygonId, int triangleId, int vertexList[3]) const {
    MESH_OR_FAIL;
    // No range check stands here because faceTriangle's false becomes the failure; getTriangles
    // relies on the same answer to end its loop.
    return faceTriangle(*t.mesh, polygonId, triangleId, vertexList) ? MS::kSuccess : MS::kFailure;
}
MStatus MFnMesh::getTriangles(MIntArray& triangleCounts, MIntArray& triangleVertices) const {
    MESH_OR_FAIL;
    triangleCounts.clear();
    triangleVertices.clear();
    int ids[3];
    for (int f = 0; f < topo.numFaces(); ++f) {
        int n = 0;
        // Asks for triangle 0, 1, 2 and so on until faceTriangle refuses, so n ends as the number
        // of triangles. A quad split in two appends six ids and a count of 2; a face with none
        // still appends 0, which keeps the counts in step with the face ids.
        for (; faceTriangle(*t.mesh, f, n, ids); ++n)
            for (int id : ids) triangleVertices.append(id);
        triangleCounts.append(n);
    }
    return MS::kSuccess;
}
MMeshIsectAccelParams MFnMesh::autoUniformGridParams() {
    MMeshIsectAccelParams p;
    // When this is set, allIntersections passes 0 for the x divisions instead of gridX.
    p.autoGrid = true;
    return p;
}
// Only stores the divisions; allIntersections hands them to isectCells with each query that is
// given these parameters.
MMeshIsectAccelParams MFnMesh::uniformGridParams(int xDivs, int yDivs, int zDivs) {
    MMeshIsectAccelParams p;
    p.gridX = xDivs;
    p.gridY = yDivs;
    p.gridZ = zDivs;
    return p;
}
MStatus MFnMesh::freeCachedIntersectionAccelerator() {
    MESH_OR_FAIL;
    // Drops a cache and no mesh data, so points and faces are untouched and the scene is not told
    // of a change.
    t.mesh->accel.reset();
    return MS::kSuccess;
}
MStatus MFnMesh::updateSurface() {
    MESH_OR_FAIL;
    meshChanged(t.shape, false);
    return MS::kSuccess;
}
// Edits here write straight to the mesh, so there is nothing to bring up to date; the result only
// tells whether the function set still has a valid mesh.
MStatus MFnMesh::syncObject() {
    MESH_OR_FAIL;
    return MS::kSuccess;
}
#undef MESH_OR_FAIL
