// Whether the written paths of a cut cut what they show: each straight piece inside its face, and the
// splits, tried one after the other on a copy of the faces around the points, putting a new vertex at
// every edge and face point and joining the points in path order.
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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

// The splits of one mesh as the idle queue runs them, one after the other, on the copy of their faces.
// Every edge and face point must become a new vertex at its place (within the written numbers'
// precision), every new vertex must be one of them, and the points must end up joined by edges in
// path order.
bool splitsFollow(const std::vector<const CutSplit*>& splits) {
    LocalFaces local(splits.front()->mesh, splits);
    MFnMesh& copy = local.copy();
    const int before = copy.numVertices();

    // Every point on the copy, read before anything is split: a split divides the edges it names.
    std::vector<std::vector<Meant>> meant;
    std::vector<std::vector<SplitPoint>> onCopy;
    for (const CutSplit* split : splits) {
        std::vector<Meant> points;
        std::vector<SplitPoint> copied;
        unsigned inside = 0;
        for (const SplitPoint& p : split->points) {
            Meant m;
            SplitPoint q = p;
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
                q.t = reversed ? 1 - t : t;
                if (p.kind == kZemEdge) {
                    q.index = e;
                    int2 ends = {-1, -1};
                    copy.getEdgeVertices(e, ends);
                    MPoint p0, p1;
                    copy.getPoint(ends[0], p0);
                    copy.getPoint(ends[1], p1);
                    m.at = p0 + (p1 - p0) * q.t;
                    m.tolerance = 1e-5 * p0.distanceTo(p1) + 1e-6 * (1 + largestCoordinate(m.at));
                } else {
                    q.index = m.vertex = local.vertex(p.index);
                    q.edge = e;
                    if (m.vertex < 0) return false;
                }
            }
            points.push_back(m);
            copied.push_back(q);
        }
        meant.push_back(std::move(points));
        onCopy.push_back(std::move(copied));
    }

    // The splits, each naming the edges an earlier one divided as vlPolySplit's arguments do.
    CutDivisions divisions;
    for (size_t s = 0; s < splits.size(); ++s) {
        MIntArray placements, edges;
        MFloatArray factors;
        MFloatPointArray insidePoints = splits[s]->insidePoints;
        CutDivisions made;
        for (const SplitPoint& q : onCopy[s]) {
            if (q.kind == kZemFace) {
                placements.append(1);
                continue;
            }
            int edge = 0;
            double at = 0;
            if (!nameSplitPoint(local.data(), q, divisions, edge, at)) return false;
            placements.append(0);
            edges.append(edge);
            factors.append(static_cast<float>(at));
            if (at > 0 && at < 1 && !divisions.count(edge)) made.emplace(edge, static_cast<float>(at));
        }
        divisions.insert(made.begin(), made.end());
        if (!copy.split(placements, edges, factors, insidePoints)) return false;
    }

    // The new vertices by place, in cells a few tolerances wide: each point looks in the cells
    // around its own.
    const int after = copy.numVertices();
    double cell = 0;
    for (const auto& points : meant)
        for (const Meant& m : points) cell = std::max(cell, 4 * m.tolerance);
    if (!(cell > 0)) cell = 1;
    using Cell = std::tuple<long long, long long, long long>;
    auto cellOf = [cell](const MPoint& p) {
        return Cell(static_cast<long long>(std::floor(p.x / cell)),
                    static_cast<long long>(std::floor(p.y / cell)),
                    static_cast<long long>(std::floor(p.z / cell)));
    };
    std::map<Cell, std::vector<int>> added;
    std::vector<MPoint> positions(static_cast<size_t>(std::max(0, after - before)));
    for (int v = before; v < after; ++v) {
        copy.getPoint(v, positions[static_cast<size_t>(v - before)]);
        added[cellOf(positions[static_cast<size_t>(v - before)])].push_back(v);
    }
    std::vector<bool> used(positions.size(), false);
    for (auto& points : meant)
        for (Meant& m : points) {
            if (m.vertex >= 0) continue;
            const Cell c = cellOf(m.at);
            double best = DBL_MAX;
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy)
                    for (long long dz = -1; dz <= 1; ++dz) {
                        const auto at =
                            added.find(Cell(std::get<0>(c) + dx, std::get<1>(c) + dy, std::get<2>(c) + dz));
                        if (at == added.end()) continue;
                        for (int v : at->second) {
                            const double d = positions[static_cast<size_t>(v - before)].distanceTo(m.at);
                            if (d < best) {
                                best = d;
                                m.vertex = v;
                            }
                        }
                    }
            if (!(best <= m.tolerance)) return false;
            used[static_cast<size_t>(m.vertex - before)] = true;
        }
    if (std::find(used.begin(), used.end(), false) != used.end()) return false;

    MItMeshVertex around(local.data());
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
