// The seam's reflection in the world space of the symmetry mesh's current transform.
#include "mesh/seamMirror.h"

#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"

MMatrix planeReflection(const MPoint& point, const MVector& normal) {
    const MVector n = normal.normal();
    const double offset = 2.0 * (MVector(point) * n);
    const double axis[3] = {n.x, n.y, n.z};
    MMatrix m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * axis[r] * axis[c];
        m[3][r] = offset * axis[r];
    }
    return m;
}

zemSeamMirror::zemSeamMirror(const MDagPath& path) {
    const zemTopoSymmetry& s = topoSymmetry;
    if (!s.seamIsPlanar || !symmetryActive() || !isSymmetryObject(path)) return;
    // The plane was found in world space when the map was built; held in object space it follows the
    // transform the mesh has now.
    on_ = true;
    matrix_ = path.inclusiveMatrixInverse() * s.seamMirrorObject * path.inclusiveMatrix();
}
