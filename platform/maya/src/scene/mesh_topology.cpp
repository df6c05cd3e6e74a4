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
}

void vertexFan(const MeshTopology& topo, int v, std::vector<int>* edges, std::vector<int>* faces,
               std::vector<int>* vertices) {
    if (edges) edges->clear();
    if (faces) faces->clear();
    if (vertices) vertices->clear();
    if (v < 0 || v >= topo.numVertices) return;
    const int* begin = topo.vertCorners.data() + topo.vertCornerStart[v];
    const int n = topo.vertCornerStart[v + 1] - topo.vertCornerStart[v];
    // Per corner: the edge it enters v along and the edge it leaves along.
    std::vector<int> in(n), out(n);
    std::vector<char> used(n, 0);
    for (int i = 0; i < n; ++i) {
        in[i] = topo.faceEdges[topo.prevCorner(begin[i])];
        out[i] = topo.faceEdges[begin[i]];
    }
    std::vector<int> order;  // edges, first appearance kept
    auto push = [&](int e) {
        if (std::find(order.begin(), order.end(), e) == order.end()) order.push_back(e);
    };
    for (int remaining = n; remaining > 0;) {
        // A fan opens at a corner whose entering edge no unused corner leaves along.
        int start = -1;
        for (int i = 0; i < n; ++i) {
            if (used[i]) continue;
            bool opens = true;
            for (int j = 0; j < n && opens; ++j)
                if (j != i && !used[j] && out[j] == in[i]) opens = false;
            if (opens && (start < 0 || in[i] < in[start])) start = i;
        }
        if (start < 0)
            for (int i = 0; i < n; ++i)
                if (!used[i] && (start < 0 || in[i] < in[start])) start = i;
        push(in[start]);
        for (int cur = start; cur >= 0;) {
            used[cur] = 1;
            --remaining;
            if (faces) faces->push_back(topo.cornerFace[begin[cur]]);
            push(out[cur]);
            int next = -1;
            for (int j = 0; j < n && next < 0; ++j)
                if (!used[j] && in[j] == out[cur]) next = j;
            cur = next;
        }
    }
    for (int e : order) {
        if (edges) edges->push_back(e);
        if (vertices) {
            int a = topo.edgeVerts[2 * e], b = topo.edgeVerts[2 * e + 1];
            vertices->push_back(a == v ? b : a);
        }
    }
}

bool edgeOnBoundary(const MeshTopology& topo, int e) {
    return e >= 0 && e < topo.numEdges() && topo.edgeFaceCount(e) < 2;
}

bool vertexOnBoundary(const MeshTopology& topo, int v) {
    if (v < 0 || v >= topo.numVertices) return false;
    for (int i = topo.vertCornerStart[v]; i < topo.vertCornerStart[v + 1]; ++i) {
        int c = topo.vertCorners[i];
        if (edgeOnBoundary(topo, topo.faceEdges[c]) ||
            edgeOnBoundary(topo, topo.faceEdges[topo.prevCorner(c)]))
            return true;
    }
    return false;
}

bool faceOnBoundary(const MeshTopology& topo, int f) {
    if (f < 0 || f >= topo.numFaces()) return false;
    for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
        if (edgeOnBoundary(topo, topo.faceEdges[c])) return true;
    return false;
}

}  // namespace detail
}  // namespace mayasim
