// The gate every placed vertex goes through (per-axis locks from the lock set, the symmetry seam)
// and the mirroring of a move onto the other side of the symmetry seam.
#pragma once

#include <maya/MPoint.h>
#include <maya/MVector.h>

#include "mesh/meshRecord.h"

// Fills the record's lockMask from the one "zemAxisLockSet_<axes>" set; returns at once when filled.
void readAxisLockSets(zemMeshRecord& record);
// points[v] := p, keeping locked world axes, and on the symmetry mesh a seam vertex on its seam plane.
void setConstrainedPoint(zemMeshRecord& record, int vertex, const MPoint& p);
// The world delta a vertex gets when the user's delta is given for the active side.
MVector mirrorDeltaForSide(const zemMeshRecord& record, int vertex, const MVector& delta);
// The record's mesh is the active symmetry mesh.
bool onSymmetryMesh(const zemMeshRecord& record);
// The same two with onSymmetryMesh answered once by the caller, for loops over many vertices.
void setConstrainedPoint(zemMeshRecord& record, int vertex, const MPoint& p, bool symmetric);
// `workedSide` stands for the map's active side: the side the edit is given for.
MVector mirrorDeltaForSide(const zemMeshRecord& record, int vertex, const MVector& delta, bool symmetric,
                           int workedSide);
