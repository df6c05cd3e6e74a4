// Picking in a view: projected vertices, edge midpoints and face centres against a rectangle or a
// click, and ray hits for what lies under a click.
#include "screen_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "../scene/mesh_access.h"
#include "../scene/graph.h"
#include "../scene/scene.h"
#include "../scene/selection_data.h"
#include "select_types.h"

namespace mayasim {
namespace detail {

namespace {

// A point meant to sit on a pixel border must not drop into the pixel below by rounding noise
// (as M3dView::worldToView rounds).
const double kNoise = 1e-7;

// World points to continuous view pixels (origin lower left), as M3dView::worldToView maps them.
class Projector {
  public:
    // The matrices multiply in this order because points are row vectors here (p * m_): model-view
    // applies first, then projection. If either query fails, m_ means nothing, so callers test
    // ok() before they project.
    explicit Projector(const M3dView& view) {
        MMatrix modelView, projection;
        ok_ = view.modelViewMatrix(modelView) && view.projectionMatrix(projection);
        m_ = modelView * projection;
        width_ = view.portWidth();
        height_ = view.portHeight();
    }
    bool ok() const { return ok_; }
    // False for a point behind the camera or outside its clipping range.
    bool project(const MPoint& p, double& x, double& y) const {
        // c is in homogeneous clip space. The test on w comes first because the divisions below
        // need it positive. Both tests are written negated so that a NaN, which fails every
        // comparison, is rejected too.
        MPoint c = p * m_;
        if (!(c.w > 0)) return false;
        double depth = c.z / c.w;
        if (!(depth >= -1 && depth <= 1)) return false;
        // Maps -1..1 across the port to 0..width: on a port 640 wide, c.x / c.w = 0.5 gives 1.5 /
        // 2 * 640 = 480. The result may lie off the port, since only depth has been limited so
        // far; onPort tests the rest.
        x = (c.x / c.w + 1) / 2 * width_;
        y = (c.y / c.w + 1) / 2 * height_;
        return std::isfinite(x) && std::isfinite(y);
    }
    // Half open: on a port 640 wide, x = 639.9 is on it and x = 640 is not.
    bool onPort(double x, double y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  private:
    bool ok_ = false;
    MMatrix m_;
    int width_ = 0, height_ = 0;
};

// A pixel rectangle that includes both corners. It needs x0 <= x1 and y0 <= y1, or it holds
// nothing; pickRectangle sorts the corners before building one.
struct Rect {
    int x0, y0, x1, y1;
    bool holds(double x, double y) const {
        // A position belongs to the pixel whose lower left border it has reached. With x0 = 10, x
        // = 9.99999999 becomes 10.00000009 after kNoise and floors to 10, so it is held; without
        // kNoise it would floor to 9 and be missed.
        double px = std::floor(x + kNoise), py = std::floor(y + kNoise);
        return px >= x0 && px <= x1 && py >= y0 && py <= y1;
    }
};

// A mesh's vertices in world space and in view pixels.
struct ProjectedMesh {
    SceneNode* shape;
    std::vector<MPoint> world;
    std::vector<double> x, y;
    std::vector<char> projected;  // in front of the camera, within its clipping range
    std::vector<char> seen;       // and on the port

    // Projects every vertex once, so that the vertex and edge tests can share the results. The
    // vectors are parallel, indexed by vertex. Where projected[i] is 0, x[i] and y[i] are no
    // usable position and must not be read as one. The shape must have a mesh, which
    // selectableMeshes checks.
    ProjectedMesh(const Projector& projector, SceneNode* s) : shape(s) {
        const std::vector<Vec3>& points = s->mesh->points;
        MMatrix m = worldMatrix(s);
        size_t n = points.size();
        world.resize(n);
        x.assign(n, 0);
        y.assign(n, 0);
        projected.assign(n, 0);
        seen.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            world[i] = toPoint(points[i]) * m;
            projected[i] = projector.project(world[i], x[i], y[i]);
            seen[i] = projected[i] && projector.onPort(x[i], y[i]);
        }
    }
    const MeshTopology& topo() const { return shape->mesh->topo; }
    // The midpoint is taken in world space and projected by the caller. Under perspective this is
    // not the middle of the edge as drawn, so averaging the two pixel positions would give another
    // answer.
    MPoint edgeMidpoint(int e) const {
        const MeshTopology& t = topo();
        MPoint a = world[t.edgeVerts[2 * e]], b = world[t.edgeVerts[2 * e + 1]];
        return MPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    }
    // The mean of the face's corners. Corners of face f are faceVerts[faceStart[f]] up to, but not
    // including, faceStart[f + 1]. Subtracting the origin turns points into vectors that can be
    // summed; the division needs a face with at least one corner.
    MPoint faceCentre(int f) const {
        const MeshTopology& t = topo();
        MVector sum;
        for (int c = t.faceStart[f]; c < t.faceStart[f + 1]; ++c) sum += world[t.faceVerts[c]] - MPoint();
        return MPoint() + sum / t.faceSize(f);
    }
};

// One zero visibility on the node or any ancestor hides it. A node whose visibility cannot be read
// does not hide anything, so the walk goes on to its parent.
bool hidden(const SceneNode* node) {
    for (const SceneNode* n = node; n; n = n->parent) {
        double v = 1;
        if (getAttr(n, "visibility", v) && v == 0) return true;
    }
    return false;
}

// Hiliting is inherited downwards: a mesh counts when it or any ancestor is in the hilite list as
// a whole, so hiliting a transform opens the meshes below it to component picking.
bool hilited(const SceneNode* shape) {
    const SelectionData& hilite = SelectionData::of(hiliteList());
    for (const SceneNode* n = shape; n; n = n->parent)
        if (hilite.findWhole(n) >= 0) return true;
    return false;
}

// Live, visible mesh shapes that are not intermediate, in creation order.
std::vector<SceneNode*> selectableMeshes(bool hilitedOnly) {
    std::vector<SceneNode*> out;
    for (SceneNode* n : allNodes()) {
        if (!n->alive || n->apiType != MFn::kMesh || !n->mesh || hidden(n)) continue;
        double intermediate = 0;
        if (getAttr(n, "intermediateObject", intermediate) && intermediate != 0) continue;
        if (hilitedOnly && !hilited(n)) continue;
        // Evaluated only after all the filters have passed, and before the callers read the mesh's
        // points or cast rays at it.
        evaluateShape(n);
        out.push_back(n);
    }
    return out;
}

// Merged rather than appended because pickRectangle can reach the same transform through more than
// one of its shapes.
void addWhole(MSelectionList& list, SceneNode* node) {
    SelectionItem item;
    item.node = node;
    SelectionData::of(list).apply(item, MSelectionList::kMergeNormal);
}

// Adds the elements as one item of a single component type. An empty list adds nothing, so callers
// can pass each kind without checking and the result never gets an item that names a mesh but no
// element.
void addComponents(MSelectionList& list, SceneNode* shape, MFn::Type type, const std::vector<int>& elements) {
    if (elements.empty()) return;
    SelectionItem item;
    item.node = shape;
    item.componentType = type;
    item.component.type = type;
    for (int e : elements) item.component.add(e);
    SelectionData::of(list).apply(item, MSelectionList::kMergeNormal);
}

// A null shape means a miss. The infinite starting param lets the first real hit win the
// comparison in frontMostFace.
struct FaceHit {
    SceneNode* shape = nullptr;
    int face = -1;
    double param = std::numeric_limits<double>::infinity();
};

// The front-most face under the pixel among `meshes` (the ray runs from the near to the far plane).
FaceHit frontMostFace(const M3dView& view, short x, short y, const std::vector<SceneNode*>& meshes) {
    FaceHit best;
    MPoint nearPt, farPt;
    if (!view.viewToWorld(x, y, nearPt, farPt)) return best;
    for (SceneNode* shape : meshes) {
        // The ray moves into object space, which costs two point transforms instead of one for
        // every vertex of the mesh.
        MMatrix inverse = worldMatrix(shape).inverse();
        MPoint from = nearPt * inverse, to = farPt * inverse;
        // The direction must stay unnormalised: param 0 is then the near plane and 1 the far plane
        // for every mesh, whatever its scale, and the limit of 1.0 ends the ray at the far plane.
        // With unit directions, params of differently scaled meshes could not be compared.
        MVector dir = to - from;
        // The parameter along the near-to-far segment is the same in every object's space.
        std::vector<RayHit> hits = rayHits(*shape->mesh, toVec3(from), {dir.x, dir.y, dir.z}, 1.0, false);
        // Only hits[0] is read, so this relies on rayHits putting the nearest hit first. The
        // comparison is strict: of two meshes hit at the same param, the earlier in the list is
        // kept.
        if (!hits.empty() && hits[0].param < best.param) best = FaceHit{shape, hits[0].face, hits[0].param};
    }
    return best;
}

// A completeCount of zero or more stands for all elements below it, with no list to look in: with
// 8, element 7 is held and 8 is not. A negative count means the elements are listed one by one.
bool holds(const ComponentData& c, int element) {
    return c.completeCount >= 0 ? element < c.completeCount : c.has(element);
}

// Distance from p to the nearest point of segment ab, with t clamped so that positions past an end
// measure to that end. For a = (0, 0) and b = (10, 0), p = (5, 3) gives t = 0.5 and distance 3,
// while p = (13, 4) gives t = 1.3, clamped to 1, and distance 5. A segment of no length, such as
// an edge seen end on, takes t = 0 instead of dividing by zero.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The vertex or edge nearest to the pixel centre within kPickRadius; a vertex wins a tie.
struct NearHit {
    SceneNode* shape = nullptr;
    MFn::Type type = MFn::kInvalid;
    int index = -1;
    double distance = kPickRadius;

    // The first candidate may lie exactly at kPickRadius; later ones must be nearer, or be a
    // vertex level with an edge. Otherwise the one offered first stays. The tie matters past the
    // end of an edge, where edge and vertex measure to the same point. Beside the edge the edge
    // wins: with a vertex at (10.5, 10.5) and its edge running to (20.5, 10.5), centre (12.5,
    // 10.5) is 2 from the vertex but 0 from the edge.
    void offer(SceneNode* s, MFn::Type t, int i, double d) {
        bool better = shape ? d < distance || (d == distance && t == MFn::kMeshVertComponent &&
                                               type != MFn::kMeshVertComponent)
                            : d <= distance;
        if (better) *this = NearHit{s, t, i, d};
    }
};

// Offers this mesh's elements to `best`, which the caller may carry from mesh to mesh to find the
// nearest of all. A null filter lets every element through. Nearness is in pixels only; depth
// between candidates plays no part.
void nearestOn(const ProjectedMesh& pm, double cx, double cy, bool vertices, bool edges,
               const ComponentData* onlyVertices, const ComponentData* onlyEdges, NearHit& best) {
    const MeshTopology& t = pm.topo();
    if (vertices)
        for (int v = 0; v < static_cast<int>(pm.world.size()); ++v) {
            if (!pm.seen[v] || (onlyVertices && !holds(*onlyVertices, v))) continue;
            best.offer(pm.shape, MFn::kMeshVertComponent, v, std::hypot(cx - pm.x[v], cy - pm.y[v]));
        }
    if (edges)
        for (int e = 0; e < t.numEdges(); ++e) {
            if (onlyEdges && !holds(*onlyEdges, e)) continue;
            int a = t.edgeVerts[2 * e], b = t.edgeVerts[2 * e + 1];
            // Both ends need a pixel position for the distance to mean anything, so an edge with
            // an end behind the camera or out of the clipping range is passed over. One end on the
            // port is enough.
            if (!pm.projected[a] || !pm.projected[b] || (!pm.seen[a] && !pm.seen[b])) continue;
            best.offer(pm.shape, MFn::kMeshEdgeComponent, e,
                       segmentDistance(cx, cy, pm.x[a], pm.y[a], pm.x[b], pm.y[b]));
        }
}

}  // namespace

MSelectionList pickRectangle(const M3dView& view, short sx, short sy, short ex, short ey) {
    MSelectionList out;
    Projector projector(view);
    if (!projector.ok()) return out;
    // The drag may run in any direction, so the corners are sorted here for Rect.
    Rect rect{std::min(sx, ex), std::min(sy, ey), std::max(sx, ex), std::max(sy, ey)};
    // The port is tested as well as the rectangle, because a marquee can be dragged past the edge
    // of the view and must not take what is not shown there.
    auto inside = [&](const MPoint& p) {
        double x, y;
        return projector.project(p, x, y) && projector.onPort(x, y) && rect.holds(x, y);
    };
    // In object mode a single visible-on-port vertex inside the rectangle takes the whole object,
    // and the scan stops there. Faces do not count: a large polygon that covers the rectangle with
    // all its corners outside is not taken.
    if (selectionModeNow() != MGlobal::kSelectComponentMode) {
        for (SceneNode* shape : selectableMeshes(false)) {
            ProjectedMesh pm(projector, shape);
            for (size_t v = 0; v < pm.world.size(); ++v)
                if (pm.seen[v] && rect.holds(pm.x[v], pm.y[v])) {
                    addWhole(out, transformOf(shape));
                    break;
                }
        }
        return out;
    }
    ComponentKinds kinds = selectableComponentKinds();
    for (SceneNode* shape : selectableMeshes(true)) {
        ProjectedMesh pm(projector, shape);
        const MeshTopology& t = pm.topo();
        std::vector<int> vertices, edges, faces;
        if (kinds.vertex)
            for (int v = 0; v < static_cast<int>(pm.world.size()); ++v)
                if (pm.seen[v] && rect.holds(pm.x[v], pm.y[v])) vertices.push_back(v);
        if (kinds.edge)
            for (int e = 0; e < t.numEdges(); ++e)
                if (inside(pm.edgeMidpoint(e))) edges.push_back(e);
        if (kinds.face)
            for (int f = 0; f < t.numFaces(); ++f)
                if (inside(pm.faceCentre(f))) faces.push_back(f);
        // Each kind becomes its own item, in the order vertices, edges, faces for each mesh.
        addComponents(out, shape, MFn::kMeshVertComponent, vertices);
        addComponents(out, shape, MFn::kMeshEdgeComponent, edges);
        addComponents(out, shape, MFn::kMeshPolygonComponent, faces);
    }
    return out;
}

MSelectionList pickPoint(const M3dView& view, short x, short y) {
    MSelectionList out;
    Projector projector(view);
    if (!projector.ok()) return out;
    if (selectionModeNow() != MGlobal::kSelectComponentMode) {
        // Objects are hit by ray alone, with no pixel tolerance: a click just beside the outline
        // misses.
        FaceHit hit = frontMostFace(view, x, y, selectableMeshes(false));
        if (hit.shape) addWhole(out, transformOf(hit.shape));
        return out;
    }
    ComponentKinds kinds = selectableComponentKinds();
    std::vector<SceneNode*> meshes = selectableMeshes(true);
    NearHit near;
    // One NearHit runs through all the hilited meshes, so the winner is the nearest across them,
    // not the first mesh with something in range. Distances are taken from the pixel's centre,
    // hence the 0.5.
    if (kinds.vertex || kinds.edge)
        for (SceneNode* shape : meshes)
            nearestOn(ProjectedMesh(projector, shape), x + 0.5, y + 0.5, kinds.vertex, kinds.edge, nullptr,
                      nullptr, near);
    // A vertex or edge in range comes before any face. With edges and faces both enabled, a click
    // 3 pixels inside a face's border takes the edge; the face needs a click more than kPickRadius
    // from every candidate.
    if (near.shape) {
        addComponents(out, near.shape, near.type, {near.index});
        return out;
    }
    if (kinds.face) {
        FaceHit hit = frontMostFace(view, x, y, meshes);
        if (hit.shape) addComponents(out, hit.shape, MFn::kMeshPolygonComponent, {hit.face});
    }
    return out;
}

bool pointOnSelection(const M3dView& view, short x, short y, const MSelectionList& selection) {
    Projector projector(view);
    if (!projector.ok()) return false;
    const SelectionData& sel = SelectionData::of(selection);
    FaceHit object = frontMostFace(view, x, y, selectableMeshes(false));
    // The selection may name either the shape or its transform. An unselected object in front does
    // not settle the answer, since components of this or another mesh may still be selected under
    // the pixel.
    if (object.shape && (sel.findWhole(object.shape) >= 0 || sel.findWhole(transformOf(object.shape)) >= 0))
        return true;
    // Only meshes with selected faces go to the second ray test, so that other meshes in front
    // cannot block it.
    std::vector<SceneNode*> withFaces;
    for (SceneNode* shape : selectableMeshes(false)) {
        int v = sel.findComponent(shape, MFn::kMeshVertComponent);
        int e = sel.findComponent(shape, MFn::kMeshEdgeComponent);
        if (v >= 0 || e >= 0) {
            // A fresh NearHit for each mesh is enough, because any selected vertex or edge in
            // range answers the question. The filters keep unselected neighbours from being
            // offered, even if they are nearer.
            NearHit near;
            nearestOn(ProjectedMesh(projector, shape), x + 0.5, y + 0.5, v >= 0, e >= 0,
                      v >= 0 ? &sel.items[v].component : nullptr, e >= 0 ? &sel.items[e].component : nullptr,
                      near);
            if (near.shape) return true;
        }
        if (sel.findComponent(shape, MFn::kMeshPolygonComponent) >= 0) withFaces.push_back(shape);
    }
    FaceHit face = frontMostFace(view, x, y, withFaces);
    if (!face.shape) return false;
    // The lookup cannot fail here: face.shape comes from withFaces, which holds only shapes for
    // which the same search succeeded.
    const SelectionItem& faces = sel.items[sel.findComponent(face.shape, MFn::kMeshPolygonComponent)];
    return holds(faces.component, face.face);
}

}  // namespace detail
}  // namespace mayasim
