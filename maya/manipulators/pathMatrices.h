// World matrices of DAG paths, as the manipulators and the tools built on them read them.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>

// The node's own transformation matrix times the path's exclusive matrix; the identity for a path
// that is not valid.
MMatrix worldMatrixOfPath(const MDagPath& path);
// The inverse of worldMatrixOfPath: the inverse exclusive matrix times the inverse of the node's own
// matrix; the identity for a path that is not valid. Brings world points into the object's space.
MMatrix inverseWorldMatrixOfPath(const MDagPath& path);
