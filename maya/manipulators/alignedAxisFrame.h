// An orthonormal frame whose Z axis lies along a given direction, optionally with its X and Y axes
// chosen to mirror those of a reference frame across a plane.
#pragma once

#include <maya/MMatrix.h>
#include <maya/MVector.h>

// Rows 0 to 2 of `out` become the X, Y and Z axes (Z along n), row 3 the origin. With n zero the
// world axes. X is side ^ n when `side` is given and that is not exactly zero, else the first world
// axis not parallel to n, crossed with n; Y is X ^ n. With `reference` (and `mirrorNormal`, which
// must then be given) each of X and Y is flipped where that makes its component along the mirror
// normal mirror the reference row's, or, for a row nearly in the mirror plane, point the reference
// row's way. Answers `out`.
MMatrix& alignedAxisFrame(MMatrix& out, const MVector& n, const MVector* side = nullptr,
                          const MMatrix* reference = nullptr, const MVector* mirrorNormal = nullptr);
MMatrix alignedAxisFrame(const MVector& n, const MVector* side = nullptr, const MMatrix* reference = nullptr,
                         const MVector* mirrorNormal = nullptr);

// `out` := `source` with the first three components of axis row `row` (0 to 2) negated. Answers `out`.
MMatrix& negatedAxisMatrix(MMatrix& out, const MMatrix& source, int row);
MMatrix negatedAxisMatrix(const MMatrix& source, int row);
// Each of the three axis rows has length 1 within 1e-4 (strictly).
bool hasUnitAxes(const MMatrix& m);
