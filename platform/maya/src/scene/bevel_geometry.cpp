// polyBevel's output: strips along the selected edges, corner polygons where they meet.
#include <algorithm>
#include <map>
#include <memory>

#include "operation_builds.h"

namespace mayasim {
namespace detail {

namespace {

// Where one new point goes: on the edge from `vertex` to `a`, between the edges to `a` and `b`,
// or a fraction `t` of the way from output point `a` to output point `b` (placed before it).
struct BevelPoint {
    enum Kind { OnEdge, InCorner, Between } kind;
    int id, vertex, a, b;
    double t;
};

void placeBevel(const std::vector<BevelPoint>& plan, const SceneNode* node, const MeshData& input,
                std::vector<Vec3>& points) {
    const double offset = nodeAttr(node, "offset", 0.2);
    const bool fraction = nodeAttr(node, "offsetAsFraction", 0) != 0;
    const std::vector<Vec3>& p = input.points;
    auto along = [&](int v, const Vec3& d) {
        if (fraction) return p[v] + d * offset;
        const double len = vectorLength(d);
        return len > 0 ? p[v] + d * (std::min(offset, len) / len) : p[v];
    };
    for (const BevelPoint& q : plan) {
        if (q.kind == BevelPoint::OnEdge)
            points[q.id] = along(q.vertex, p[q.a] - p[q.vertex]);
        else if (q.kind == BevelPoint::InCorner)
            points[q.id] = along(q.vertex, (p[q.a] - p[q.vertex]) + (p[q.b] - p[q.vertex]));
        else
            points[q.id] = points[q.a] + (points[q.b] - points[q.a]) * q.t;
    }
}

}  // namespace

// Bevel. Per vertex v of a selected edge, the corners of the faces at v take new points: a corner
// between two selected edges its own point, a corner beside one selected edge the point on its other
// edge. Each selected edge's end at v is the chain from the point of the face it leaves v in to the
// point of the face it enters v in, with segments - 1 points between.
OperationBuild bevelEdges(const SceneNode* node, const MeshData& input) {
    const MeshTopology& topo = input.topo;
    std::vector<char> chosen(topo.numEdges(), 0);
    long long count = 0;
    for (int e : nodeComponentIds(node, topo.numEdges()))
        if (topo.edgeFaceCount(e) == 2) chosen[e] = 1, ++count;
    const int segments = countAttr(node, "segments", 1, 1);
    if (count == 0 || addsTooMuch(2 * count * segments)) return passThrough(input);
    auto plan = std::make_shared<std::vector<BevelPoint>>();

    std::vector<Vec3> points = input.points;
    std::vector<char> reused(input.points.size(), 0);
    // A new point at v: the first takes v's own id.
    auto newPoint = [&](BevelPoint q) {
        if (!reused[q.vertex]) {
            reused[q.vertex] = 1;
            q.id = q.vertex;
        } else {
            q.id = static_cast<int>(points.size());
            points.push_back(Vec3{});
        }
        plan->push_back(q);
        return q.id;
    };
    auto other = [&](int e, int v) {
        return topo.edgeVerts[2 * e] == v ? topo.edgeVerts[2 * e + 1] : topo.edgeVerts[2 * e];
    };
    auto prevEdge = [&](int c) { return topo.faceEdges[topo.prevCorner(c)]; };

    std::map<std::pair<int, int>, int> edgePoint;           // (v, unselected edge) -> point
    std::map<int, std::vector<int>> cornerSeq;              // corner -> what replaces its vertex
    std::map<std::pair<int, int>, std::vector<int>> chain;  // (edge, v) -> end chain
    std::vector<int> touched;
    for (int e = 0; e < topo.numEdges(); ++e)
        if (chosen[e]) touched.push_back(topo.edgeVerts[2 * e]), touched.push_back(topo.edgeVerts[2 * e + 1]);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

    auto pointOn = [&](int v, int x) {
        auto it = edgePoint.find({v, x});
        if (it != edgePoint.end()) return it->second;
        return edgePoint[{v, x}] = newPoint({BevelPoint::OnEdge, -1, v, other(x, v), -1, 0});
    };
    for (int v : touched) {
        // First the corners beside or between selected edges.
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int ep = prevEdge(c), en = topo.faceEdges[c];
            if (chosen[ep] && chosen[en]) {
                cornerSeq[c] = {newPoint({BevelPoint::InCorner, -1, v, other(ep, v), other(en, v), 0})};
            } else if (chosen[ep]) {
                cornerSeq[c] = {pointOn(v, en)};
            } else if (chosen[en]) {
                cornerSeq[c] = {pointOn(v, ep)};
            }
        }
        // The end chains of the selected edges at v.
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int en = topo.faceEdges[c];
            if (!chosen[en]) continue;
            // c is where en leaves v; the other face of en enters v through it.
            int entering = -1;
            for (int j = topo.vertCornerStart[v]; j < topo.vertCornerStart[v + 1]; ++j)
                if (topo.vertCorners[j] != c && prevEdge(topo.vertCorners[j]) == en)
                    entering = topo.vertCorners[j];
            if (entering < 0) continue;
            const int from = cornerSeq[c].front(), to = cornerSeq[entering].front();
            std::vector<int> ids{from};
            for (int i = 1; i < segments; ++i)
                ids.push_back(
                    newPoint({BevelPoint::Between, -1, v, from, to, static_cast<double>(i) / segments}));
            ids.push_back(to);
            chain[{en, v}] = ids;
        }
    }
    // Corners beside no selected edge: the points on their edges, with a chain between them.
    for (int v : touched)
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int ep = prevEdge(c), en = topo.faceEdges[c];
            if (cornerSeq.count(c)) continue;
            auto a = edgePoint.find({v, ep}), b = edgePoint.find({v, en});
            std::vector<int> seq;
            if (a != edgePoint.end()) seq.push_back(a->second);
            if (a != edgePoint.end() && b != edgePoint.end())
                for (const auto& [key, ids] : chain)
                    if (key.second == v && ids.front() == b->second && ids.back() == a->second)
                        seq.insert(seq.end(), ids.rbegin() + 1, ids.rend() - 1);
            if (b != edgePoint.end()) seq.push_back(b->second);
            if (seq.empty()) seq.push_back(v);
            cornerSeq[c] = seq;
        }

    std::vector<int> counts, connects;
    writeFacesReplacingCorners(topo, cornerSeq, counts, connects);
    // The strips: the chain at one end runs against the chain at the other.
    for (int e = 0; e < topo.numEdges(); ++e) {
        if (!chosen[e]) continue;
        const int v = topo.edgeVerts[2 * e], w = topo.edgeVerts[2 * e + 1];
        auto cv = chain.find({e, v}), cw = chain.find({e, w});
        if (cv == chain.end() || cw == chain.end()) continue;
        const std::vector<int>& a = cv->second;
        const std::vector<int> b(cw->second.rbegin(), cw->second.rend());
        for (int k = 0; k < segments; ++k) {
            counts.push_back(4);
            connects.insert(connects.end(), {b[k], a[k], a[k + 1], b[k + 1]});
        }
    }
    // Where every corner at a vertex lies between selected edges, a polygon closes the corner.
    for (int v : touched) {
        bool closed = topo.vertCornerStart[v + 1] > topo.vertCornerStart[v];
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            closed = closed && chosen[prevEdge(c)] && chosen[topo.faceEdges[c]];
        }
        if (!closed) continue;
        std::vector<int> ring;
        const int first = topo.faceEdges[topo.vertCorners[topo.vertCornerStart[v]]];
        int e = first;
        for (int guard = 0; guard <= topo.vertCornerStart[v + 1] - topo.vertCornerStart[v]; ++guard) {
            auto it = chain.find({e, v});
            if (it == chain.end()) break;
            ring.insert(ring.end(), it->second.rbegin(), it->second.rend() - 1);
            // The face e leaves v in, and the edge that enters v there.
            int next = -1;
            for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k)
                if (topo.faceEdges[topo.vertCorners[k]] == e) next = prevEdge(topo.vertCorners[k]);
            e = next;
            if (e == first || e < 0) break;
        }
        if (e == first && ring.size() >= 3) {
            counts.push_back(static_cast<int>(ring.size()));
            connects.insert(connects.end(), ring.begin(), ring.end());
        }
    }
    OperationBuild build;
    build.place = [plan](const SceneNode* n, const MeshData& in, std::vector<Vec3>& pts) {
        placeBevel(*plan, n, in, pts);
    };
    finishBuild(build, node, input, std::move(points), counts, std::move(connects));
    return build;
}

}  // namespace detail
}  // namespace mayasim
