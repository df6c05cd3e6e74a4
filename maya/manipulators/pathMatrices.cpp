// World matrices of DAG paths.
#include "manipulators/pathMatrices.h"

#include <maya/MFnDagNode.h>

// Multiplies the node's own matrix by its parents' for world space, and inverts that product as
// the two inverses in reversed order.
MMatrix worldMatrixOfPath(const MDagPath& path) {
    if (!path.isValid()) return MMatrix();
    return MFnDagNode(path).transformationMatrix() * path.exclusiveMatrix();
}

MMatrix inverseWorldMatrixOfPath(const MDagPath& path) {
    if (!path.isValid()) return MMatrix();
    return path.exclusiveMatrixInverse() * MFnDagNode(path).transformationMatrix().inverse();
}
