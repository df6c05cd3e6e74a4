// The Shift-quad search of Quad Draw and its two users, the stroke queue and the hover preview.
#include "quadDrawPreview.h"

#include <maya/M3dView.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshVertex.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"
#include "topology_tools/quadDrawQuads.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/quadDrawStrip.h"
#include "topology_tools/vLQuaDrawManipulator.h"

namespace {

const int kMinCheckPoints = 4;
const int kMaxCheckPoints = 1000;
const double kNoCandidate = 999999;
// Within the distance at which the build merges a corner into a vertex.
const double kSamePlace = 1e-10;

MPoint projectToView(const MPoint& world) {
    short x = 0, y = 0;
    redrawManager().trackedView.worldToView(world, x, y);
    return MPoint(x, y, 0);
}

// A->B and C->D cross strictly inside both; touching at an end point or parallel is no crossing.
bool segmentsCross(const MPoint& a, const MPoint& b, const MPoint& c, const MPoint& d) {
    const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (den == 0) return false;
    const double t = ((a.y - c.y) * (d.x - c.x) - (a.x - c.x) * (d.y - c.y)) / den;
    const double u = ((b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x)) / den;
    return t > 0 && t < 1 && u > 0 && u < 1;
}

// The build mesh as the search reads it: vertex screen points projected once each, on first use, and
// the faces around each vertex.
class BuildMeshView {
  public:
    explicit BuildMeshView(const MDagPath& shape)
        : mesh_(shape), vertices_(shape), screen_(mesh_.numVertices()), projected_(screen_.size(), 0) {}

    MPoint screenPoint(int vertex) {
        if (!projected_[vertex]) {
            MPoint world;
            mesh_.getPoint(vertex, world, MSpace::kWorld);
            screen_[vertex] = projectToView(world);
            projected_[vertex] = 1;
        }
        return screen_[vertex];
    }
    MIntArray connectedFaces(int vertex) {
        int previous = 0;
        vertices_.setIndex(vertex, previous);
        MIntArray faces;
        vertices_.getConnectedFaces(faces);
        return faces;
    }
    MIntArray faceVertices(int face) const {
        MIntArray vertices;
        mesh_.getPolygonVertices(face, vertices);
        return vertices;
    }
    // Whether any edge of a face around the vertex crosses the screen segment from `from` to it.
    bool hiddenFrom(const MPoint& from, int vertex) {
        const MPoint target = screenPoint(vertex);
        const MIntArray faces = connectedFaces(vertex);
        for (unsigned int f = 0; f < faces.length(); ++f) {
            const MIntArray ring = faceVertices(faces[f]);
            for (unsigned int i = 0; i < ring.length(); ++i) {
                const int a = ring[i], b = ring[(i + 1) % ring.length()];
                if (segmentsCross(from, target, screenPoint(a), screenPoint(b))) return true;
            }
        }
        return false;
    }

  private:
    MFnMesh mesh_;
    MItMeshVertex vertices_;
    std::vector<MPoint> screen_;
    std::vector<char> projected_;
};

bool containsFace(const MIntArray& faces, int face) {
    for (unsigned int i = 0; i < faces.length(); ++i)
        if (faces[i] == face) return true;
    return false;
}

// Whether a quad with these screen corners and build-mesh vertices (-1 for dots) fits the build mesh:
// no existing edge near its corners crosses a side, no side cuts across a face, and it is no face
// already there. A corner may meet the mesh at a vertex without a side along its faces: the quad was
// aimed at that vertex (two pieces meeting at a vertex are the step before the quad that joins them).
bool fitsBuildMesh(BuildMeshView& build, const MPoint screen[4], const MIntArray& vertices) {
    MIntArray facesAt[4];
    std::vector<std::pair<int, int>> edges;
    for (unsigned int i = 0; i < 4; ++i) {
        if (vertices[i] < 0) continue;
        facesAt[i] = build.connectedFaces(vertices[i]);
        for (unsigned int f = 0; f < facesAt[i].length(); ++f) {
            const MIntArray ring = build.faceVertices(facesAt[i][f]);
            for (unsigned int k = 0; k < ring.length(); ++k)
                edges.emplace_back(ring[k], ring[(k + 1) % ring.length()]);
        }
    }
    for (unsigned int i = 0; i < 4; ++i) {
        const MPoint& a = screen[i];
        const MPoint& b = screen[(i + 1) % 4];
        for (const auto& edge : edges)
            if (segmentsCross(a, b, build.screenPoint(edge.first), build.screenPoint(edge.second)))
                return false;
    }
    std::map<int, int> sidesInFace;
    for (unsigned int i = 0; i < 4; ++i) {
        const unsigned int j = (i + 1) % 4;
        if (vertices[i] < 0 || vertices[j] < 0) continue;
        MIntArray shared;
        for (unsigned int f = 0; f < facesAt[i].length(); ++f)
            if (containsFace(facesAt[j], facesAt[i][f])) shared.append(facesAt[i][f]);
        if (shared.length() == 1) {
            const MIntArray ring = build.faceVertices(shared[0]);
            bool joined = false;
            for (unsigned int k = 0; k < ring.length() && !joined; ++k) {
                const int a = ring[k], b = ring[(k + 1) % ring.length()];
                joined = (a == vertices[i] && b == vertices[j]) || (a == vertices[j] && b == vertices[i]);
            }
            if (!joined) return false;
        }
        for (unsigned int f = 0; f < shared.length(); ++f)
            if (++sidesInFace[shared[f]] == 4) return false;
    }
    return true;
}

// Whether three of the quad's corners (in winding order) lie on a line, or two in one place: such a
// quad is a triangle with a corner on its side, or less.
bool cornersInALine(const MPointArray& corners) {
    for (unsigned int k = 0; k < 4; ++k) {
        const MVector in = corners[k] - corners[(k + 3) % 4];
        const MVector out = corners[(k + 1) % 4] - corners[k];
        const double lengths = in.length() * out.length();
        if (!(lengths > 0) || (in ^ out).length() <= 1e-2 * lengths) return true;
    }
    return false;
}

}  // namespace

int quadDrawCheckPointCount() {
    return std::clamp<int>(gOptionTable[zemOptionSlot::quadDrawCheckPoints].intValue, kMinCheckPoints,
                           kMaxCheckPoints);
}

bool findPreviewQuad(const vLQuaDrawManipulator&, short x, short y, MPointArray& corners,
                     MIntArray& dotIndices) {
    const unsigned int slots = static_cast<unsigned int>(quadDrawCheckPointCount());
    MDoubleArray distances(slots, kNoCandidate);
    MPointArray points(slots, MPoint(0, 0, 0));
    MIntArray dotList(slots, -1), vertexList(slots, -1);
    dotIndices = MIntArray(slots, -1);
    corners.clear();

    MPoint nearPoint, hit;
    MVector ray, hitNormal;
    bool backFacing = true;
    if (!redrawManager().trackedView.viewToWorld(x, y, nearPoint, ray)) return false;
    if (!castToReferenceMesh(x, y, hit, hitNormal, backFacing) || backFacing) return false;

    unsigned int taken = 0;
    // Entries pushed past the last slot can never come back to the front, so the lists stay at `slots`.
    const auto take = [&](int slot, int dot, int vertex) {
        dotList.insert(dot, static_cast<unsigned int>(slot));
        vertexList.insert(vertex, static_cast<unsigned int>(slot));
        distances.setLength(slots);
        points.setLength(slots);
        dotList.setLength(slots);
        vertexList.setLength(slots);
        ++taken;
    };
    for (unsigned int j = 0; j < quadDrawDotPoints.length() && j < quadDrawDotNormals.length(); ++j) {
        int slot = -1;
        if (insertQuadCandidate(hit, ray, quadDrawDotPoints[j], quadDrawDotNormals[j], points, distances,
                                slot))
            take(slot, static_cast<int>(j), -1);
    }

    const MDagPath buildPath = quadDrawBuildMeshPath();
    const bool hasBuild = buildPath.isValid();
    std::unique_ptr<BuildMeshView> build;
    if (hasBuild) {
        build.reset(new BuildMeshView(buildPath));
        const MPoint cursor(x, y, 0);
        const MPoint hitOnScreen = projectToView(hit);
        for (MItMeshVertex it(buildPath); !it.isDone(); it.next()) {
            if (!it.onBoundary()) continue;
            const int vertex = it.index();
            const MVector offset = build->screenPoint(vertex) - hitOnScreen;
            const double distance = offset.x * offset.x + offset.y * offset.y;
            // A dot lying on the vertex is that vertex: the quad joins the mesh there (as the build
            // merges it), and the dot is used up with it. Two candidates in one place would only make
            // quads with two corners there, and push the vertex beside it out of the list.
            if (distance <= distances[slots - 1]) {
                const MPoint position = it.position(MSpace::kWorld);
                bool onDot = false;
                for (unsigned int s = 0; s < slots && !onDot; ++s)
                    if (dotList[s] >= 0 && vertexList[s] < 0 && points[s].distanceTo(position) <= kSamePlace) {
                        vertexList[s] = vertex;
                        onDot = true;
                    }
                if (onDot) continue;
            }
            // A vertex too far to be taken needs no hiding test: the test costs a walk of its faces.
            if (!(distance < distances[3])) continue;
            if (build->hiddenFrom(cursor, vertex)) continue;
            MVector normal;
            it.getNormal(normal, MSpace::kWorld);
            int slot = -1;
            if (insertQuadCandidate(hit, ray, it.position(MSpace::kWorld), normal, points, distances, slot))
                take(slot, -1, vertex);
        }
    }

    if (taken < 4) return false;
    const unsigned int n = std::min(slots, taken);

    std::vector<std::vector<unsigned int>> quads = {{0, 1, 2, 3}};
    for (int k = 3; k >= 0; --k) {
        for (unsigned int e = 4; e < n; ++e) {
            std::vector<unsigned int> quad = {0, 1, 2, 3};
            quad[k] = e;
            quads.push_back(quad);
        }
    }
    const MPoint cursor(x, y, 0);
    for (const auto& candidate : quads) {
        MPointArray quadCorners;
        MIntArray quadVertices, quadDots;
        for (unsigned int c : candidate) {
            quadCorners.append(points[c]);
            quadVertices.append(vertexList[c]);
            quadDots.append(dotList[c]);
        }
        orderQuadCorners(quadCorners, hitNormal, &quadVertices);
        if (cornersInALine(quadCorners)) continue;
        MPoint screen[4];
        MPointArray screenPolygon;
        for (unsigned int k = 0; k < 4; ++k) {
            screen[k] = projectToView(quadCorners[k]);
            screenPolygon.append(screen[k]);
        }
        if (hasBuild && !fitsBuildMesh(*build, screen, quadVertices)) continue;
        if (pointInScreenPolygon(screenPolygon, cursor)) {
            corners = quadCorners;
            dotIndices = quadDots;
            return true;
        }
    }
    return false;
}

bool queuePreviewQuad(vLQuaDrawManipulator& manip, short x, short y) {
    MPointArray corners;
    MIntArray dots;
    if (!findPreviewQuad(manip, x, y, corners, dots) || stripQuadOverlaps(manip, corners, true)) return false;
    HDC dc = beginOverlayDraw(false, true);
    if (dc) drawPreviewQuad(corners);
    endOverlayDraw(dc, true);
    // A dot shared with a quad already queued is listed once, at its first quad.
    for (unsigned int k = 0; k < dots.length(); ++k)
        for (unsigned int i = 0; i < manip.pendingQuadDots.length(); ++i)
            if (dots[k] == manip.pendingQuadDots[i]) dots[k] = -1;
    for (unsigned int k = 0; k < 4; ++k) {
        manip.pendingQuads.append(corners[k]);
        manip.pendingQuadDots.append(dots[k]);
    }
    return true;
}

bool hoverPreviewQuad(const vLQuaDrawManipulator& manip, short x, short y) {
    HDC dc = beginOverlayDraw(true, false);
    MPointArray corners;
    MIntArray dots;
    const bool found = findPreviewQuad(manip, x, y, corners, dots);
    if (found && dc) drawPreviewQuad(corners);
    endOverlayDraw(dc, false);
    return found;
}
