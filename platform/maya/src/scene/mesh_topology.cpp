// Connectivity of the stand-in's meshes: edge numbering, incidence tables and the fans around vertices.
#include "mesh_topology.h"

#include <algorithm>

namespace mayasim {
namespace detail {

namespace {

// Edges are found through a bucket per lower vertex id, sized by a counting pass: no hashing, and
// the numbering stays the order of first appearance.
struct EdgeBuckets {
    std::vector<int> start, fill, other, edge;

    EdgeBuckets(int numVertices, const std::vector<int>& sideLow) : start(numVertices + 1, 0) {
        for (int low : sideLow) ++start[low + 1];
        for (int v = 0; v < numVertices; ++v) start[v + 1] += start[v];
        fill.assign(start.begin(), start.end() - 1);
        other.resize(sideLow.size());
        edge.resize(sideLow.size());
    }
    int find(int low, int high) const {
        for (int i = start[low]; i < fill[low]; ++i)
            if (other[i] == high) return edge[i];
        return -1;
    }
    void add(int low, int high, int e) {
        int i = fill[low]++;
        other[i] = high;
        edge[i] = e;
    }
};

void buildFans(MeshTopology& topo);

void addEdge(MeshTopology& topo, EdgeBuckets& buckets, int a, int b) {
    int e = topo.numEdges();
    topo.edgeVerts.push_back(a);
    topo.edgeVerts.push_back(b);
    buckets.add(std::min(a, b), std::max(a, b), e);
}

}  // namespace

void buildTopology(MeshTopology& topo, int numVertices, const std::vector<int>& faceCounts,
                   const std::vector<int>& faceVerts, const std::vector<int>* explicitEdges) {
    topo = MeshTopology();
    topo.numVertices = numVertices;
    const int numFaces = static_cast<int>(faceCounts.size());
    topo.faceStart.resize(numFaces + 1);
    topo.faceStart[0] = 0;
    for (int f = 0; f < numFaces; ++f) topo.faceStart[f + 1] = topo.faceStart[f] + faceCounts[f];
    const int numCorners = topo.faceStart[numFaces];
    topo.faceVerts.assign(faceVerts.begin(), faceVerts.begin() + numCorners);
    topo.cornerFace.resize(numCorners);
    for (int f = 0; f < numFaces; ++f)
        std::fill(topo.cornerFace.begin() + topo.faceStart[f],
                  topo.cornerFace.begin() + topo.faceStart[f + 1], f);

    // Every side and every explicit edge may need a bucket slot.
    std::vector<int> lows;
    lows.reserve(numCorners + (explicitEdges ? explicitEdges->size() / 2 : 0));
    if (explicitEdges)
        for (size_t i = 0; i + 1 < explicitEdges->size(); i += 2)
            lows.push_back(std::min((*explicitEdges)[i], (*explicitEdges)[i + 1]));
    for (int c = 0; c < numCorners; ++c)
        lows.push_back(std::min(topo.faceVerts[c], topo.faceVerts[topo.nextCorner(c)]));
    EdgeBuckets buckets(numVertices, lows);
    topo.edgeVerts.reserve(2 * numCorners);
    if (explicitEdges)
        for (size_t i = 0; i + 1 < explicitEdges->size(); i += 2)
            addEdge(topo, buckets, (*explicitEdges)[i], (*explicitEdges)[i + 1]);

    topo.faceEdges.resize(numCorners);
    for (int c = 0; c < numCorners; ++c) {
        int a = topo.faceVerts[c], b = topo.faceVerts[topo.nextCorner(c)];
        int e = buckets.find(std::min(a, b), std::max(a, b));
        if (e < 0) {
            e = topo.numEdges();
            addEdge(topo, buckets, a, b);
        }
        topo.faceEdges[c] = e;
    }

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

    // Vertex -> corners, ascending.
    topo.vertCornerStart.assign(numVertices + 1, 0);
    for (int c = 0; c < numCorners; ++c) ++topo.vertCornerStart[topo.faceVerts[c] + 1];
    for (int v = 0; v < numVertices; ++v) topo.vertCornerStart[v + 1] += topo.vertCornerStart[v];
    topo.vertCorners.resize(numCorners);
    fill.assign(topo.vertCornerStart.begin(), topo.vertCornerStart.end() - 1);
    for (int c = 0; c < numCorners; ++c) topo.vertCorners[fill[topo.faceVerts[c]]++] = c;

    buildFans(topo);
}

namespace {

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
    for (int i = 0; i < n; ++i) {
        const int leave = f.out[i];
        if (f.in[i] == leave) return -1;
        for (int j = 0; j < n; ++j) {
            if (f.in[j] != leave || j == i) continue;
            if (succ[i] >= 0 || hasPred[j]) return -1;
            succ[i] = j;
            hasPred[j] = 1;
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
    constexpr int kSmall = 16;
    if (n <= kSmall) {
        int in[kSmall], out[kSmall], succ[kSmall], order[2 * kSmall];
        char flag[kSmall];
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
    topo.fanEdges.reserve(2 * topo.vertCorners.size());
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

bool vertexOnBoundary(const MeshTopology& topo, int v) {
    return v >= 0 && v < topo.numVertices && topo.vertBoundary[v] != 0;
}

bool faceOnBoundary(const MeshTopology& topo, int f) {
    if (f < 0 || f >= topo.numFaces()) return false;
    for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
        if (edgeOnBoundary(topo, topo.faceEdges[c])) return true;
    return false;
}

}  // namespace detail
}  // namespace mayasim
