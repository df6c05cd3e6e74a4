// Select Similar: adds to the selection every joint for a joint, every object with the same kind of
// shape for a shape, and for components every component of the same type on the same mesh whose
// signature matches that of a selected one within selSimTolerance.
#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItDag.h>
#include <maya/MItSelectionList.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "commands/rowHandlers.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"

namespace {

struct signatureEntry {
    MVector d;
    double len;
    bool inside;
};

// Signatures bucketed on a grid of the tolerance, so that a match looks at the nine cells around a
// signature instead of every reference. A tolerance of 0 matches equal signatures only; below 0
// nothing matches.
class signatureSet {
  public:
    explicit signatureSet(double tolerance) : tol_(tolerance) {}

    bool matches(const double s[2]) const {
        if (tol_ < 0 || !std::isfinite(s[0]) || !std::isfinite(s[1])) return false;
        const int64_t cx = cellOf(s[0]), cy = cellOf(s[1]);
        const int reach = tol_ > 0 ? 1 : 0;
        for (int64_t ix = cx - reach; ix <= cx + reach; ++ix)
            for (int64_t iy = cy - reach; iy <= cy + reach; ++iy) {
                const auto found = cells_.find(cellKey(ix, iy));
                if (found == cells_.end()) continue;
                for (size_t k : found->second)
                    if (std::fabs(refs_[k][0] - s[0]) <= tol_ && std::fabs(refs_[k][1] - s[1]) <= tol_) return true;
            }
        return false;
    }

    // Appends the signature unless one already matches it.
    void add(const double s[2]) {
        if (matches(s)) return;
        if (!std::isfinite(s[0]) || !std::isfinite(s[1])) return;
        refs_.push_back({s[0], s[1]});
        cells_[cellKey(cellOf(s[0]), cellOf(s[1]))].push_back(refs_.size() - 1);
    }

  private:
    int64_t cellOf(double value) const {
        const double cell = tol_ > 0 ? std::floor(value / tol_) : value;
        // Cells far beyond any real signature fold into the extremes; the exact comparison decides.
        if (tol_ > 0) return static_cast<int64_t>(std::max(-4e18, std::min(4e18, cell)));
        int64_t bits = 0;
        const double zeroed = value == 0 ? 0.0 : value;  // -0 and 0 are one signature
        static_assert(sizeof bits == sizeof zeroed, "doubles are 64 bits");
        std::memcpy(&bits, &zeroed, sizeof bits);
        return bits;
    }
    static uint64_t cellKey(int64_t x, int64_t y) {
        return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
    }

    double tol_;
    std::vector<std::array<double, 2>> refs_;
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

void addSimilarObjects(const MSelectionList& active, MSelectionList& result) {
    for (MItSelectionList it(active); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        if (!it.getDagPath(path, component) || !component.isNull()) continue;
        path.extendToShape();
        if (path.apiType() == MFn::kJoint) {
            for (MItDag dag(MItDag::kDepthFirst, MFn::kJoint); !dag.isDone(); dag.next()) {
                MDagPath found;
                dag.getPath(found);
                result.add(found, MObject::kNullObj, true);
            }
        } else if (path.hasFn(MFn::kShape)) {
            MItDag dag(MItDag::kBreadthFirst, path.apiType());
            dag.traverseUnderWorld(true);
            for (; !dag.isDone(); dag.next()) {
                MDagPath found;
                dag.getPath(found);
                if (found.hasFn(MFn::kShape) && found.apiType() != MFn::kTransform) found.pop(1);
                if (found.apiType() == MFn::kTransform) result.add(found, MObject::kNullObj, true);
            }
        }
    }
}

}  // namespace

namespace {

// What every signature on one mesh reads, gathered once for a whole pass over the mesh's components
// instead of through the mesh's function set at every edge end: world positions, the two ends of each
// edge, the edges around each vertex (in getConnectedEdges order) and each face's vertices.
struct similarMeshData {
    std::vector<MPoint> world;
    std::vector<int> edgeEnds;                    // two per edge
    std::vector<int> vertexEdgeStart, vertexEdges;  // vertex v: vertexEdges[start[v] .. start[v + 1])
    std::vector<int> faceStart, faceVertices;
};

void readMeshData(zemComponentWalker& walker, similarMeshData& data) {
    MPointArray points;
    walker.mesh.getPoints(points, MSpace::kWorld);
    data.world.resize(points.length());
    for (unsigned i = 0; i < points.length(); ++i) data.world[i] = points[i];
    const int edges = walker.mesh.numEdges();
    data.edgeEnds.resize(2 * static_cast<size_t>(edges));
    int2 ends;
    for (int e = 0; e < edges; ++e) {
        walker.mesh.getEdgeVertices(e, ends);
        data.edgeEnds[2 * e] = ends[0];
        data.edgeEnds[2 * e + 1] = ends[1];
    }
    const int vertices = walker.mesh.numVertices();
    data.vertexEdgeStart.assign(1, 0);
    data.vertexEdges.clear();
    MIntArray around;
    int previous = 0;
    for (int v = 0; v < vertices; ++v) {
        walker.vertexIter->setIndex(v, previous);
        walker.vertexIter->getConnectedEdges(around);
        for (unsigned k = 0; k < around.length(); ++k) data.vertexEdges.push_back(around[k]);
        data.vertexEdgeStart.push_back(static_cast<int>(data.vertexEdges.size()));
    }
    MIntArray counts, list;
    walker.mesh.getVertices(counts, list);
    data.faceStart.assign(1, 0);
    for (unsigned f = 0; f < counts.length(); ++f) data.faceStart.push_back(data.faceStart.back() + counts[f]);
    data.faceVertices.assign(list.length(), 0);
    for (unsigned i = 0; i < list.length(); ++i) data.faceVertices[i] = list[i];
}

// The signature with the mesh's data at hand (`data` null: read from the mesh through the walker);
// edges within `tolerance` of the longest count as the longest.
void measureWith(zemComponentWalker& walker, const similarMeshData* data, double tolerance, double signature[2]) {
    signature[0] = signature[1] = 0;
    // Kept between calls: a pass over a mesh measures every component one after the other.
    static MIntArray vertices, edges;
    static std::vector<signatureEntry> entries;
    vertices.clear();
    entries.clear();
    switch (walker.kind) {
        case kZemVertex:
            vertices.append(walker.vertexIter->index());
            break;
        case kZemEdge:
            vertices.append(walker.edgeIter->index(0));
            vertices.append(walker.edgeIter->index(1));
            break;
        case kZemFace:
            if (data) {
                const int face = static_cast<int>(walker.polyIter->index());
                for (int k = data->faceStart[face]; k < data->faceStart[face + 1]; ++k)
                    vertices.append(data->faceVertices[k]);
            } else {
                walker.polyIter->getVertices(vertices);
            }
            break;
        default:
            return;
    }
    const bool face = walker.kind == kZemFace;
    const unsigned count = vertices.length();
    const auto inV = [&](int v) {
        for (unsigned i = 0; i < count; ++i)
            if (vertices[i] == v) return true;
        return false;
    };
    const auto worldPoint = [&](int v) {
        if (data) return data->world[v];
        MPoint q;
        walker.mesh.getPoint(v, q, MSpace::kWorld);
        return q;
    };
    const auto insert = [&](const MVector& d, int other) {
        const signatureEntry entry{d, d.length(), inV(other)};
        // After every entry that is not longer: equal lengths keep the order they were met in.
        const auto at = std::upper_bound(entries.begin(), entries.end(), entry.len,
                                         [](double len, const signatureEntry& x) { return len < x.len; });
        entries.insert(at, entry);
    };
    for (unsigned i = 0; i < count; ++i) {
        const int v = vertices[i];
        const MPoint p = worldPoint(v);
        if (data) {
            for (int k = data->vertexEdgeStart[v]; k < data->vertexEdgeStart[v + 1]; ++k) {
                const int edge = data->vertexEdges[k];
                const int other = data->edgeEnds[2 * edge] == v ? data->edgeEnds[2 * edge + 1] : data->edgeEnds[2 * edge];
                insert(data->world[other] - p, other);
            }
            continue;
        }
        int previous = 0;
        walker.vertexIter->setIndex(v, previous);
        walker.vertexIter->getConnectedEdges(edges);
        for (unsigned e = 0; e < edges.length(); ++e) {
            int2 ends;
            walker.mesh.getEdgeVertices(edges[e], ends);
            const int other = ends[0] == v ? ends[1] : ends[0];
            insert(worldPoint(other) - p, other);
        }
    }
    if (entries.empty()) return;  // a vertex without edges
    // Both sums are linear in m: the inside and the outside edge vectors are summed once.
    MVector inside, outside;
    double insideLength = 0, outsideLength = 0;
    int insideCount = 0;
    for (const signatureEntry& entry : entries) {
        if (entry.inside) {
            inside += entry.d;
            insideLength += entry.len;
            ++insideCount;
        } else {
            outside += entry.d;
            outsideLength += entry.len;
        }
    }
    // m is the longest edge vector; of several about as long (within the tolerance), the one that gives
    // the least sums, so that the order the edges were met in cannot tell two like components apart.
    const double longest = entries.back().len;
    const double band = std::max(tolerance, 1e-9 * longest);
    bool first = true;
    for (size_t k = entries.size(); k-- > 0 && entries[k].len >= longest - band;) {
        const MVector& m = entries[k].d;
        const double s0 = inside * m + insideLength;
        const double s1 = face ? insideCount : outside * m + outsideLength;
        signature[0] = first ? s0 : std::min(signature[0], s0);
        signature[1] = first ? s1 : std::min(signature[1], s1);
        first = false;
    }
}

}  // namespace

void measureComponentsForSimilar(zemComponentWalker& walker, double signature[2]) {
    measureWith(walker, nullptr, gOptionTable[zemOptionSlot::selSimTolerance].doubleValue, signature);
}

void selectSimilarHandler() {
    MSelectionList active, result;
    MGlobal::getActiveSelectionList(active);
    addSimilarObjects(active, result);

    const double tol = gOptionTable[zemOptionSlot::selSimTolerance].doubleValue;
    for (int type : {kZemVertex, kZemEdge, kZemFace}) {
        for (MItSelectionList it(active, static_cast<MFn::Type>(type)); !it.isDone(); it.next()) {
            MDagPath path;
            MObject component;
            if (!it.getDagPath(path, component) || component.isNull()) continue;
            MFnSingleIndexedComponent selected(component);
            MIntArray elements;
            selected.getElements(elements);
            zemComponentWalker walker(type, path);
            similarMeshData data;
            readMeshData(walker, data);
            const int count = walker.componentCount();
            std::vector<char> chosen(count > 0 ? count : 0, 0);
            signatureSet references(tol);
            double signature[2];
            for (unsigned i = 0; i < elements.length(); ++i) {
                if (elements[i] < 0 || elements[i] >= count) continue;
                chosen[elements[i]] = 1;
                walker.setComponentIndex(elements[i]);
                measureWith(walker, &data, tol, signature);
                references.add(signature);
            }
            MFnSingleIndexedComponent grown;
            MObject grownComponent = grown.create(static_cast<MFn::Type>(type));
            grown.addElements(elements);
            for (int index = 0; index < count; ++index) {
                if (chosen[index]) continue;
                walker.setComponentIndex(index);
                measureWith(walker, &data, tol, signature);
                if (references.matches(signature)) grown.addElement(index);
            }
            result.add(path, grownComponent, true);
        }
    }
    // Nothing selected finds nothing, and makes no undo step.
    if (result.length() > 0) MGlobal::selectCommand(result, MGlobal::kAddToList);
}
