// polyBevel's output: strips along the selected edges, corner polygons where they meet.
#include <algorithm>
#include <map>
#include <memory>

#include "operation_builds.h"

namespace mayasim {
namespace detail {

namespace {

// Where one new point goes: on the edge from `vertex` to `a`, between the edges to `a` and `b`,
// a fraction `t` of the way from output point `a` to output point `b` (placed before it), or where
// `vertex` is.
struct BevelPoint {
    enum Kind { OnEdge, InCorner, Between, AtVertex } kind;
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
        else if (q.kind == BevelPoint::AtVertex)
            points[q.id] = p[q.vertex];
        else
            points[q.id] = points[q.a] + (points[q.b] - points[q.a]) * q.t;
    }
}

using Chains = std::map<std::pair<int, int>, std::vector<int>>;

// Drops repeats and what the ring runs out along and straight back (x y x -> x), around its end too:
// there the faces on both sides already meet.
void dropSpikes(std::vector<int>& ring) {
    std::vector<int> out;
    for (int p : ring) {
        if (!out.empty() && out.back() == p) continue;
        if (out.size() >= 2 && out[out.size() - 2] == p) {
            out.pop_back();
            continue;
        }
        out.push_back(p);
    }
    for (bool changed = true; changed && out.size() >= 2;) {
        changed = true;
        if (out.front() == out.back())
            out.pop_back();
        else if (out.size() >= 3 && out[1] == out.back())
            out.erase(out.begin(), out.begin() + 2);
        else if (out.size() >= 3 && out[out.size() - 2] == out.front())
            out.resize(out.size() - 2);
        else
            changed = false;
    }
    ring = std::move(out);
}

// The rings of new points around v, one per closed fan of faces, in fan order (each face followed by
// the one that enters v along the edge it leaves by): each corner's points, then the inner points of
// the strip's end across the selected edge it leaves by. Such a ring runs along the faces' sides, so
// the polygon that closes it runs the other way. A fan that reaches the border keeps its opening as
// border; rings that enclose nothing (fewer than three distinct points once spikes are dropped) go.
std::vector<std::vector<int>> cornerRings(const MeshTopology& topo, int v,
                                          const std::map<int, std::vector<int>>& cornerSeq,
                                          const std::vector<char>& chosen, const Chains& chain) {
    const int first = topo.vertCornerStart[v], last = topo.vertCornerStart[v + 1];
    auto following = [&](int c) {
        for (int k = first; k < last; ++k) {
            const int d = topo.vertCorners[k];
            if (d != c && topo.faceEdges[topo.prevCorner(d)] == topo.faceEdges[c]) return k;
        }
        return -1;
    };
    std::vector<std::vector<int>> rings;
    std::vector<char> seen(static_cast<size_t>(last - first), 0);
    for (int start = first; start < last; ++start) {
        if (seen[start - first]) continue;
        std::vector<int> ring;
        int k = start;
        while (k >= 0 && !seen[k - first]) {
            seen[k - first] = 1;
            const int c = topo.vertCorners[k];
            auto seq = cornerSeq.find(c);
            if (seq != cornerSeq.end()) ring.insert(ring.end(), seq->second.begin(), seq->second.end());
            const int e = topo.faceEdges[c];
            auto across = chosen[e] ? chain.find({e, v}) : chain.end();
            if (across != chain.end())
                ring.insert(ring.end(), across->second.begin() + 1, across->second.end() - 1);
            k = following(c);
        }
        if (k != start) continue;
        dropSpikes(ring);
        std::vector<int> sorted = ring;
        std::sort(sorted.begin(), sorted.end());
        if (ring.size() >= 3 && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            rings.push_back(std::move(ring));
    }
    return rings;
}

}  // namespace

// Bevel. Per vertex v of a selected edge, the corners of the faces at v take new points: a corner
// between two selected edges its own point, a corner beside one selected edge the point on its other
// edge, a corner beside none the points on its edges. Each selected edge's end at v is the chain from
// the point of the face it leaves v in to the point of the face it enters v in, with segments - 1
// points between.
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
    Chains chain;                                           // (edge, v) -> end chain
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
        // A fan of faces at v that no selected edge reaches (v is where it touches another) is not
        // bevelled: its corners keep a point where v is, v's own id.
        const int first = topo.vertCornerStart[v], last = topo.vertCornerStart[v + 1];
        const std::vector<int> fan = cornerFans(topo, v);
        std::vector<char> fanBevelled(fan.size(), 0);
        for (int k = first; k < last; ++k) {
            const int c = topo.vertCorners[k];
            if (chosen[prevEdge(c)] || chosen[topo.faceEdges[c]]) fanBevelled[fan[k - first]] = 1;
        }
        std::map<int, int> keptPoint;  // fan -> its point
        for (int k = first; k < last; ++k) {
            if (fanBevelled[fan[k - first]]) continue;
            const int f = fan[k - first];
            if (!keptPoint.count(f)) keptPoint[f] = newPoint({BevelPoint::AtVertex, -1, v, -1, -1, 0});
            cornerSeq[topo.vertCorners[k]] = {keptPoint[f]};
        }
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
            // Two selected edges whose ends at v run between the same two points (a run straight
            // through v, two edges of a corner whose other edge is not selected) share one chain:
            // points of their own would lie on top of each other and close a polygon of no area between
            // the strips, and with v on a mirror plane a face across it where the strips should meet.
            const std::vector<int>* same = nullptr;
            for (const auto& [key, ids] : chain)
                if (key.second == v && ids.front() == to && ids.back() == from) same = &ids;
            if (same) {
                chain[{en, v}] = std::vector<int>(same->rbegin(), same->rend());
                continue;
            }
            std::vector<int> ids{from};
            for (int i = 1; i < segments; ++i)
                ids.push_back(
                    newPoint({BevelPoint::Between, -1, v, from, to, static_cast<double>(i) / segments}));
            ids.push_back(to);
            chain[{en, v}] = ids;
        }
    }
    // Corners beside no selected edge take the points of their edges: an edge with two faces gets one
    // (so that the faces on both sides of it meet at that point), a border edge only when a corner
    // beside a selected edge gave it one. When a strip's end runs from one of these points to the
    // other, it lies between them (a cube corner with one selected edge).
    for (int v : touched)
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            const int ep = prevEdge(c), en = topo.faceEdges[c];
            if (cornerSeq.count(c)) continue;
            auto pointOf = [&](int x) {
                if (topo.edgeFaceCount(x) == 2) return pointOn(v, x);
                auto it = edgePoint.find({v, x});
                return it == edgePoint.end() ? -1 : it->second;
            };
            const int a = pointOf(ep), b = pointOf(en);
            std::vector<int> seq;
            if (a >= 0) seq.push_back(a);
            if (a >= 0 && b >= 0)
                for (const auto& [key, ids] : chain)
                    if (key.second == v && ids.front() == b && ids.back() == a)
                        seq.insert(seq.end(), ids.rbegin() + 1, ids.rend() - 1);
            if (b >= 0) seq.push_back(b);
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
        // Where both faces of the edge reach the end by the same point (the end vertex lies on these
        // two faces only, which share its other edge too), the chain there is that one point and
        // the strip narrows to a triangle.
        for (int k = 0; k < segments; ++k) {
            std::vector<int> strip{b[k], a[k], a[k + 1], b[k + 1]};
            dropSpikes(strip);
            if (strip.size() < 3) continue;
            counts.push_back(static_cast<int>(strip.size()));
            connects.insert(connects.end(), strip.begin(), strip.end());
        }
    }
    // Around a vertex inside the mesh, the corners' new points and the strips' ends make a ring; where
    // it encloses anything, a polygon closes it (every corner between selected edges, a vertex with
    // edges between its selected ones, two strips of several segments meeting at different points).
    for (int v : touched)
        for (std::vector<int>& ring : cornerRings(topo, v, cornerSeq, chosen, chain)) {
            counts.push_back(static_cast<int>(ring.size()));
            connects.insert(connects.end(), ring.rbegin(), ring.rend());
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
