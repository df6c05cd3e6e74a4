// The component picker: the rules of one pick, the candidate meshes with their visibility and the
// isolate-select set, the cursor's ray and the ring search beside it, and the choice of one vertex,
// edge or face on each hit.
#include "overlay/hilitePick.h"

#include <windows.h>

#include <maya/M3dView.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "topology_tools/quadDrawState.h"

namespace {

constexpr double kFarDistance = 9999999.0;  // "nothing recorded yet" for squared pixel distances
constexpr double kDegree = 3.14159265358979323846 / 180.0;

bool keyHeld(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}
bool modeIs(const char* pickMode, const char* name) {
    return pickMode && std::strcmp(pickMode, name) == 0;
}
// Whether Maya's selection types in component mode include both vertices and edges.
bool mayaPicksVerticesAndEdges() {
    int component = 0, vertices = 0, edges = 0;
    return MGlobal::executeCommand("selectMode -q -component", component) && component &&
           MGlobal::executeCommand("selectType -q -vertex", vertices) && vertices &&
           MGlobal::executeCommand("selectType -q -edge", edges) && edges;
}

int optionInt(int slot) {
    return gOptionTable[slot].intValue;
}

// Kept across picks, pointed at each candidate mesh in turn.
MFnMesh& pickerMesh() {
    static std::unique_ptr<MFnMesh> mesh(new MFnMesh);
    return *mesh;
}

// What one pick decided before it looked at any mesh.
struct PickRules {
    MString selType, manipType;
    bool weld = false, selectionLike = false, edgePaintLimit = false;
    bool facesOnly = false, edgesOnly = false, vertexOnly = false;
    bool mixed = false, wireframe = false, borderRule = false;
    int radius = 0;
};

// False when the selection type leaves nothing to pick.
bool setUpPick(const hiliteRedraw& hilite, bool continuingStroke, const char* pickMode, PickRules& rules) {
    rules.vertexOnly = modeIs(pickMode, "vertexOnly");
    rules.selType = rules.vertexOnly ? MString("vertex") : getOptionString(zemOptionSlot::selType);
    rules.manipType = getOptionString(zemOptionSlot::manipType);
    const MString& manip = rules.manipType;
    rules.weld = manip == "weld" || modeIs(pickMode, "weldQuadraw");
    rules.selectionLike = manip == "select" || manip == "connect";
    rules.edgePaintLimit = continuingStroke && optionInt(zemOptionSlot::useSpecialEdgePaint) != 0;
    rules.facesOnly = modeIs(pickMode, "faceOnly") || modeIs(pickMode, "deleteFace");
    rules.edgesOnly = modeIs(pickMode, "edgeOnly");

    rules.mixed = (currentManipContext && currentManipContext->multiComponentMode) || manip == "pivot" ||
                  manip == "quadraw" || manip == "cut";
    if (rules.weld) {
        if (optionInt(zemOptionSlot::useMultiInWeld) != 0) rules.mixed = true;
        if (rules.selType != "vertex" && rules.selType != "edge") {
            rules.selType = "vertex";
            rules.mixed = true;
        } else if (!hilite.pressed.valid && mayaPicksVerticesAndEdges()) {
            // The row's type stays as its mode row left it while Maya's types change: with both on, the
            // weld takes the component under the cursor, and a vertex aimed at is welded as a vertex.
            rules.mixed = true;
        }
    }
    if (rules.vertexOnly) rules.mixed = false;
    // The weld target is of the source's kind.
    if (rules.weld && hilite.pressed.valid) {
        rules.mixed = false;
        rules.selType = hilite.pressed.kind == kZemEdge ? "edge" : "vertex";
    }

    if (manip == "cut")
        rules.radius = 4;
    else if (manip == "quadraw" && keyHeld(VK_SHIFT))
        rules.radius = 0;
    else if (rules.facesOnly || rules.edgesOnly || rules.vertexOnly || manip == "pivot")
        rules.radius = 16;
    else if (manip == "quadraw")
        rules.radius = keyHeld(VK_CONTROL) ? optionInt(zemOptionSlot::tweakDeadSpaceRange) : 10;
    else if (rules.selectionLike || !currentManipContext || !currentManipContext->inTweakMode())
        rules.radius = optionInt(zemOptionSlot::selectDeadSpaceRange);
    else if (rules.weld)
        rules.radius = 40;
    else
        rules.radius = optionInt(zemOptionSlot::tweakDeadSpaceRange);

    const MString& type = rules.selType;
    // Quad Draw and the cut pick by their own rules whatever Maya selects (UVs, say): a cut press that
    // found nothing would start a plane-cut line over the mesh.
    if (type != "vertex" && type != "edge" && type != "face" && manip != "quadraw" && manip != "cut")
        return false;
    rules.wireframe = (type == "vertex" || type == "edge") &&
                      redrawManager().trackedView.displayStyle() == M3dView::kWireFrame;
    rules.borderRule = manip != "cut" && optionInt(zemOptionSlot::useSpecialSelType) != 0 &&
                       getOptionString(zemOptionSlot::specialSelType) == "border";
    return true;
}

// The objects the pick may hit, in Maya's hilite-list order (an entry without a path keeps its place).
std::vector<MDagPath> candidateMeshes(const PickRules& rules) {
    std::vector<MDagPath> candidates;
    if (rules.manipType == "quadraw") {
        const MDagPath build = quadDrawBuildMeshPath();
        if (build.isValid()) candidates.push_back(build);
        return candidates;
    }
    MSelectionList hilited;
    MGlobal::getHiliteList(hilited);
    for (unsigned int i = 0; i < hilited.length(); ++i) {
        MDagPath path;
        hilited.getDagPath(i, path);
        candidates.push_back(path);
    }
    return candidates;
}


// The tracked view's pixels, and how far the farthest of them lies from the cursor.
struct ViewExtent {
    ViewExtent(M3dView& view, int x, int y) : width(view.portWidth()), height(view.portHeight()) {
        const double dx = std::max(std::abs(x), std::abs(width - 1 - x));
        const double dy = std::max(std::abs(y), std::abs(height - 1 - y));
        farthestCorner = static_cast<int>(std::ceil(std::hypot(dx, dy))) + 1;
    }
    int width, height, farthestCorner;
};

// The hits of one ray on one candidate, and whether they may be used.
struct RayResult {
    MFloatPointArray points;
    MFloatArray params;
    MIntArray faces, frontFlags;
    zemSmoothProxy* proxy = nullptr;
    bool usable = false;
};

void castRay(short x, short y, const MDagPath& path, const MIntArray* faceFilter, const char* pickMode,
             RayResult& ray) {
    ray.usable = false;
    MPoint point;
    MVector direction;
    if (!redrawManager().trackedView.viewToWorld(x, y, point, direction)) return;
    if (intersectHiliteRay(pickMode, path, point, direction, faceFilter, ray.points, ray.params, ray.faces,
                           ray.proxy))
        ray.usable = markFrontFacingHits(pickerMesh(), ray.faces, ray.frontFlags);
}

bool sameTransform(const MDagPath& a, const MDagPath& b) {
    MStatus statusA, statusB;
    const MObject transformA = a.transform(&statusA), transformB = b.transform(&statusB);
    return statusA && statusB && transformA == transformB;
}

// Chooses the component of each usable hit of one candidate mesh and records the winner.
class HitEvaluation {
  public:
    HitEvaluation(hiliteRedraw& hilite, const PickRules& rules, double& bestParam)
        : hilite_(hilite), current_(hilite.current), rules_(rules), bestParam_(bestParam) {}

    // `culling` answers the mesh's backface culling; it is asked only when a back face is hit.
    template <class Culling>
    void evaluate(int position, const MDagPath& path, const RayResult& ray, bool direct, bool nearMiss,
                  Culling&& culling) {
        const bool ctrl = keyHeld(VK_CONTROL);
        const bool backFacesAllowed = rules_.manipType != "quadraw" &&
                                      optionInt(zemOptionSlot::highlightBackfacing) != 0 &&
                                      !(rules_.weld && ctrl);
        // Only what the steps below read is ranked: a vertex pick never looks at the edges unless
        // components are mixed (the vertex snap radius reads both lists then).
        const bool pickOnly = rules_.facesOnly || rules_.edgesOnly;
        const bool rankVertices = rules_.mixed || (rules_.selType == "vertex" && !pickOnly);
        const bool rankEdges =
            rules_.mixed || rules_.edgesOnly || (rules_.selType == "edge" && !rules_.facesOnly);
        vertices_.clear();
        edges_.clear();
        double bestVertex = kFarDistance, bestEdge = kFarDistance;
        zemComponentWalker walker(kZemFace, path);
        walker.smoothProxy = ray.proxy;
        for (unsigned int j = 0; j < ray.points.length(); ++j) {
            if (j > 0) {
                const bool goOn = current_.valid ? rules_.wireframe && !rules_.mixed
                                                 : !(rules_.edgePaintLimit && !rules_.wireframe);
                if (!goOn) break;
            }
            const bool front = ray.frontFlags[j] == 1;
            if (!front && (!backFacesAllowed || culling() > 0)) continue;
            if (!(bestParam_ == 0 || rules_.wireframe || ray.params[j] < bestParam_ ||
                  (direct && current_.valid && current_.nearMiss)))
                continue;
            if (rules_.weld && hilite_.pressed.valid && !sameTransform(path, hilite_.pressed.meshPath))
                continue;

            const int face = ray.faces[j];
            if (!walker.setComponentIndex(face)) continue;
            const MPoint hitPoint(ray.points[j].x, ray.points[j].y, ray.points[j].z);
            if (rankVertices) walker.closestVertexInView(hitPoint, vertices_);
            if (rankEdges) walker.closestEdgeInView(hitPoint, edges_);
            Hit hit{position, path, face, hitPoint, ray.params[j], nearMiss, ray.proxy};

            const double snap = vertexSnapRadius();
            if ((rules_.selType == "vertex" || rules_.mixed) && !rules_.facesOnly && !rules_.edgesOnly)
                vertexStep(walker, hit, snap, bestVertex);
            const bool holdsVertex = current_.valid && current_.kind == kZemVertex;
            if (rules_.edgesOnly || (!rules_.mixed && rules_.selType == "edge" && !rules_.facesOnly) ||
                (rules_.mixed && !rules_.facesOnly && !holdsVertex)) {
                edgeStep(walker, hit, snap, direct, bestEdge);
                if (rules_.edgesOnly) continue;
            }
            if ((rules_.selType == "face" && !rules_.mixed) || (rules_.mixed && !current_.valid)) {
                if (rules_.borderRule && !walker.polyIter->onBoundary()) continue;
                record(hit, kZemFace, face);
            }
        }
    }

  private:
    struct Hit {
        int position;
        const MDagPath& path;
        int face;
        MPoint point;
        float param;
        bool nearMiss;
        zemSmoothProxy* proxy;
    };

    // In mixed mode a vertex wins only within a quarter of the gap to its neighbour and of the
    // nearest edge's length, so that edges and faces stay reachable between close vertices.
    double vertexSnapRadius() const {
        double snap = 16;
        if (!rules_.mixed) return snap;
        if (vertices_.size() >= 2) {
            const double dx = vertices_[0].screenPoint.x - vertices_[1].screenPoint.x;
            const double dy = vertices_[0].screenPoint.y - vertices_[1].screenPoint.y;
            snap = std::min(snap, 0.25 * std::sqrt(dx * dx + dy * dy));
        }
        if (!edges_.empty()) snap = std::min(snap, 0.25 * edges_[0].screenLength);
        return snap;
    }

    bool isPressed(int kind, int index) const {
        const zemHitRecord& pressed = hilite_.pressed;
        return rules_.weld && pressed.valid && pressed.kind == kind && pressed.index == index;
    }

    void vertexStep(zemComponentWalker& walker, const Hit& hit, double snap, double& best) {
        size_t k = 0;
        if (!vertices_.empty() && isPressed(kZemVertex, vertices_[0].vertex)) k = 1;
        if (rules_.borderRule)
            while (k < vertices_.size() && !onBoundary(*walker.vertexIter, vertices_[k].vertex, walker)) ++k;
        if (k >= vertices_.size()) return;
        const vertexPickCandidate& candidate = vertices_[k];
        if (rules_.mixed && std::sqrt(candidate.screenDistance) > snap) return;
        if (candidate.screenDistance >= best) return;
        best = candidate.screenDistance;
        record(hit, kZemVertex, candidate.vertex);
    }

    void edgeStep(zemComponentWalker& walker, const Hit& hit, double snap, bool direct, double& best) {
        size_t k = 0;
        if (!edges_.empty() && isPressed(kZemEdge, edges_[0].edge)) k = 1;
        if (rules_.borderRule)
            while (k < edges_.size() && !onBoundary(*walker.edgeIter, edges_[k].edge, walker)) ++k;
        if (k >= edges_.size()) return;
        const edgePickCandidate& candidate = edges_[k];
        const double distance = std::sqrt(candidate.screenDistance);
        if (rules_.edgePaintLimit && hilite_.painting && direct &&
            distance > optionInt(zemOptionSlot::specialEdgePaintThresh))
            return;
        if (rules_.mixed && rules_.manipType != "weld" && !rules_.edgesOnly && distance > snap) return;
        if (candidate.screenDistance >= best) return;
        best = candidate.screenDistance;
        record(hit, kZemEdge, candidate.edge);
        current_.edgeParam = candidate.positionAlong;
        current_.edgePoint = candidate.closest;
    }

    template <class Iterator>
    static bool onBoundary(Iterator& iterator, int index, zemComponentWalker& walker) {
        return iterator.setIndex(index, walker.previousIndex) && iterator.onBoundary();
    }

    void record(const Hit& hit, int kind, int index) {
        current_.valid = true;
        current_.kind = kind;
        current_.meshPath = hit.path;
        current_.index = index;
        current_.hitFace = hit.face;
        current_.hitPoint = hit.point;
        current_.nearMiss = hit.nearMiss;
        current_.key = (hit.position + 1) * index;
        current_.smoothProxy = hit.proxy;
        bestParam_ = hit.param;
    }

    hiliteRedraw& hilite_;
    zemHitRecord& current_;
    const PickRules& rules_;
    double& bestParam_;
    std::vector<vertexPickCandidate> vertices_;
    std::vector<edgePickCandidate> edges_;
};

}  // namespace

bool shownInViews(const MDagPath& path) {
    MStatus status;
    MFnDagNode node(path, &status);
    if (!status) return false;
    MPlug visibility = node.findPlug("visibility", &status);
    if (!status || !visibility.asBool()) return false;
    MPlug drawOverride = node.findPlug("drawOverride", &status);
    if (!status) return true;
    MPlugArray sources;
    drawOverride.connectedTo(sources, true, false);
    for (unsigned int k = 0; k < sources.length(); ++k) {
        MFnDependencyNode layer(sources[k].node());
        MPlug layerVisibility = layer.findPlug("visibility", &status);
        if (status && !layerVisibility.asBool()) return false;
    }
    return true;
}

bool pickHiliteComponent(short x, short y, bool continuingStroke, const char* pickMode) {
    hiliteRedraw& hilite = *getHiliteRedraw();
    hilite.current.valid = false;
    // Without a tracked view no hit can pass the facing test.
    if (!redrawManager().viewTracked) return false;
    PickRules rules;
    if (!setUpPick(hilite, continuingStroke, pickMode, rules)) return false;

    const std::vector<MDagPath> candidates = candidateMeshes(rules);
    const MObject isolateSet = findIsolateSet();
    bool result = false, anyDirect = false;
    int smallestRing = 9999;
    const ViewExtent view(redrawManager().trackedView, x, y);
    double bestParam = 0;
    HitEvaluation evaluation(hilite, rules, bestParam);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const MDagPath& path = candidates[i];
        if (!path.isValid() || !shownInViews(path) || !path.hasFn(MFn::kMesh)) continue;
        MFnMesh& mesh = pickerMesh();
        if (!mesh.setObject(path)) continue;
        int culling = -1;
        auto cullingOf = [&] { return culling >= 0 ? culling : (culling = intPlug(mesh, "bck")); };
        MIntArray faces;
        if (!isolateSet.isNull()) {
            MDagPath shape = path;
            shape.extendToShape();
            if (!isolateSetFaces(isolateSet, shape, faces)) continue;
        }
        const MIntArray* faceFilter = faces.length() > 0 ? &faces : nullptr;

        RayResult ray;
        castRay(x, y, path, faceFilter, pickMode, ray);
        const bool direct = ray.usable;
        bool accepted = false;
        if (direct) {
            result = anyDirect = true;
        } else if (!anyDirect && rules.radius >= 2) {
            // Rings of pixels around the cursor, growing by a quarter; the first hit ends the search.
            // Only pixels of the view are cast, so no ring grows past the view's farthest corner.
            const int last = std::min(rules.radius, view.farthestCorner);
            int r = 1;
            do {
                int step = 360 / (8 * r);
                if (step < 6) step = 12;
                bool hit = false;
                for (int a = 0; a < 360 && !hit; a += step) {
                    const double angle = a * kDegree;
                    const int px = x + static_cast<int>(std::floor(r * std::cos(angle)));
                    const int py = y + static_cast<int>(std::floor(r * std::sin(angle)));
                    if (px < 0 || py < 0 || px >= view.width || py >= view.height) continue;
                    castRay(static_cast<short>(px), static_cast<short>(py), path, faceFilter, pickMode, ray);
                    hit = ray.usable;
                }
                if (hit) {
                    if (r < smallestRing) {
                        accepted = result = true;
                        smallestRing = r;
                    }
                    break;
                }
                r += (r + 3) / 4;
            } while (r < last);
        }
        if ((direct || accepted) && ray.points.length() == ray.frontFlags.length() && ray.points.length() > 0)
            evaluation.evaluate(static_cast<int>(i), path, ray, direct, accepted, cullingOf);
    }
    return result;
}

bool pickHiliteComponent(hiliteRedraw*, short x, short y, bool continuingStroke, const char* pickMode) {
    return pickHiliteComponent(x, y, continuingStroke, pickMode);
}

bool markFrontFacingHits(MFnMesh& mesh, const MIntArray& hitFaces, MIntArray& frontFlags) {
    frontFlags.clear();
    vlRedrawManager& manager = redrawManager();
    if (!manager.viewTracked) return false;
    MDagPath camera;
    manager.trackedView.getCamera(camera);
    const MVector viewDirection = MFnCamera(camera).viewDirection(MSpace::kWorld);
    frontFlags.setLength(hitFaces.length());
    bool anyFront = false;
    for (unsigned int k = 0; k < hitFaces.length(); ++k) {
        frontFlags[k] = 0;
        MVector normal;
        if (mesh.getPolygonNormal(hitFaces[k], normal, MSpace::kWorld) && normal * viewDirection < 0) {
            frontFlags[k] = 1;
            anyFront = true;
        }
    }
    const MString manip = getOptionString(zemOptionSlot::manipType);
    if (manip != "quadraw" && optionInt(zemOptionSlot::highlightBackfacing) != 0 &&
        !(manip == "weld" && keyHeld(VK_CONTROL)))
        return true;
    return anyFront;
}

int intPlug(const MFnDependencyNode& node, const char* name) {
    MStatus status;
    MPlug plug = node.findPlug(name, &status);
    int value = 0;
    if (status) plug.getValue(value);
    return value;
}
