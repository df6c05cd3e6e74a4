// Read-only lookups of the symmetry map (counterparts, sides, seam data), the per-side point boxes
// that centre the manipulator under symmetry, and the seam geometry used by moves and rotations.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MEulerRotation.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>

bool symmetryActive();
// The path's transform is the symmetry mesh's transform; asked also while symmetry is off.
bool isSymmetryObject(const MDagPath& path);
int symVertexCounterpart(int vertex);
int symEdgeCounterpart(int edge);
int symVertexSide(int vertex);
int symEdgeSide(int edge);
int symFaceSide(int polygon);
int symSideByType(int index, int componentType);
// The half across the seam from half 1 or 2 (0 is the seam itself).
constexpr int otherSymmetrySide(int side) {
    return 3 - side;
}
bool hasSymVertexEntry(int vertex);
bool onSeamOrActiveSide(int vertex);
void setActiveSide(int vertex);
bool seamNormal(int vertex, MVector& normal);

void resetSideBoxes();
// The manipulation record's part of the box update: `recordPath` and `storedPositions` are the
// record's mesh path and the world positions captured with its snapshot.
void expandSideBoxes(const MDagPath& recordPath, const MPointArray& storedPositions, int vertex);
MPoint symManipCenter();
MPoint sideBoxCenter(int vertex);
// The centre of the box of every counted vertex: the pivot of the vertices off the symmetry mesh,
// whose numbers mean nothing in the map's side table.
MPoint allPointsBoxCenter();

// Whether the vertex turns by the inverse rotation: it lies on the half mirroring the active side (the
// seam counts with side 2) and the rotation's axis runs across its mirror direction (see the record's
// counterpart of expandSideBoxes for the two record values).
bool mirroredRotationOk(const MDagPath& recordPath, const MPointArray& storedPositions, int vertex,
                        const MEulerRotation& rotation);
// The same with the side the edit is given for in place of the active side.
bool mirroredRotationOk(const MDagPath& recordPath, const MPointArray& storedPositions, int vertex,
                        const MEulerRotation& rotation, int workedSide);
// The vertex's direction along which it may slide without leaving its mirror's plane; `cache` holds
// per vertex the neighbour chosen for it (-1 none yet) and is written for the mirror.
bool seamDirection(int vertex, const MPointArray& positions, MVector& direction, MIntArray& cache);

// The polygon holding the mirrors of all the given vertices, or -1.
int symFaceFromVertices(const MIntArray& vertices);
