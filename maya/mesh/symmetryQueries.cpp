// The symmetry map's lookups: each is a bounds test and a table read, as they run per vertex in drags.
#include "mesh/symmetryQueries.h"

#include <maya/MFn.h>
#include <maya/MQuaternion.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mesh/topoSymmetry.h"

namespace {

// A negative index fails before the cast to size_t. An empty table has no index inside it, so
// callers need no separate test for a map that was not built.
template <typename T>
bool inside(const std::vector<T>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < table.size();
}

// The answer -1 covers symmetry being off, an index outside the table and a stored -1 alike, so a
// caller cannot tell these apart. The narrower side values are widened to int here.
template <typename T>
int lookup(const std::vector<T>& table, int index) {
    return symmetryActive() && inside(table, index) ? static_cast<int>(table[index]) : -1;
}

}  // namespace

bool symmetryActive() {
    return topoSymmetry.symMeshPath.isValid() || topoSymmetry.symMeshPath.fullPathName().length() > 0;
}

bool isSymmetryObject(const MDagPath& path) {
    // Two empty paths would compare equal: no mesh is the symmetry object while there is none.
    const MObject symTransform = topoSymmetry.symMeshPath.transform();
    // Comparing transforms lets a path to the shape and a path to its transform both match.
    return !symTransform.isNull() && path.transform() == symTransform;
}

int symVertexCounterpart(int vertex) {
    return lookup(topoSymmetry.vertexCounterparts, vertex);
}
int symEdgeCounterpart(int edge) {
    return lookup(topoSymmetry.edgeCounterparts, edge);
}
int symVertexSide(int vertex) {
    return lookup(topoSymmetry.vertexSides, vertex);
}
int symEdgeSide(int edge) {
    return lookup(topoSymmetry.edgeSides, edge);
}
int symFaceSide(int polygon) {
    return lookup(topoSymmetry.faceSides, polygon);
}

// The component type is a Maya API type; one other than edge, polygon or vertex gives the same -1
// as a component without a side.
int symSideByType(int index, int componentType) {
    switch (componentType) {
        case MFn::kMeshEdgeComponent:
            return symEdgeSide(index);
        case MFn::kMeshPolygonComponent:
            return symFaceSide(index);
        case MFn::kMeshVertComponent:
            return symVertexSide(index);
        default:
            return -1;
    }
}

// Tests the side table's size alone, so unlike symVertexSide it does not depend on symmetry being
// active.
bool hasSymVertexEntry(int vertex) {
    return inside(topoSymmetry.vertexSides, vertex);
}

bool onSeamOrActiveSide(int vertex) {
    const int side = symVertexSide(vertex);
    // The test for side > 0 keeps an unknown vertex (-1) out, whatever the active side holds.
    return side == 0 || (side > 0 && side == topoSymmetry.activeSide);
}

void setActiveSide(int vertex) {
    const int side = symVertexSide(vertex);
    // A seam vertex or one without a side leaves the earlier choice in place.
    if (side == 1 || side == 2) topoSymmetry.activeSide = side;
}

// Leaves `normal` untouched when the vertex has no entry, so the result must be checked before it
// is used.
bool seamNormal(int vertex, MVector& normal) {
    const auto it = topoSymmetry.seamNormals.find(vertex);
    if (it == topoSymmetry.seamNormals.end()) return false;
    normal = it->second;
    return true;
}

// Boxes and counts go together: expandSideBoxes only grows them, and symManipCenter reads a count
// to decide whether its box may be used. Reset before gathering a new set of points.
void resetSideBoxes() {
    zemTopoSymmetry& s = topoSymmetry;
    s.allPointsCount = s.side1PointCount = s.side2PointCount = 0;
    s.allPointsBox.clear();
    s.side1Box.clear();
    s.side2Box.clear();
}

void expandSideBoxes(const MDagPath& recordPath, const MPointArray& storedPositions, int vertex) {
    zemTopoSymmetry& s = topoSymmetry;
    if (vertex < 0 || static_cast<unsigned int>(vertex) >= storedPositions.length()) return;
    const MPoint& p = storedPositions[vertex];
    s.allPointsBox.expand(p);
    ++s.allPointsCount;
    // A mesh other than the symmetry mesh has no sides: its points count on whichever side is worked,
    // so that the manipulator sits on everything the edit moves as it is asked.
    const bool otherMesh = !isSymmetryObject(recordPath);
    // A vertex of the symmetry mesh beyond the side table stays in the box of all points only.
    if (!otherMesh && !inside(s.vertexSides, vertex)) return;
    // Side 0 enters both boxes and -1 neither. With one seam vertex and one vertex of side 1, the
    // counts become 2 for all, 2 for side 1 and 1 for side 2.
    const int side = otherMesh ? 0 : s.vertexSides[vertex];
    if (side == 0 || side == 1) {
        s.side1Box.expand(p);
        ++s.side1PointCount;
    }
    if (side == 0 || side == 2) {
        s.side2Box.expand(p);
        ++s.side2PointCount;
    }
}

MPoint symManipCenter() {
    const zemTopoSymmetry& s = topoSymmetry;
    // If side 1 is worked but has no points, control falls through to side 2's box and then to the
    // box of all points.
    if (symmetryActive() && s.activeSide == 1 && s.side1PointCount > 0) return s.side1Box.center();
    if (symmetryActive() && s.side2PointCount > 0) return s.side2Box.center();
    return s.allPointsBox.center();
}

MPoint sideBoxCenter(int vertex) {
    const zemTopoSymmetry& s = topoSymmetry;
    if (!symmetryActive() || !inside(s.vertexSides, vertex)) return s.allPointsBox.center();
    return s.vertexSides[vertex] == 1 ? s.side1Box.center() : s.side2Box.center();
}

MPoint allPointsBoxCenter() {
    return topoSymmetry.allPointsBox.center();
}

bool mirroredRotationOk(const MDagPath& recordPath, const MPointArray& storedPositions, int vertex,
                        const MEulerRotation& rotation) {
    return mirroredRotationOk(recordPath, storedPositions, vertex, rotation, topoSymmetry.activeSide);
}

bool mirroredRotationOk(const MDagPath& recordPath, const MPointArray& storedPositions, int vertex,
                        const MEulerRotation& rotation, int workedSide) {
    const zemTopoSymmetry& s = topoSymmetry;
    if (!symmetryActive() || !isSymmetryObject(recordPath) || !inside(s.vertexSides, vertex)) return false;
    MVector axis;
    double angle = 0;
    // The quaternion reduces the three Euler angles to one axis; only that axis matters below, not
    // the angle.
    rotation.asQuaternion().getAxisAngle(axis, angle);
    axis.normalize();
    MVector d;
    const int side = s.vertexSides[vertex];
    // The side the user works on turns as asked and the other half mirrors it, whichever side that
    // is. Seam vertices turn about side 2's centre (sideBoxCenter), so they mirror while side 1 is
    // worked on; the seam plane then holds them either way.
    const int worked = workedSide == 2 ? 2 : 1;
    if (side == 1 || side == 2) {
        if (side == worked) return false;
        const int mirror = s.vertexCounterparts[vertex];
        const unsigned int count = storedPositions.length();
        if (mirror < 0 || static_cast<unsigned int>(mirror) >= count ||
            static_cast<unsigned int>(vertex) >= count)
            return false;
        d = (storedPositions[vertex] - storedPositions[mirror]).normal();
    } else if (side == 0 && worked == 1) {
        d = s.seamPlaneNormal.normal();
    } else {
        return false;
    }
    // Both vectors have unit length, so the product is the cosine between them, and below 0.5
    // means more than 60 degrees apart. With a mirror direction along X, a turn about Y gives 0
    // and passes, while one about X gives 1 and fails. The absolute value makes the sign of either
    // vector irrelevant.
    return std::fabs(axis * d) < 0.5;
}

bool seamDirection(int vertex, const MPointArray& positions, MVector& direction, MIntArray& cache) {
    const zemTopoSymmetry& s = topoSymmetry;
    // An entry is written when the mirror was asked first, so both halves use matching neighbours.
    // If vertex 5 (mirror 9) chose neighbour 6 (mirror 10), cache[9] is 10, and a later call for 9
    // takes its direction from 10.
    if (vertex >= 0 && static_cast<unsigned int>(vertex) < cache.length() && cache[vertex] != -1) {
        direction = (positions[vertex] - positions[cache[vertex]]).normal();
        return true;
    }
    if (!inside(s.vertexCounterparts, vertex) || vertex >= s.neighbourRings.size()) return false;
    const int c = s.vertexCounterparts[vertex];
    if (c < 0 || c >= s.neighbourRings.size()) return false;
    const int n = s.neighbourRings.count(vertex);
    if (s.neighbourRings.count(c) != n || n == 0) return false;
    const int* ring = s.neighbourRings.list(vertex);
    double best = 0;
    int chosen = -1;
    for (int k = 0; k < n; ++k) {
        const int neighbour = ring[k], m = s.vertexCounterparts[neighbour];
        if (m < 0) continue;
        const MVector u1 = (positions[vertex] - positions[neighbour]).normal();
        const MVector u2 = (positions[vertex] - positions[m]).normal();
        // The score is 1 when the neighbour, the vertex and the neighbour's mirror lie on one
        // line, and 0 when the two directions are perpendicular. For a vertex at the origin,
        // neighbours at (1,0,0) and (-1,0,0) that mirror each other score 1. A neighbour that is
        // its own mirror also scores 1.
        const double score = std::fabs(u1 * u2);
        // The strict comparison keeps the first of equal scores, and a ring that scores 0
        // throughout chooses nothing and returns false.
        if (score > best) {
            best = score;
            direction = u1;
            chosen = m;
        }
    }
    if (chosen == -1) return false;
    if (static_cast<unsigned int>(c) < cache.length()) cache[c] = chosen;
    return true;
}

// Intersects the face lists of the mirrored vertices. If the mirrors lie on faces {4,5}, {4,5,7}
// and {4,8}, the candidates shrink from {4,5} to {4}, and 4 is returned. One vertex without a
// mirror makes the whole answer -1.
int symFaceFromVertices(const MIntArray& vertices) {
    const zemTopoSymmetry& s = topoSymmetry;
    if (!symmetryActive() || vertices.length() == 0) return -1;
    std::vector<int> mirrored;
    for (unsigned int i = 0; i < vertices.length(); ++i) {
        if (!inside(s.vertexCounterparts, vertices[i])) return -1;
        const int c = s.vertexCounterparts[vertices[i]];
        if (c < 0 || c >= s.vertexFaces.size()) return -1;
        mirrored.push_back(c);
    }
    const zemVertexLists& faces = s.vertexFaces;
    std::vector<int> candidates(faces.list(mirrored[0]), faces.list(mirrored[0]) + faces.count(mirrored[0]));
    for (int c : mirrored) {
        const int* own = faces.list(c);
        std::vector<int> kept;
        for (int candidate : candidates)
            if (std::find(own, own + faces.count(c), candidate) != own + faces.count(c))
                kept.push_back(candidate);
        candidates.swap(kept);
    }
    // More than one face left is ambiguous and counts as none, as when only the two ends of an
    // edge between two faces are given.
    return candidates.size() == 1 ? candidates[0] : -1;
}
