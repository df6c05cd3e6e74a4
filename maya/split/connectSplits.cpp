// Connect splits: the split parameters of the segments, their placement on the paths (for drawing, or
// chained for the commands) and the polySplit text.
#include "split/connectSplits.h"

#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "mesh/componentWalker.h"
#include "mesh/symmetryQueries.h"
#include "split/connectPaths.h"
#include "split/connectServices.h"
#include "split/cutSplitCommand.h"

namespace {

bool holdsVertexPoint(const SplitPath& path) {
    for (const SplitPoint& p : path.points)
        if (p.kind == kZemVertex) return true;
    return false;
}

int firstVertexOfEdge(MFnMesh& mesh, int edge) {
    int2 ends = {-1, -1};
    if (!mesh.getEdgeVertices(edge, ends)) return -1;
    return ends[0];
}

// The end of `current` that faces the `fromEnd` end of `previous` across the face they share (0:
// vertex 0, 1: vertex 1); either edge may come first along the path.
int facingEnd(const MDagPath& meshPath, const SplitPoint& previous, int fromEnd, const SplitPoint& current) {
    SplitPoint from = previous;
    from.t = fromEnd;
    bool reversed = false;
    walkSharedPolygon(meshPath, from, current, reversed);
    return reversed ? 1 - fromEnd : fromEnd;
}

// On the symmetry mesh, the end each edge point is measured from (1: from its vertex 1; -1 for the
// other points), chosen so that a path and its mirror image are measured from mirrored ends whatever
// the directions of their edges and the order their walks take. Each run of edge points is measured
// from one side, carried from edge to edge across the faces between them, and anchored on the
// lowest-numbered edge of the run and its mirror: its vertex 0, or on the mirror run that vertex's
// mirror. Empty off the symmetry mesh, or when an edge has no mirror: the walk's own orientation.
std::vector<int> mirroredMeasuringEnds(const SplitPath& path) {
    if (!symmetryActive() || !isSymmetryObject(path.path)) return {};
    MFnMesh mesh(path.path);
    const std::deque<SplitPoint>& points = path.points;
    std::vector<int> ends(points.size(), -1);
    for (size_t first = 0; first < points.size();) {
        if (points[first].kind != kZemEdge) {
            ++first;
            continue;
        }
        size_t last = first;
        while (last + 1 < points.size() && points[last + 1].kind == kZemEdge) ++last;
        size_t anchor = first;
        int anchorEdge = -1;
        for (size_t i = first; i <= last; ++i) {
            const int mirror = symEdgeCounterpart(points[i].index);
            if (mirror < 0) return {};
            const int lowest = std::min(points[i].index, mirror);
            if (anchorEdge < 0 || lowest < anchorEdge) {
                anchorEdge = lowest;
                anchor = i;
            }
        }
        int2 own = {-1, -1};
        mesh.getEdgeVertices(points[anchor].index, own);
        if (anchorEdge == points[anchor].index) {
            ends[anchor] = 0;
        } else {
            const int facing = symVertexCounterpart(firstVertexOfEdge(mesh, anchorEdge));
            if (facing != own[0] && facing != own[1]) return {};
            ends[anchor] = facing == own[0] ? 0 : 1;
        }
        for (size_t i = anchor; i < last; ++i)
            ends[i + 1] = facingEnd(path.path, points[i], ends[i], points[i + 1]);
        for (size_t i = anchor; i > first; --i)
            ends[i - 1] = facingEnd(path.path, points[i], ends[i], points[i - 1]);
        first = last + 1;
    }
    return ends;
}

// The edges one split of this path adds: the piece cut off each edge it divides (a closing repeat of
// the first point divides nothing new) and one edge per step across a face.
int edgesAddedBySplit(const SplitPath& path) {
    const std::deque<SplitPoint>& points = path.points;
    if (points.empty()) return 0;
    int count = static_cast<int>(points.size()) - 1;
    for (size_t i = 0; i < points.size(); ++i) {
        const SplitPoint& p = points[i];
        if (p.kind != kZemEdge) continue;
        const bool closingRepeat = i > 0 && i + 1 == points.size() && points.front().kind == kZemEdge &&
                                   points.front().index == p.index;
        if (!closingRepeat) ++count;
    }
    return count;
}

std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::vector<double> connectSplitParameters(int n, double s, double p) {
    std::vector<double> out;
    for (int e = 1; e <= n; ++e) {
        double g = static_cast<double>(e) / (n + 1) + s;
        g = g + (g - 0.5) * p;
        g = std::min(0.99, std::max(0.01, g));
        if (e > 1 && g <= e * 0.01) g = e * 0.01;
        if (e < n && g >= 0.99 - (n - e) * 0.01) g = 0.99 - (n - e) * 0.01;
        out.push_back(g);
    }
    return out;
}

bool walkSharedPolygon(const MDagPath& meshPath, const SplitPoint& previous, const SplitPoint& current,
                       bool& orientation) {
    if (previous.kind != kZemEdge || current.kind != kZemEdge) return false;
    MFnMesh mesh(meshPath);
    MItMeshEdge edges(meshPath);
    MItMeshPolygon faces(meshPath);
    MItMeshVertex vertices(meshPath);
    int prevIndex = 0;
    MIntArray facesA, facesB;
    if (edges.setIndex(previous.index, prevIndex)) edges.getConnectedFaces(facesA);
    if (edges.setIndex(current.index, prevIndex)) edges.getConnectedFaces(facesB);
    int shared = -1;
    for (unsigned i = 0; i < facesA.length(); ++i)
        for (unsigned k = 0; k < facesB.length(); ++k)
            if (facesA[i] == facesB[k]) shared = facesA[i];
    if (shared < 0) return false;

    int2 a = {0, 0}, b = {0, 0};
    mesh.getEdgeVertices(previous.index, a);
    mesh.getEdgeVertices(current.index, b);
    const int startEnd = previous.t > 0.5 ? 1 : 0;
    int vertex = a[startEnd];
    MIntArray faceEdges;
    faces.setIndex(shared, prevIndex);
    faces.getEdges(faceEdges);
    auto onFace = [&](int e) {
        for (unsigned i = 0; i < faceEdges.length(); ++i)
            if (faceEdges[i] == e) return true;
        return false;
    };
    std::vector<int> walked = {previous.index};
    int reached = -1;
    while (reached < 0) {
        if (vertex == b[1]) {
            reached = 1;
            break;
        }
        if (vertex == b[0]) {
            reached = 0;
            break;
        }
        MIntArray around;
        if (vertices.setIndex(vertex, prevIndex)) vertices.getConnectedEdges(around);
        int next = -1, nextVertex = -1;
        for (unsigned i = 0; i < around.length() && next < 0; ++i) {
            if (!onFace(around[i]) || std::find(walked.begin(), walked.end(), around[i]) != walked.end())
                continue;
            next = around[i];
            vertices.getOppositeVertex(nextVertex, next);
        }
        if (next < 0) return false;
        if (nextVertex == b[1]) {
            reached = 1;
        } else if (nextVertex == b[0]) {
            reached = 0;
        } else {
            walked.push_back(next);
            if (walked.size() >= faceEdges.length()) return false;
            vertex = nextVertex;
        }
    }
    if (reached != startEnd) orientation = !orientation;
    return orientation;
}

void computeConnectSplits(std::vector<SplitPath>& paths, bool absolute) {
    const std::vector<double> g =
        connectSplitParameters(connectOptions.segments, connectOptions.slide, connectOptions.pinch);
    std::vector<std::vector<int>> measuringEnds;
    for (const SplitPath& p : paths) measuringEnds.push_back(mirroredMeasuringEnds(p));
    // Relative mode chains the ids along the command: a split's new edges are numbered after every
    // edge the splits written before it on the same mesh add, not only those of its own path.
    std::map<std::string, int> addedOnMesh;
    std::vector<int> offsetOfPrevious(paths.size(), 0);

    std::vector<SplitPath> out;
    for (size_t e = 1; e <= g.size(); ++e) {
        for (size_t k = 0; k < paths.size(); ++k) {
            const SplitPath& P = paths[k];
            if (e > 1 && holdsVertexPoint(P)) continue;
            SplitPath Q;
            Q.path = P.path;
            Q.newEdgeCount = P.newEdgeCount;
            int offset = static_cast<int>(e - 1) * P.newEdgeCount;
            int& added = addedOnMesh[P.path.fullPathName().asChar()];
            if (!absolute) offset = added;
            for (unsigned i = 0; i < P.newEdges.length(); ++i) Q.newEdges.append(P.newEdges[i] + offset);

            bool o = false;
            for (size_t i = 0; i < P.points.size(); ++i) {
                SplitPoint q = P.points[i];
                q.t = g[e - 1];
                if (q.kind == kZemEdge) {
                    const bool I =
                        i == 0 ? false : walkSharedPolygon(P.path, P.points[i - 1], P.points[i], o);
                    const std::vector<int>& ends = measuringEnds[k];
                    const bool Ir = ends.empty() ? I : ends[i] == 1;
                    const bool Or = ends.empty() ? o : ends[i] == 1;
                    if (absolute || e == 1) {
                        q.t = Ir ? 1 - g[e - 1] : g[e - 1];
                        q.position = q.edgeOrigin + q.edgeSpan * q.t;
                    } else {
                        const double K = (g[e - 1] - g[e - 2]) / (1 - g[e - 2]);
                        q.t = Ir ? 1 - K : K;
                        if (!Or) q.index = q.newEdgeId + offsetOfPrevious[k];
                    }
                }
                Q.points.push_back(q);
            }
            offsetOfPrevious[k] = offset;
            if (!absolute) added += edgesAddedBySplit(Q);
            out.push_back(std::move(Q));
        }
    }
    paths.swap(out);
}

MString connectSplitCommand(std::vector<SplitPath> paths) {
    const bool vertexPaths = pathsHaveVertexPoint(paths);
    std::string T, L;
    for (SplitPath& path : paths) {
        const std::string mesh = path.path.fullPathName().asChar();
        for (unsigned i = 0; i < path.newEdges.length(); ++i)
            L += " " + mesh + ".e[" + std::to_string(path.newEdges[i]) + "]";
        T += "polySplit -sma 180 ";
        // A vertex point is written through one of its edges; turning round it may take extra points,
        // which the capped walk limits to the vertex's edge count.
        snapPathPointsToEdges(path.path, path.points);
        for (const SplitPoint& p : path.points) {
            if (p.kind == kZemEdge)
                T += " -ep " + std::to_string(p.index) + " " + splitParameterText(p.t);
            else if (p.kind == kZemVertex)
                T += " -ep " + std::to_string(p.edge) + " " + splitParameterText(p.t);
            else
                T += " -fp " + std::to_string(p.index) + " " + numberText(p.facePoint.x) + " " +
                     numberText(p.facePoint.y) + " " + numberText(p.facePoint.z);
        }
        T += " " + mesh + "; ";
    }
    if (!L.empty() && !vertexPaths) T += "; select -add " + L;
    return MString(T.c_str());
}
