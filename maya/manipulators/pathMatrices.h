// World matrices of DAG paths, as the manipulators and the tools built on them read them.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>

// The node's own transformation matrix times the path's exclusive matrix; the identity for a path
// that is not valid.
MMatrix worldMatrixOfPath(const MDagPath& path);
// The inverse of worldMatrixOfPath: world points into the object space of the path's node; the
// identity for a path that is not valid.
MMatrix inverseWorldMatrixOfPath(const MDagPath& path);
