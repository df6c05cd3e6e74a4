// Whether the written paths of a cut cut what they show: each straight piece inside its face, and the
// splits, tried one after the other on a copy of the faces around the points, putting a new vertex at
// every edge and face point and joining the points in path order.
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "manipulators/pathMatrices.h"
#include "mesh/componentWalker.h"
#include "split/cutInsideFace.h"
#include "split/cutSplitCommand.h"

namespace {

void facesOfPoint(const MDagPath& meshPath, const SplitPoint& point, MIntArray& faces) {
    int previous = 0;
    if (point.kind == kZemEdge) {
        MItMeshEdge edge(meshPath);
        if (edge.setIndex(point.index, previous)) edge.getConnectedFaces(faces);
    } else if (point.kind == kZemFace) {
        faces.append(point.index);
    } else if (point.kind == kZemVertex) {
        MItMeshVertex vertex(meshPath);
        if (vertex.setIndex(point.index, previous)) vertex.getConnectedFaces(faces);
    }
}

// The straight piece between two consecutive points runs inside a face they share.
CutRefusal pieceProblem(const MDagPath& meshPath, const SplitPoint& a, const SplitPoint& b) {
    MIntArray facesA, facesB;
    facesOfPoint(meshPath, a, facesA);
    facesOfPoint(meshPath, b, facesB);
    bool outside = false, along = false;
    for (unsigned i = 0; i < facesA.length(); ++i)
        for (unsigned k = 0; k < facesB.length(); ++k) {
            if (facesA[i] != facesB[k]) continue;
            switch (cutPieceInFace(meshPath, facesA[i], a.position, b.position)) {
                case CutPieceInFace::inside:
                    return CutRefusal::none;
                case CutPieceInFace::outside:
                    outside = true;
                    break;
                case CutPieceInFace::alongBorder:
                    along = true;
                    break;
            }
        }
    return outside ? CutRefusal::leavesFace : along ? CutRefusal::alongEdge : CutRefusal::cannotSplit;
}

double largestCoordinate(const MPoint& p) {
    return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

// The faces of a mesh that a cut's points lie on or around, copied into mesh data of their own (the
// split touches no other face), with the mesh's vertex and edge ids mapped onto the copy's.
class LocalFaces {
  public:
    LocalFaces(const MDagPath& meshPath, const std::vector<const CutSplit*>& splits) : mesh_(meshPath) {
        std::set<int> faces;
        for (const CutSplit* split : splits)
            for (const SplitPoint& p : split->points) {
                MIntArray around;
                facesOfPoint(meshPath, p, around);
                for (unsigned i = 0; i < around.length(); ++i) faces.insert(around[i]);
            }
        MPointArray points;
        MIntArray counts, connects;
        for (int f : faces) {
            MIntArray corners;
            mesh_.getPolygonVertices(f, corners);
            counts.append(static_cast<int>(corners.length()));
            for (unsigned i = 0; i < corners.length(); ++i) {
                auto known = vertices_.emplace(corners[i], static_cast<int>(points.length()));
                if (known.second) {
                    MPoint p;
                    mesh_.getPoint(corners[i], p);
                    points.append(p);
                }
                connects.append(known.first->second);
            }
        }
        MFnMeshData dataFn;
        data_ = dataFn.create();
        copy_.create(static_cast<int>(points.length()), static_cast<int>(counts.length()), points, counts,
                     connects, data_);
        copy_.setObject(data_);
    }
    MFnMesh& copy() { return copy_; }
    const MObject& data() const { return data_; }
    // The copy's vertex for a vertex of the mesh; -1 for none.
    int vertex(int v) const {
        const auto at = vertices_.find(v);
        return at == vertices_.end() ? -1 : at->second;
    }
    // The copy's edge for an edge of the mesh, and whether it runs the other way; false for none.
    bool edge(int e, int& local, bool& reversed) {
        int2 ends = {-1, -1};
        if (!mesh_.getEdgeVertices(e, ends)) return false;
        const int a = vertex(ends[0]), b = vertex(ends[1]);
        if (a < 0 || b < 0) return false;
        MItMeshVertex around(data_);
        int previous = 0;
        MIntArray edges;
        if (!around.setIndex(a, previous)) return false;
        around.getConnectedEdges(edges);
        for (unsigned i = 0; i < edges.length(); ++i) {
            int2 localEnds = {-1, -1};
            copy_.getEdgeVertices(edges[i], localEnds);
            if ((localEnds[0] == a && localEnds[1] == b) || (localEnds[0] == b && localEnds[1] == a)) {
                local = edges[i];
                reversed = localEnds[0] != a;
                return true;
            }
        }
        return false;
    }

  private:
    MFnMesh mesh_;
    std::map<int, int> vertices_;
    MObject data_;
    MFnMesh copy_;
};

// What a written point means on the copy: an old vertex, or a place where a new one must come.
struct Meant {
    int vertex = -1;
    MPoint at;
    double tolerance = 0;
};

// A written point on the copy as the copy stood before any split: its edge there (an edge point's, or
// the edge that names a vertex point), with the edge's ends.
struct OnCopy {
    SplitPoint q;
    int end0 = -1, end1 = -1;
};

// The copy's edge between vertices a and b, and the place u of the way from a as its parameter.
bool edgeFrom(MFnMesh& copy, const MObject& data, int a, int b, double u, int& edge, double& t) {
    MItMeshVertex around(data);
    int previous = 0;
    MIntArray edges;
    if (!around.setIndex(a, previous)) return false;
    around.getConnectedEdges(edges);
    for (unsigned i = 0; i < edges.length(); ++i) {
        int2 ends = {-1, -1};
        copy.getEdgeVertices(edges[i], ends);
        if (!((ends[0] == a && ends[1] == b) || (ends[0] == b && ends[1] == a))) continue;
        edge = edges[i];
        t = ends[0] == a ? u : 1 - u;
        return true;
    }
    return false;
}

// New vertices of the copy by place, in cells a few tolerances wide: a place looks in its own cell and
// in a neighbour only where it lies within its tolerance of that cell's border.
class NewVertices {
  public:
    explicit NewVertices(double cell) : cell_(cell > 0 ? cell : 1) {}
    void add(int vertex, const MPoint& at) {
        cells_[key(cellOf(at.x), cellOf(at.y), cellOf(at.z))].push_back({vertex, at});
    }
    // The new vertex at the place within the tolerance; -1 for none.
    int find(const Meant& m) const {
        long long range[3][2];
        const double coordinates[3] = {m.at.x, m.at.y, m.at.z};
        for (int axis = 0; axis < 3; ++axis) {
            range[axis][0] = cellOf(coordinates[axis] - m.tolerance);
            range[axis][1] = cellOf(coordinates[axis] + m.tolerance);
        }
        double best = DBL_MAX;
        int found = -1;
        for (long long x = range[0][0]; x <= range[0][1]; ++x)
            for (long long y = range[1][0]; y <= range[1][1]; ++y)
                for (long long z = range[2][0]; z <= range[2][1]; ++z) {
                    const auto at = cells_.find(key(x, y, z));
                    if (at == cells_.end()) continue;
                    for (const auto& vertex : at->second) {
                        const double d = vertex.second.distanceTo(m.at);
                        if (d < best) {
                            best = d;
                            found = vertex.first;
                        }
                    }
                }
        return best <= m.tolerance ? found : -1;
    }

  private:
    long long cellOf(double coordinate) const {
        return static_cast<long long>(std::floor(coordinate / cell_));
    }
    // Cells far apart may share a key; the distance test sorts them out.
    static std::size_t key(long long x, long long y, long long z) {
        return static_cast<std::size_t>(x * 73856093LL ^ y * 19349663LL ^ z * 83492791LL);
    }
    double cell_;
    std::unordered_map<std::size_t, std::vector<std::pair<int, MPoint>>> cells_;
};

// The splits of one mesh as the idle queue runs them, one after the other, on the copy of their faces.
// Every edge and face point must become a new vertex at its place (within the written numbers'
// precision), every new vertex must be one of them, and the points must end up joined by edges in
// path order. A point on an edge an earlier split divided is named on the copy by the piece that
// holds its place, so that the trial does not depend on which way the copy's edges run.
bool splitsFollow(const std::vector<const CutSplit*>& splits) {
    LocalFaces local(splits.front()->mesh, splits);
    MFnMesh& copy = local.copy();
    const int before = copy.numVertices();

    // Every point on the copy, read before anything is split: a split divides the edges it names.
    std::vector<std::vector<Meant>> meant;
    std::vector<std::vector<OnCopy>> onCopy;
    double cell = 0;
    for (const CutSplit* split : splits) {
        std::vector<Meant> points;
        std::vector<OnCopy> copied;
        unsigned inside = 0;
        for (const SplitPoint& p : split->points) {
            Meant m;
            OnCopy o;
            o.q = p;
            if (p.kind == kZemFace) {
                if (inside >= split->insidePoints.length()) return false;
                m.at = MPoint(split->insidePoints[inside++]);
                m.tolerance = 1e-5 * (1 + largestCoordinate(m.at));
            } else {
                // Measured from the copy's first end of the edge.
                int e = 0;
                bool reversed = false;
                if (!local.edge(p.kind == kZemEdge ? p.index : p.edge, e, reversed)) return false;
                const double t = readBackSplitParameter(p.t);
                o.q.t = reversed ? 1 - t : t;
                int2 ends = {-1, -1};
                copy.getEdgeVertices(e, ends);
                o.end0 = ends[0];
                o.end1 = ends[1];
                if (p.kind == kZemEdge) {
                    o.q.index = e;
                    MPoint p0, p1;
                    copy.getPoint(ends[0], p0);
                    copy.getPoint(ends[1], p1);
                    m.at = p0 + (p1 - p0) * o.q.t;
                    m.tolerance = 1e-5 * p0.distanceTo(p1) + 1e-6 * (1 + largestCoordinate(m.at));
                } else {
                    o.q.index = m.vertex = local.vertex(p.index);
                    o.q.edge = e;
                    if (m.vertex < 0) return false;
                }
            }
            cell = std::max(cell, 4 * m.tolerance);
            points.push_back(m);
            copied.push_back(o);
        }
        meant.push_back(std::move(points));
        onCopy.push_back(std::move(copied));
    }

    NewVertices added(cell);
    std::vector<bool> used;
    std::map<int, std::pair<double, int>> divided;  // an edge of the copy: where, and its new vertex
    for (size_t s = 0; s < splits.size(); ++s) {
        MIntArray placements, edges;
        MFloatArray factors;
        MFloatPointArray insidePoints = splits[s]->insidePoints;
        for (const OnCopy& o : onCopy[s]) {
            const SplitPoint& q = o.q;
            if (q.kind == kZemFace) {
                placements.append(1);
                continue;
            }
            int edge = q.kind == kZemEdge ? q.index : q.edge;
            double t = q.t;
            const auto division = divided.find(edge);
            if (division != divided.end()) {
                const double at = division->second.first;
                const int w = division->second.second;
                bool named = false;
                if (q.kind == kZemVertex)
                    named = edgeFrom(copy, local.data(), q.index, w, 0, edge, t);
                else if (std::fabs(t - at) <= 1e-6)
                    named = edgeFrom(copy, local.data(), w, o.end1, 0, edge, t);
                else if (t < at)
                    named = edgeFrom(copy, local.data(), o.end0, w, t / at, edge, t);
                else
                    named = edgeFrom(copy, local.data(), w, o.end1, (t - at) / (1 - at), edge, t);
                if (!named) return false;
            }
            placements.append(0);
            edges.append(edge);
            factors.append(static_cast<float>(t));
        }
        const int start = copy.numVertices();
        if (!copy.split(placements, edges, factors, insidePoints)) return false;
        for (int v = start; v < copy.numVertices(); ++v) {
            MPoint p;
            copy.getPoint(v, p);
            added.add(v, p);
        }
        used.resize(static_cast<size_t>(copy.numVertices() - before), false);
        for (size_t k = 0; k < meant[s].size(); ++k) {
            Meant& m = meant[s][k];
            if (m.vertex >= 0) continue;
            m.vertex = added.find(m);
            if (m.vertex < 0) return false;
            used[static_cast<size_t>(m.vertex - before)] = true;
            const SplitPoint& q = onCopy[s][k].q;
            if (q.kind == kZemEdge && m.vertex >= start && !divided.count(q.index))
                divided.emplace(q.index, std::make_pair(q.t, m.vertex));
        }
    }
    if (std::find(used.begin(), used.end(), false) != used.end()) return false;

    // The split picks the face it divides from the points on its border; the face points between them
    // only ride along. Where those border points share two faces (a vertex and a point on one of its own
    // edges), it may divide the neighbour and leave the drawn face whole: every face a face point's new
    // vertex ends up on must lie within the face the point was drawn in.
    const MMatrix world = worldMatrixOfPath(splits.front()->mesh);
    MItMeshVertex around(local.data());
    for (size_t s = 0; s < splits.size(); ++s)
        for (size_t k = 0; k < meant[s].size(); ++k) {
            const SplitPoint& drawn = splits[s]->points[k];
            if (drawn.kind != kZemFace) continue;
            int previous = 0;
            MIntArray faces;
            if (!around.setIndex(meant[s][k].vertex, previous)) return false;
            around.getConnectedFaces(faces);
            for (unsigned i = 0; i < faces.length(); ++i) {
                MIntArray corners;
                copy.getPolygonVertices(faces[i], corners);
                for (unsigned c = 0; c < corners.length(); ++c) {
                    MPoint a, b;
                    copy.getPoint(corners[c], a);
                    copy.getPoint(corners[(c + 1) % corners.length()], b);
                    if (cutPieceInFace(splits[s]->mesh, drawn.index, a * world, b * world) ==
                        CutPieceInFace::outside)
                        return false;
                }
            }
        }

    for (const auto& points : meant) {
        int previousVertex = -1;
        for (const Meant& m : points) {
            if (m.vertex == previousVertex) continue;  // a vertex written once per edge it turns around
            if (previousVertex >= 0) {
                int previous = 0;
                MIntArray neighbours;
                if (!around.setIndex(previousVertex, previous)) return false;
                around.getConnectedVertices(neighbours);
                bool joined = false;
                for (unsigned i = 0; i < neighbours.length() && !joined; ++i)
                    joined = neighbours[i] == m.vertex;
                if (!joined) return false;
            }
            previousVertex = m.vertex;
        }
    }
    return true;
}

}  // namespace

CutRefusal cutSplitsProblem(const std::vector<CutSplit>& splits) {
    for (const CutSplit& split : splits)
        for (std::size_t i = 1; i < split.points.size(); ++i) {
            const SplitPoint &a = split.points[i - 1], &b = split.points[i];
            if (a.kind == b.kind && a.index == b.index) continue;
            const CutRefusal problem = pieceProblem(split.mesh, a, b);
            if (problem != CutRefusal::none) return problem;
        }
    std::map<std::string, std::vector<const CutSplit*>> byMesh;
    for (const CutSplit& split : splits) byMesh[split.mesh.fullPathName().asChar()].push_back(&split);
    for (const auto& mesh : byMesh)
        if (!splitsFollow(mesh.second)) return CutRefusal::cannotSplit;
    return CutRefusal::none;
}
