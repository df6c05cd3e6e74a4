// The walk of a cut across faces, from the path's last point to the hit.
#include "split/cutPath.h"

#include <maya/MFnCamera.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>

#include <cfloat>
#include <cmath>

#include "manipulators/manipGeometry.h"
#include "manipulators/pathMatrices.h"
#include "mesh/componentWalker.h"
#include "mesh/symmetryQueries.h"
#include "mesh/trackedView.h"
#include "split/cutInsideFace.h"
#include "split/cutPathCheck.h"
#include "split/cutPoint.h"
#include "split/vLCutManipulator.h"

namespace {

// World units: a crossing this close to a vertex is the vertex.
const double kVertexSnap = 0.001;

bool contains(const MIntArray& list, int value) {
    for (unsigned i = 0; i < list.length(); ++i)
        if (list[i] == value) return true;
    return false;
}

bool holds(const SplitPath& path, int kind, int index) {
    for (const SplitPoint& p : path.points)
        if (p.kind == kind && p.index == index) return true;
    return false;
}

// Whether screen segments a-b and p-q cross inside a-b (open interval); parallel ones never do. An
// edge p-q is crossed at its ends too when `edgeEnds`: a cut through a vertex crosses there, where
// open ends would find no crossing on either edge that meets at the vertex.
bool screenSegmentsCross(const MPoint& a, const MPoint& b, const MPoint& p, const MPoint& q,
                         bool edgeEnds = false) {
    const double den = (q.x - p.x) * (b.y - a.y) - (q.y - p.y) * (b.x - a.x);
    if (den == 0) return false;
    const double s = ((p.y - a.y) * (b.x - a.x) - (b.y - a.y) * (p.x - a.x)) / den;
    const double u = ((q.x - p.x) * (p.y - a.y) - (q.y - p.y) * (p.x - a.x)) / den;
    const bool onEdge = edgeEnds ? s >= 0 && s <= 1 : s > 0 && s < 1;
    return onEdge && u > 0 && u < 1;
}

// The screen direction of an edge seen along or against the cut.
bool parallelOnScreen(const MPoint& v0, const MPoint& v1, const MVector& cutDirection) {
    const MVector d = (v0 - v1).normal();
    return d.isEquivalent(cutDirection, 0.01) || d.isEquivalent(-cutDirection, 0.01);
}

MPoint vertexPosition(MFnMesh& mesh, int vertex) {
    MPoint p;
    mesh.getPoint(vertex, p, MSpace::kWorld);
    return p;
}

void facesOf(const MDagPath& meshPath, const SplitPoint& point, MIntArray& faces) {
    int previous = 0;
    if (point.kind == kZemEdge) {
        MItMeshEdge edge(meshPath);
        edge.setIndex(point.index, previous);
        edge.getConnectedFaces(faces);
    } else if (point.kind == kZemFace) {
        faces.append(point.index);
    } else if (point.kind == kZemVertex) {
        MItMeshVertex vertex(meshPath);
        vertex.setIndex(point.index, previous);
        vertex.getConnectedFaces(faces);
    }
}

// Positions in the tracked view's pixels, with their fractions: the walk compares the screen line with
// edges that may be a few pixels long, and whole pixels would put the line's crossings where the cut
// plane, which runs through the exact points, does not cross.
class ViewProjection {
  public:
    ViewProjection() {
        M3dView& view = redrawManager().trackedView;
        MMatrix modelView, projection;
        view.modelViewMatrix(modelView);
        view.projectionMatrix(projection);
        toClip_ = modelView * projection;
        width_ = view.portWidth();
        height_ = view.portHeight();
    }
    MPoint operator()(const MPoint& world) const {
        const MPoint c = world * toClip_;
        if (!(c.w != 0)) return MPoint(0, 0, 0);
        return MPoint((c.x / c.w + 1) / 2 * width_, (c.y / c.w + 1) / 2 * height_, 0);
    }

  private:
    MMatrix toClip_;
    double width_ = 0, height_ = 0;
};

bool samePath(const MDagPath& a, const MDagPath& b) {
    return a.fullPathName() == b.fullPathName();
}

}  // namespace

int trimAutoInsertedPoints(vLCutManipulator& manip) {
    auto& points = manip.workPath.points;
    while (!points.empty() && points.back().autoInserted) points.pop_back();
    return 0;
}

int computeCutPath(vLCutManipulator& manip, const zemHitRecord& hit, SplitPath& given, bool commit) {
    SplitPath copy;
    if (!commit) copy = given;
    SplitPath& path = commit ? given : copy;
    manip.cutRefusal = CutRefusal::none;
    // A failing call trims only the path the manipulator keeps; scratch copies are dropped anyway.
    auto fail = [&](CutRefusal why) {
        manip.cutRefusal = why;
        return &path == &manip.workPath ? trimAutoInsertedPoints(manip) : 0;
    };
    // A path that reached its target must still be one Enter can cut as it is drawn: otherwise the
    // point is refused now rather than the cut at Enter. The last point came with the target.
    auto verified = [&](int result) {
        const CutRefusal problem = finishedCutProblem(manip, path);
        if (problem == CutRefusal::none) return result;
        path.points.pop_back();
        return fail(problem);
    };
    MDagPath hitMesh = hit.meshPath;
    hitMesh.extendToShape();
    // Indices of a placed point belong to its mesh: a path with points keeps it.
    if (path.points.empty())
        path.path = hitMesh;
    else if (!samePath(path.path, hitMesh))
        return fail(CutRefusal::otherMesh);
    const MDagPath& meshPath = path.path;
    MFnMesh mesh(meshPath);
    const bool symmetryMesh = isSymmetryObject(meshPath);

    if (symmetryMesh && !path.points.empty() &&
        !(path.points.size() == 1 && symSideByType(path.points[0].index, path.points[0].kind) == 0)) {
        const int newSide = symSideByType(hit.index, hit.kind);
        int lastSide = symSideByType(path.points.front().index, path.points.front().kind);
        for (auto it = path.points.rbegin(); it != path.points.rend(); ++it) {
            const int side = symSideByType(it->index, it->kind);
            if (side > 0) {
                lastSide = side;
                break;
            }
        }
        if (newSide > 0 && newSide != lastSide) return fail(CutRefusal::otherSide);
    }

    SplitPoint target;
    target.kind = hit.kind;
    target.index = hit.index;
    if (hit.kind == kZemEdge) {
        target.position = hit.edgePoint;
        target.t = hit.edgeParam;
    } else if (hit.kind == kZemFace) {
        bool startAppended = false;
        SplitPoint start;
        if (path.points.empty() && nearestFaceVertex(meshPath, hit.index, hit.hitPoint, start)) {
            path.points.push_back(start);
            startAppended = true;
        }
        target.position = hit.hitPoint;
        target.facePoint = hit.hitPoint * inverseWorldMatrixOfPath(meshPath);
        // The weights let the point follow its face when the mesh moves, and carry its mirror image
        // across the seam, which needs them.
        if (!facePointWeights(meshPath, hit.index, hit.hitPoint, target.triangleVertices, target.weights)) {
            target.triangleVertices.clear();
            if (symmetryMesh) return fail(CutRefusal::noMirror);
        }
        if (startAppended) {
            path.points.push_back(target);
            return 1;
        }
    } else if (hit.kind == kZemVertex) {
        zemComponentWalker walker(kZemVertex, meshPath);
        walker.setComponentIndex(hit.index);
        walker.componentCenter(target.position);
    } else {
        return fail(CutRefusal::noWay);
    }

    if (path.points.empty()) {
        path.points.push_back(target);
        return 1;
    }

    const SplitPoint last = path.points.back();
    const SplitPoint first = path.points.front();
    const ViewProjection toView;
    const MPoint viewLast = toView(last.position), viewTarget = toView(target.position);
    const MVector cutDirection = (viewLast - viewTarget).normal();
    M3dView& view = redrawManager().trackedView;
    MDagPath cameraPath;
    view.getCamera(cameraPath);
    MFnCamera camera(cameraPath);
    const MPoint eye = camera.eyePoint(MSpace::kWorld);
    const MVector viewDirection = camera.viewDirection(MSpace::kWorld);
    const MVector cutPlaneNormal =
        (target.position - eye).normal() ^ (target.position - last.position).normal();
    const MVector planeUnit = cutPlaneNormal.normal();
    const bool closesPath =
        first.kind == target.kind && first.index == target.index && path.points.size() > 2;
    // A split divides an edge once: another place on an edge the path already divides cannot be cut
    // (the same place is the same point again, and the first point's own edge closes the path).
    if (!closesPath && target.kind == kZemEdge)
        for (const SplitPoint& p : path.points)
            if (p.kind == kZemEdge && p.index == target.index && std::fabs(p.t - target.t) > 1e-6)
                return fail(CutRefusal::edgeDivided);
    if (!closesPath) {
        MPoint previous = toView(path.points[0].position);
        for (std::size_t i = 1; i < path.points.size(); ++i) {
            const MPoint next = toView(path.points[i].position);
            if (screenSegmentsCross(viewLast, viewTarget, previous, next))
                return fail(CutRefusal::crossesItself);
            previous = next;
        }
    }

    // Where the segment to the target ends: the first point again when the target closes the path.
    const MPoint targetPosition = closesPath ? first.position : target.position;
    // A straight piece of the cut would have run outside a face, or along its border.
    bool leftFace = false, alongBorder = false;
    auto judge = [&](int face, const MPoint& from, const MPoint& to) {
        const CutPieceInFace piece = cutPieceInFace(meshPath, face, from, to);
        leftFace = leftFace || piece == CutPieceInFace::outside;
        alongBorder = alongBorder || piece == CutPieceInFace::alongBorder;
        return piece == CutPieceInFace::inside;
    };
    SplitPoint cur = last;
    for (;;) {
        MIntArray faces;
        facesOf(meshPath, cur, faces);
        MIntArray curEdges, curNeighbours;
        if (cur.kind == kZemVertex) {
            MItMeshVertex vertex(meshPath);
            int previous = 0;
            vertex.setIndex(cur.index, previous);
            vertex.getConnectedEdges(curEdges);
            vertex.getConnectedVertices(curNeighbours);
        } else if (cur.kind == kZemEdge) {
            int2 ends = {0, 0};
            mesh.getEdgeVertices(cur.index, ends);
            curNeighbours.append(ends[0]);
            curNeighbours.append(ends[1]);
        }
        MItMeshPolygon polygon(meshPath);
        bool reached = false;
        for (unsigned f = 0; f < faces.length() && !reached; ++f) {
            int previous = 0;
            polygon.setIndex(faces[f], previous);
            bool inFace = false;
            if (target.kind == kZemEdge) {
                MIntArray edges;
                polygon.getEdges(edges);
                for (unsigned i = 0; i < edges.length() && !inFace; ++i) {
                    if (edges[i] != target.index) continue;
                    if (contains(curEdges, edges[i])) return fail(CutRefusal::alongEdge);
                    int2 ends = {0, 0};
                    mesh.getEdgeVertices(edges[i], ends);
                    if (!parallelOnScreen(toView(vertexPosition(mesh, ends[0])),
                                          toView(vertexPosition(mesh, ends[1])), cutDirection))
                        inFace = true;
                    else
                        alongBorder = true;  // the cut would end running along its target edge
                }
            } else if (target.kind == kZemVertex) {
                MIntArray vertices;
                polygon.getVertices(vertices);
                if (contains(vertices, target.index)) {
                    if (contains(curNeighbours, target.index)) return fail(CutRefusal::alongEdge);
                    inFace = true;
                }
            } else if (faces[f] == target.index) {
                inFace = true;
            }
            // Across a concave face the straight cut may leave it: the target is then not reached
            // through this face.
            if (inFace && judge(faces[f], cur.position, targetPosition)) reached = true;
        }
        if (reached) {
            path.points.push_back(closesPath ? first : target);
            return verified(closesPath ? 2 : 1);
        }
        if (faces.length() == 0) return fail(CutRefusal::noWay);

        bool accepted = false;
        SplitPoint crossing;
        double crossedLength = 0;
        MItMeshEdge edgeIter(meshPath);
        for (unsigned f = 0; f < faces.length() && !accepted; ++f) {
            int previous = 0;
            polygon.setIndex(faces[f], previous);
            MVector normal;
            polygon.getNormal(normal, MSpace::kWorld);
            if (viewDirection * normal > 0) continue;
            MIntArray edges;
            polygon.getEdges(edges);
            for (unsigned i = 0; i < edges.length(); ++i) {
                const int e = edges[i];
                if (holds(path, kZemEdge, e)) continue;
                edgeIter.setIndex(e, previous);
                const MPoint p0 = edgeIter.point(0, MSpace::kWorld), p1 = edgeIter.point(1, MSpace::kWorld);
                const MPoint v0 = toView(p0), v1 = toView(p1);
                if (!screenSegmentsCross(viewLast, viewTarget, v0, v1, true)) continue;
                double t = 0;
                linePlaneIntersection(p0, p1 - p0, cutPlaneNormal, last.position, &t);
                // An end of the edge as close to the cut plane as the snap distance is crossed at that
                // vertex, whatever the edge's slant: judged along each edge, a cut passing by a vertex
                // could cross one of its edges at the vertex and the next one beside it.
                const double d0 = std::fabs((p0 - last.position) * planeUnit);
                const double d1 = std::fabs((p1 - last.position) * planeUnit);
                SplitPoint c;
                c.autoInserted = true;
                if (d0 < kVertexSnap && d0 <= d1) {
                    c.kind = kZemVertex;
                    c.index = edgeIter.index(0);
                    c.position = p0;
                } else if (d1 < kVertexSnap) {
                    c.kind = kZemVertex;
                    c.index = edgeIter.index(1);
                    c.position = p1;
                } else if (t >= 0 && t <= 1) {
                    c.kind = kZemEdge;
                    c.index = e;
                    c.t = t;
                    c.position = p0 + (p1 - p0) * t;
                } else {
                    continue;
                }
                if (parallelOnScreen(v0, v1, cutDirection)) return fail(CutRefusal::alongEdge);
                if (holds(path, c.kind, c.index)) continue;
                if (!judge(faces[f], cur.position, c.position)) continue;
                crossing = c;
                crossedLength = (p1 - p0).length();
                accepted = true;
                break;
            }
        }
        if (!accepted)
            return fail(leftFace      ? CutRefusal::leavesFace
                        : alongBorder ? CutRefusal::alongEdge
                                      : CutRefusal::noWay);
        // A crossing on a neighbour of the current vertex, or on an end of the current edge, would
        // run along an edge, where there is nothing to cut.
        if (crossing.kind == kZemVertex && contains(curNeighbours, crossing.index))
            return fail(CutRefusal::alongEdge);
        path.points.push_back(crossing);
        if (crossing.kind == kZemVertex && (target.kind == kZemEdge || target.kind == kZemFace) &&
            target.position.isEquivalent(crossing.position, 0.01 * crossedLength))
            return verified(1);
        cur = crossing;
    }
}
