// The scene part of the driver API (<mayasim/scene.h>).
#include <mayasim/scene.h>

#include <map>

#include "isect_grid.h"
#include "obj_import.h"
#include "graph.h"
#include "scene.h"

namespace mayasim {

namespace {
// Lets a host build, import and inspect scene content through node names and plain vectors,
// leaving the work to the detail functions. Point writes are tallied in one map keyed by the
// shape's address: countPointWrite fills it, pointWrites reads it and resetPointWrites empties it.
// The map is created on first use, so counting does not depend on the order in which statics are
// set up.
std::map<const detail::SceneNode*, PointWrites>& pointWriteCounts() {
    static std::map<const detail::SceneNode*, PointWrites> counts;
    return counts;
}
}  // namespace

namespace detail {
// One call adds one to one of the two counters, however many points a bulk write covers. The first
// write to a shape creates its entry.
void countPointWrite(const SceneNode* shape, bool bulk) {
    if (!shape) return;
    PointWrites& w = pointWriteCounts()[shape];
    ++(bulk ? w.setPoints : w.setPoint);
}
}  // namespace detail

PointWrites pointWrites(const std::string& mesh) {
    const detail::SceneNode* shape = detail::shapeOf(detail::findNode(mesh));
    // Uses find and not the index operator, so asking about a mesh without writes adds no entry.
    auto it = pointWriteCounts().find(shape);
    return it == pointWriteCounts().end() ? PointWrites() : it->second;
}

// An unknown name gives 0, the same as a node that has never computed.
unsigned long long computeCount(const std::string& node) {
    const detail::SceneNode* n = detail::findNode(node);
    return n ? n->computes : 0;
}

unsigned long long releasedNodeCount() {
    return detail::releasedNodeTotal();
}

void resetPointWrites() {
    pointWriteCounts().clear();
}

std::string createMesh(const std::vector<double>& xyz, const std::vector<int>& counts,
                       const std::vector<int>& connects, const std::string& name) {
    // Three numbers make a point, so nine values give three points and point 1 is read from xyz[3]
    // to xyz[5].
    std::vector<detail::Vec3> points(xyz.size() / 3);
    for (size_t i = 0; i < points.size(); ++i) points[i] = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
    detail::MeshData built;
    // The faces are built outside the scene first, so bad input returns an empty name and leaves
    // no half-made node behind.
    if (!detail::setMeshFaces(built, points, counts, connects)) return "";
    detail::SceneNode* t = detail::createMeshTransform(name.empty() ? "polySurface#" : name);
    detail::SceneNode* shape = detail::shapeOf(t);
    shape->mesh = std::make_shared<detail::MeshData>(std::move(built));
    detail::meshChanged(shape, true);
    return t->name;
}

bool importObj(const std::string& path, std::string* transformName, std::string* error) {
    std::string why;
    detail::SceneNode* t = detail::importObj(path, why);
    // Written on success too, which clears a message left from an earlier call when why stays
    // empty. The transform's name is set only on success.
    if (error) *error = why;
    if (t && transformName) *transformName = t->name;
    return t != nullptr;
}

void resetScene() {
    detail::resetScene();
}

unsigned long long intersectionGridBuilds() {
    return detail::isectGridBuilds();
}

unsigned long long lastIntersectionGridEntries() {
    return detail::lastIsectCellsSize().entries;
}

unsigned long long lastIntersectionGridCells() {
    return detail::lastIsectCellsSize().cells;
}

void setHistoryStaysOnDelete(bool stays) {
    detail::setHistoryStaysOnDeleteFlag(stays);
}

unsigned long long intersectionQueries() {
    return detail::isectQueries();
}

std::vector<std::string> activeSelectionStrings() {
    MStringArray a;
    detail::activeList().getSelectionStrings(a);
    std::vector<std::string> out;
    for (unsigned int i = 0; i < a.length(); ++i) out.push_back(a[i].asChar());
    return out;
}

}  // namespace mayasim
