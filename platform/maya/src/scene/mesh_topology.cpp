// Connectivity of the stand-in's meshes: edge numbering, incidence tables and the fans around vertices.
#include "mesh_topology.h"

#include <algorithm>
#include <map>

namespace mayasim {
namespace detail {

namespace {

void buildFans(MeshTopology& topo);

}  // namespace

void buildTopology(MeshTopology& topo, int numVertices, const std::vector<int>& faceCounts,
                   std::vector<int>&& faceVerts, const std::vector<int>* explicitEdges) {
    topo = MeshTopology();
    topo.numVertices = numVertices;
    const int numFaces = static_cast<int>(faceCounts.size());
    topo.faceStart.reserve(static_cast<size_t>(numFaces) + 1);
    topo.faceStart.push_back(0);
    for (int f = 0; f < numFaces; ++f) topo.faceStart.push_back(topo.faceStart[f] + faceCounts[f]);
    const int numCorners = topo.faceStart[numFaces];
    faceVerts.resize(static_cast<size_t>(numCorners));
    topo.faceVerts = std::move(faceVerts);
    topo.cornerFace.reserve(static_cast<size_t>(numCorners));
    for (int f = 0; f < numFaces; ++f) topo.cornerFace.insert(topo.cornerFace.end(), faceCounts[f], f);

    // Edge numbering. Items are the explicit edges, then the sides in corner order; each side takes
    // the edge of the first item joining the same two vertices, or a new one. The items are sorted
    // by their lower vertex (counting sort, item order kept), and each lower vertex's items are
    // matched through a table stamped per lower vertex: linear even where one vertex has a great
    // many edges.
    const int numExplicit = explicitEdges ? static_cast<int>(explicitEdges->size() / 2) : 0;
    const int numItems = numExplicit + numCorners;
    auto ends = [&](int i, int& a, int& b) {
        if (i < numExplicit) {
            a = (*explicitEdges)[2 * i], b = (*explicitEdges)[2 * i + 1];
        } else {
            const int c = i - numExplicit;
            a = topo.faceVerts[c], b = topo.faceVerts[topo.nextCorner(c)];
        }
    };
    std::vector<int> slot(static_cast<size_t>(numVertices) + 1, 0), order(static_cast<size_t>(numItems));
    int a, b;
    for (int i = 0; i < numItems; ++i) ends(i, a, b), ++slot[std::min(a, b) + 1];
    for (int v = 0; v < numVertices; ++v) slot[v + 1] += slot[v];
    for (int i = 0; i < numItems; ++i) ends(i, a, b), order[slot[std::min(a, b)]++] = i;
    // slot[v] is now the end of v's items, the start of v + 1's.
    std::vector<int> first(static_cast<size_t>(numItems)), stamp(static_cast<size_t>(numVertices), -1),
        firstAt(static_cast<size_t>(numVertices));
    for (int v = 0, k = 0; v < numVertices; ++v)
        for (; k < slot[v]; ++k) {
            const int i = order[k];
            ends(i, a, b);
            const int high = std::max(a, b);
            if (stamp[high] != v) stamp[high] = v, firstAt[high] = i;
            first[i] = firstAt[high];
        }
    std::vector<int>().swap(order);
    std::vector<int>().swap(slot);
    // Reserved to the edge count exactly: a larger reservation could not reuse the scratch just freed.
    size_t newEdges = 0;
    for (int c = 0; c < numCorners; ++c) newEdges += first[numExplicit + c] == numExplicit + c;
    topo.edgeVerts.reserve(2 * (static_cast<size_t>(numExplicit) + newEdges));
    if (explicitEdges) topo.edgeVerts.assign(explicitEdges->begin(), explicitEdges->begin() + 2 * numExplicit);
    topo.faceEdges.reserve(static_cast<size_t>(numCorners));
    for (int c = 0; c < numCorners; ++c) {
        const int i = numExplicit + c, from = first[i];
        if (from == i) {
            ends(i, a, b);
            topo.faceEdges.push_back(topo.numEdges());
            topo.edgeVerts.push_back(a);
            topo.edgeVerts.push_back(b);
        } else {
            topo.faceEdges.push_back(from < numExplicit ? from : topo.faceEdges[from - numExplicit]);
        }
    }
    // Scratch goes back to the allocator as soon as it is done with, so that the tables made next can
    // take its memory rather than memory the system must hand over and zero-fill page by page.
    std::vector<int>().swap(first);
    std::vector<int>().swap(stamp);
    std::vector<int>().swap(firstAt);

    // Edge -> faces, ascending; a face whose two sides share an edge lists it once.
    const int numEdges = topo.numEdges();
    topo.edgeFaceStart.assign(numEdges + 1, 0);
    std::vector<int> lastFace(numEdges, -1);
    for (int c = 0; c < numCorners; ++c) {
        int e = topo.faceEdges[c], f = topo.cornerFace[c];
        if (lastFace[e] != f) ++topo.edgeFaceStart[e + 1], lastFace[e] = f;
    }
    for (int e = 0; e < numEdges; ++e) topo.edgeFaceStart[e + 1] += topo.edgeFaceStart[e];
    topo.edgeFaces.resize(topo.edgeFaceStart[numEdges]);
    std::vector<int> fill(topo.edgeFaceStart.begin(), topo.edgeFaceStart.end() - 1);
    std::fill(lastFace.begin(), lastFace.end(), -1);
    for (int c = 0; c < numCorners; ++c) {
        int e = topo.faceEdges[c], f = topo.cornerFace[c];
        if (lastFace[e] != f) topo.edgeFaces[fill[e]++] = f, lastFace[e] = f;
    }
    std::vector<int>().swap(lastFace);

    // Vertex -> corners, ascending.
    topo.vertCornerStart.assign(numVertices + 1, 0);
    for (int c = 0; c < numCorners; ++c) ++topo.vertCornerStart[topo.faceVerts[c] + 1];
    for (int v = 0; v < numVertices; ++v) topo.vertCornerStart[v + 1] += topo.vertCornerStart[v];
    topo.vertCorners.resize(numCorners);
    fill.assign(topo.vertCornerStart.begin(), topo.vertCornerStart.end() - 1);
    for (int c = 0; c < numCorners; ++c) topo.vertCorners[fill[topo.faceVerts[c]]++] = c;

    buildFans(topo);
}

void buildTopology(MeshTopology& topo, int numVertices, const std::vector<int>& faceCounts,
                   const std::vector<int>& faceVerts, const std::vector<int>* explicitEdges) {
    size_t corners = 0;
    for (int n : faceCounts) corners += static_cast<size_t>(n);
    buildTopology(topo, numVertices, faceCounts, std::vector<int>(faceVerts.begin(), faceVerts.begin() + corners),
                  explicitEdges);
}

namespace {

// Fans up to this many corners are worked out on the stack, by plain scans.
constexpr int kSmallFan = 16;

// Scratch for the fan of one vertex with n corners, on the caller's stack for every ordinary
// valence so that a query allocates nothing.
struct FanScratch {
    int* in;    // per corner, the edge it enters the vertex along
    int* out;   // per corner, the edge it leaves along
    int* succ;  // per corner, the corner entered along its leaving edge (single fan only)
    char* flag;
    int* order;  // 2n: the edges, first appearance kept
};

// The usual vertex: its corners form one fan (closed or open) in which every edge is entered from
// at most one corner and left from at most one. Then each corner has at most one successor and the
// walk needs no search. Returns the number of edges, or -1 (having added no faces) for any other
// vertex.
int singleFan(const MeshTopology& topo, const int* corners, int n, FanScratch& f, std::vector<int>* faces) {
    int* succ = f.succ;
    char* hasPred = f.flag;
    for (int i = 0; i < n; ++i) succ[i] = -1, hasPred[i] = 0;
    auto link = [&](int i, int j) {
        if (succ[i] >= 0 || hasPred[j]) return false;
        succ[i] = j;
        hasPred[j] = 1;
        return true;
    };
    if (n <= kSmallFan) {
        for (int i = 0; i < n; ++i) {
            const int leave = f.out[i];
            if (f.in[i] == leave) return -1;
            for (int j = 0; j < n; ++j)
                if (f.in[j] == leave && j != i && !link(i, j)) return -1;
        }
    } else {
        // A vertex with many corners (the middle of a large face once smoothed) finds each
        // successor through the corners sorted by entering edge, not by a scan of all of them.
        std::vector<std::pair<int, int>> byIn(n);
        for (int i = 0; i < n; ++i) byIn[i] = {f.in[i], i};
        std::sort(byIn.begin(), byIn.end());
        for (int i = 0; i < n; ++i) {
            const int leave = f.out[i];
            if (f.in[i] == leave) return -1;
            auto at = std::lower_bound(byIn.begin(), byIn.end(), std::make_pair(leave, -1));
            for (; at != byIn.end() && at->first == leave; ++at)
                if (at->second != i && !link(i, at->second)) return -1;
        }
    }
    // The fan opens at the corner nobody leads to; a closed fan starts at its lowest entering edge.
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (!hasPred[i] && (start < 0 || f.in[i] < f.in[start])) start = i;
    const bool closed = start < 0;
    if (closed)
        for (int i = 0; i < n; ++i)
            if (start < 0 || f.in[i] < f.in[start]) start = i;
    int ordered = 0, walked = 0;
    f.order[ordered++] = f.in[start];
    for (int cur = start;;) {
        if (++walked > n) return -1;
        const int next = succ[cur];
        // A closed fan's last edge is the one it started with.
        if (!(closed && next == start)) f.order[ordered++] = f.out[cur];
        if (next < 0 || next == start) break;
        cur = next;
    }
    if (walked != n) return -1;  // several fans
    if (faces)
        for (int i = 0, cur = start; i < n; ++i, cur = succ[cur])
            faces->push_back(topo.cornerFace[corners[cur]]);
    return ordered;
}

// Any vertex: fan after fan, each found by search. Returns the number of edges.
int anyFans(const MeshTopology& topo, const int* corners, int n, FanScratch& f, std::vector<int>* faces) {
    char* used = f.flag;
    for (int i = 0; i < n; ++i) used[i] = 0;
    int ordered = 0;
    auto push = [&](int e) {
        for (int k = 0; k < ordered; ++k)
            if (f.order[k] == e) return;
        f.order[ordered++] = e;
    };
    for (int remaining = n; remaining > 0;) {
        // A fan opens at a corner whose entering edge no unused corner leaves along.
        int start = -1;
        for (int i = 0; i < n; ++i) {
            if (used[i]) continue;
            bool opens = true;
            for (int j = 0; j < n && opens; ++j)
                if (j != i && !used[j] && f.out[j] == f.in[i]) opens = false;
            if (opens && (start < 0 || f.in[i] < f.in[start])) start = i;
        }
        if (start < 0)
            for (int i = 0; i < n; ++i)
                if (!used[i] && (start < 0 || f.in[i] < f.in[start])) start = i;
        push(f.in[start]);
        for (int cur = start; cur >= 0;) {
            used[cur] = 1;
            --remaining;
            if (faces) faces->push_back(topo.cornerFace[corners[cur]]);
            push(f.out[cur]);
            int next = -1;
            for (int j = 0; j < n && next < 0; ++j)
                if (!used[j] && f.in[j] == f.out[cur]) next = j;
            cur = next;
        }
    }
    return ordered;
}

void fanOrder(const MeshTopology& topo, int v, const int* corners, int n, FanScratch& f,
              std::vector<int>* edges, std::vector<int>* faces, std::vector<int>* vertices) {
    for (int i = 0; i < n; ++i) {
        f.in[i] = topo.faceEdges[topo.prevCorner(corners[i])];
        f.out[i] = topo.faceEdges[corners[i]];
    }
    if (faces) faces->reserve(n);
    int ordered = singleFan(topo, corners, n, f, faces);
    if (ordered < 0) ordered = anyFans(topo, corners, n, f, faces);
    if (edges) edges->assign(f.order, f.order + ordered);
    if (vertices) {
        vertices->resize(ordered);
        for (int k = 0; k < ordered; ++k) {
            const int a = topo.edgeVerts[2 * f.order[k]], b = topo.edgeVerts[2 * f.order[k] + 1];
            (*vertices)[k] = a == v ? b : a;
        }
    }
}

}  // namespace

// Works out the fan of v from the corner tables.
void computeFan(const MeshTopology& topo, int v, std::vector<int>* edges, std::vector<int>* faces,
                std::vector<int>* vertices) {
    if (edges) edges->clear();
    if (faces) faces->clear();
    if (vertices) vertices->clear();
    if (v < 0 || v >= topo.numVertices) return;
    const int* corners = topo.vertCorners.data() + topo.vertCornerStart[v];
    const int n = topo.vertCornerStart[v + 1] - topo.vertCornerStart[v];
    if (n == 0) return;
    if (n <= kSmallFan) {
        int in[kSmallFan], out[kSmallFan], succ[kSmallFan], order[2 * kSmallFan];
        char flag[kSmallFan];
        FanScratch f{in, out, succ, flag, order};
        fanOrder(topo, v, corners, n, f, edges, faces, vertices);
    } else {
        std::vector<int> in(n), out(n), succ(n), order(2 * n);
        std::vector<char> flag(n);
        FanScratch f{in.data(), out.data(), succ.data(), flag.data(), order.data()};
        fanOrder(topo, v, corners, n, f, edges, faces, vertices);
    }
}

namespace {

void buildFans(MeshTopology& topo) {
    const int numVertices = topo.numVertices;
    topo.fanStart.assign(numVertices + 1, 0);
    topo.fanEdges.clear();
    // A closed fan has as many edges as corners, an open one one more; other vertices may grow it.
    topo.fanEdges.reserve(topo.vertCorners.size() + static_cast<size_t>(numVertices));
    topo.fanFaces.resize(topo.vertCorners.size());
    topo.vertBoundary.assign(numVertices, 0);
    std::vector<int> edges, faces;
    for (int v = 0; v < numVertices; ++v) {
        computeFan(topo, v, &edges, &faces, nullptr);
        topo.fanEdges.insert(topo.fanEdges.end(), edges.begin(), edges.end());
        topo.fanStart[v + 1] = static_cast<int>(topo.fanEdges.size());
        std::copy(faces.begin(), faces.end(), topo.fanFaces.begin() + topo.vertCornerStart[v]);
        for (int e : edges)
            if (topo.edgeFaceCount(e) < 2) topo.vertBoundary[v] = 1;
    }
}

}  // namespace

void vertexFan(const MeshTopology& topo, int v, std::vector<int>* edges, std::vector<int>* faces,
               std::vector<int>* vertices) {
    if (edges) edges->clear();
    if (faces) faces->clear();
    if (vertices) vertices->clear();
    if (v < 0 || v >= topo.numVertices) return;
    const int* fan = topo.fanEdges.data() + topo.fanStart[v];
    const int n = topo.fanStart[v + 1] - topo.fanStart[v];
    if (edges) edges->assign(fan, fan + n);
    if (faces)
        faces->assign(topo.fanFaces.begin() + topo.vertCornerStart[v],
                      topo.fanFaces.begin() + topo.vertCornerStart[v + 1]);
    if (vertices) {
        vertices->resize(n);
        for (int k = 0; k < n; ++k) {
            const int a = topo.edgeVerts[2 * fan[k]], b = topo.edgeVerts[2 * fan[k] + 1];
            (*vertices)[k] = a == v ? b : a;
        }
    }
}

bool edgeOnBoundary(const MeshTopology& topo, int e) {
    return e >= 0 && e < topo.numEdges() && topo.edgeFaceCount(e) < 2;
}

int edgeBetween(const MeshTopology& topo, int a, int b) {
    if (a < 0 || a >= topo.numVertices) return -1;
    for (int k = topo.vertCornerStart[a]; k < topo.vertCornerStart[a + 1]; ++k) {
        const int c = topo.vertCorners[k];
        for (int e : {topo.faceEdges[c], topo.faceEdges[topo.prevCorner(c)]})
            if ((topo.edgeVerts[2 * e] == a && topo.edgeVerts[2 * e + 1] == b) ||
                (topo.edgeVerts[2 * e] == b && topo.edgeVerts[2 * e + 1] == a))
                return e;
    }
    return -1;
}

bool vertexOnBoundary(const MeshTopology& topo, int v) {
    return v >= 0 && v < topo.numVertices && topo.vertBoundary[v] != 0;
}

bool faceOnBoundary(const MeshTopology& topo, int f) {
    if (f < 0 || f >= topo.numFaces()) return false;
    for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
        if (edgeOnBoundary(topo, topo.faceEdges[c])) return true;
    return false;
}

std::vector<int> cornerFans(const MeshTopology& topo, int v) {
    const int first = topo.vertCornerStart[v], last = topo.vertCornerStart[v + 1];
    std::vector<int> fan(static_cast<size_t>(last - first));
    for (size_t i = 0; i < fan.size(); ++i) fan[i] = static_cast<int>(i);
    auto root = [&](int i) {
        while (fan[i] != i) i = fan[i] = fan[fan[i]];
        return i;
    };
    std::map<int, int> cornerOnEdge;  // edge -> the first corner at v found on it
    for (int k = first; k < last; ++k) {
        const int c = topo.vertCorners[k];
        for (const int e : {topo.faceEdges[c], topo.faceEdges[topo.prevCorner(c)]}) {
            auto [it, fresh] = cornerOnEdge.emplace(e, k - first);
            if (fresh) continue;
            const int a = root(k - first), b = root(it->second);
            if (a != b) fan[a] = b;
        }
    }
    for (size_t i = 0; i < fan.size(); ++i) fan[i] = root(static_cast<int>(i));
    return fan;
}

}  // namespace detail
}  // namespace mayasim
