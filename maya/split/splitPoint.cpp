// Split points: the connect path lists and the edge choice of a vertex point.
#include "split/splitPoint.h"

#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>

#include <cstdlib>
#include <limits>

#include "mesh/componentWalker.h"

// References to heap vectors that are not deleted, so no static destructor ends them during exit;
// freeConnectPaths releases just their contents.
std::vector<SplitPath>& connectPreviewPaths = *new std::vector<SplitPath>;
std::vector<SplitPath>& connectPendingPaths = *new std::vector<SplitPath>;

namespace {

// The lists stay usable (empty) after the handler: another handler may still look at them.
void freeConnectPaths() {
    // Swapping with an empty temporary also gives the storage back, which clear() would not do.
    std::vector<SplitPath>().swap(connectPreviewPaths);
    std::vector<SplitPath>().swap(connectPendingPaths);
}
const int registered = std::atexit(freeConnectPaths);

bool contains(const MIntArray& list, int value) {
    for (unsigned i = 0; i < list.length(); ++i)
        if (list[i] == value) return true;
    return false;
}

bool shareFace(const MIntArray& a, const MIntArray& b) {
    for (unsigned i = 0; i < a.length(); ++i)
        if (contains(b, a[i])) return true;
    return false;
}

// Moves the walker's shared edge iterator. An edge that cannot be set gives an empty list, which
// shares no face with anything.
MIntArray facesOfEdge(zemComponentWalker& walker, int edge) {
    MIntArray faces;
    if (walker.edgeIter->setIndex(edge, walker.previousIndex)) walker.edgeIter->getConnectedFaces(faces);
    return faces;
}

MIntArray facesOfVertex(zemComponentWalker& walker, int vertex) {
    MIntArray faces;
    if (walker.vertexIter->setIndex(vertex, walker.previousIndex))
        walker.vertexIter->getConnectedFaces(faces);
    return faces;
}

MIntArray edgesOfVertex(zemComponentWalker& walker, int vertex) {
    MIntArray edges;
    if (walker.vertexIter->setIndex(vertex, walker.previousIndex))
        walker.vertexIter->getConnectedEdges(edges);
    return edges;
}

// The faces a point lies on; a vertex point with its edge chosen counts only that edge's faces when
// `useEdge`.
MIntArray facesOfPoint(zemComponentWalker& walker, const SplitPoint& p, bool useEdge) {
    switch (p.kind) {
        case kZemVertex:
            return useEdge && p.hasEdge ? facesOfEdge(walker, p.edge) : facesOfVertex(walker, p.index);
        case kZemEdge:
            return facesOfEdge(walker, p.index);
        case kZemFace: {
            MIntArray one;
            one.append(p.index);
            return one;
        }
        default:
            return MIntArray();
    }
}

// 0 when the vertex is the edge's vertex 0, else 1: the t that puts an edge argument on the vertex.
double vertexEnd(zemComponentWalker& walker, int edge, int vertex) {
    // An edge that cannot be set counts as end 1. Example: for an edge from vertex 7 to vertex 12,
    // vertex 7 gives 0 and vertex 12 gives 1.
    if (!walker.edgeIter->setIndex(edge, walker.previousIndex)) return 1.0;
    return walker.edgeIter->index(0) == vertex ? 0.0 : 1.0;
}

// The point itself is recognised by its address, so `self` must be the element in the deque; a
// copy of it would find its own edge taken.
bool usedByAnotherPoint(const std::deque<SplitPoint>& points, const SplitPoint& self, int edge) {
    for (const SplitPoint& p : points) {
        if (&p == &self) continue;
        if (p.kind == kZemVertex && p.hasEdge && p.edge == edge) return true;
        if (p.kind == kZemEdge && p.index == edge) return true;
    }
    return false;
}

// Works in two passes: first the face shared with the neighbour that lies closest to the middle
// between both points, then an edge of the vertex on that face. Without such a face the point
// stays without an edge.
void chooseEdge(zemComponentWalker& walker, SplitPoint& point, std::deque<SplitPoint>& points,
                const SplitPoint& neighbour) {
    // A neighbour visited earlier has its edge, which narrows the faces to that edge's. For the
    // first point the neighbour is the second one, normally still without an edge, so all faces at
    // its vertex count.
    const MIntArray near = facesOfPoint(walker, neighbour, true);
    const MPoint mid = (point.position + neighbour.position) * 0.5;
    const MIntArray edges = edgesOfVertex(walker, point.index);
    std::vector<MIntArray> edgeFaces(edges.length());
    for (unsigned i = 0; i < edges.length(); ++i) edgeFaces[i] = facesOfEdge(walker, edges[i]);

    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (unsigned i = 0; i < edges.length(); ++i)
        for (unsigned n = 0; n < near.length(); ++n)
            for (unsigned k = 0; k < edgeFaces[i].length(); ++k) {
                if (edgeFaces[i][k] != near[n]) continue;
                MPoint closest;
                double distance = 0;
                if (!walker.polyIter->setIndex(near[n], walker.previousIndex)) continue;
                // Strictly less, so of equally close faces the first one found stays.
                if (walker.closestPointOnPolygon(mid, closest, distance) && distance < bestDistance) {
                    bestDistance = distance;
                    best = near[n];
                }
            }

    for (unsigned i = 0; i < edges.length(); ++i) {
        // With no face measured, best is still -1 and no edge passes.
        if (!shareFace(edgeFaces[i], near) || !contains(edgeFaces[i], best)) continue;
        point.edge = edges[i];
        point.t = vertexEnd(walker, edges[i], point.index);
        point.hasEdge = true;
        // An edge already taken is kept as a fallback while the search goes on. Example: edges 4
        // and 9 border the face and 4 is taken, so 9 replaces it; if 9 is taken too, 9 stays.
        if (!usedByAnotherPoint(points, point, edges[i])) return;
    }
}

bool turnAroundVertex(zemComponentWalker& walker, SplitPoint& point, std::deque<SplitPoint>& points,
                      const SplitPoint& neighbour, const SplitPoint& next, SplitPoint& extra) {
    // The next point has yet to be settled, so all faces at its vertex count, whatever edge it may
    // carry. If the chosen edge already touches one of them, no turn is needed.
    const MIntArray ahead = facesOfPoint(walker, next, false);
    if (shareFace(facesOfEdge(walker, point.edge), ahead)) return false;

    std::vector<MIntArray> chains;
    walker.walkEdgeChains(point.index, point.edge, chains);
    std::vector<int> candidates;
    std::vector<unsigned> steps;
    for (const MIntArray& chain : chains) {
        if (chain.length() < 2) continue;
        // Counts the edges passed before one touches a face of the next point; a chain that does
        // not get there counts its full length.
        unsigned count = 0;
        while (count < chain.length() && !shareFace(facesOfEdge(walker, chain[count]), ahead)) ++count;
        candidates.push_back(chain[1]);
        steps.push_back(count);
    }
    // The second direction goes first just when it is strictly shorter: steps 3 and 1 give 1,
    // equal steps give 0.
    const size_t first = candidates.size() == 2 && steps[1] < steps[0] ? 1 : 0;

    int neighbourEdge = -1;
    if (neighbour.kind == kZemVertex && neighbour.hasEdge) neighbourEdge = neighbour.edge;
    if (neighbour.kind == kZemEdge) neighbourEdge = neighbour.index;

    bool filled = false;
    for (size_t k = 0; k < candidates.size(); ++k) {
        const int candidate = candidates[(first + k) % candidates.size()];
        // Turning onto the neighbour's edge would lead back to where the path came from.
        if (candidate == neighbourEdge) continue;
        extra = point;
        extra.edge = candidate;
        extra.hasEdge = true;
        extra.t = vertexEnd(walker, candidate, point.index);
        filled = true;
        // A taken candidate stays in `extra` unless the other direction overwrites it. When both
        // are skipped, `extra` is untouched and the answer is false.
        if (!usedByAnotherPoint(points, point, candidate)) break;
    }
    return filled;
}

}  // namespace

bool snapSplitPointToEdge(SplitPoint& point, const MDagPath& meshPath, std::deque<SplitPoint>& points,
                          const SplitPoint& neighbour, const SplitPoint* next, SplitPoint& extra) {
    (void)registered;
    if (point.kind != kZemVertex) return false;
    zemComponentWalker walker(kZemVertex, meshPath);
    // An edge that is already set is kept. This lets an inserted extra point, visited next, go on
    // turning from its own edge instead of choosing afresh.
    if (!point.hasEdge) chooseEdge(walker, point, points, neighbour);
    if (!point.hasEdge || !next) return false;
    return turnAroundVertex(walker, point, points, neighbour, *next, extra);
}

void snapPathPointsToEdges(const MDagPath& meshPath, std::deque<SplitPoint>& points) {
    if (points.size() < 2) return;
    int insertedFor = -1;  // the position of the point the current run of extra points started from
    unsigned inserted = 0, cap = 0;
    // The size is read again on every pass, so a point inserted at i + 1 is the next one visited.
    for (size_t i = 0; i < points.size(); ++i) {
        // `next` points into the deque and an insert invalidates it, so it is taken anew on every
        // pass.
        const SplitPoint neighbour = i > 0 ? points[i - 1] : points[1];
        const SplitPoint* next = i + 1 < points.size() ? &points[i + 1] : nullptr;
        SplitPoint extra;
        if (!snapSplitPointToEdge(points[i], meshPath, points, neighbour, next, extra)) continue;
        // The run goes on only if this is the extra point inserted last. Example: a run from
        // position 3 puts its first extra at 4; at i = 4, 3 + 1 matches, and the second goes to 5.
        if (insertedFor < 0 || points[i].index != points[static_cast<size_t>(insertedFor)].index ||
            points[i].kind != kZemVertex || i != static_cast<size_t>(insertedFor) + inserted) {
            insertedFor = static_cast<int>(i);
            inserted = 0;
            MItMeshVertex around(meshPath);
            int previous;
            MIntArray edges;
            if (around.setIndex(points[i].index, previous)) around.getConnectedEdges(edges);
            // If the vertex cannot be set, the list is empty and the cap of 0 lets nothing in.
            cap = edges.length();
        }
        // Without this limit, a vertex whose edges do not lead to the next point could be circled
        // endlessly.
        if (inserted >= cap) continue;
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(i) + 1, extra);
        ++inserted;
    }
}
