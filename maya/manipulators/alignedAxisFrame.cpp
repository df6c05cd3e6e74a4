// Frames around a direction, for manipulators, symmetric counterparts and framing a face.
#include "manipulators/alignedAxisFrame.h"

#include <cmath>

namespace {

MVector rowOf(const MMatrix& m, int row) {
    return MVector(m[row][0], m[row][1], m[row][2]);
}

void setRow(MMatrix& m, int row, const MVector& v, double w) {
    m[row][0] = v.x;
    m[row][1] = v.y;
    m[row][2] = v.z;
    m[row][3] = w;
}

// Flips `row` so that it mirrors row m of the reference across the plane of normal d.
MVector mirroredChoice(const MVector& row, const MVector& m, const MVector& d) {
    // The 0.4 limit reads g as a cosine, so row and d must both have length 1. Within it the row
    // lies too near the mirror plane for the sign of g to decide, so the sense with the larger dot
    // product with m wins; a tie keeps row.
    const double g = row * d;
    if (g > -0.4 && g < 0.4) return (-row) * m > row * m ? -row : row;
    // A mirrored row has the opposite component along d. With m * d = 0.8 the target is -0.8: a
    // row with g = 0.8 is 1.6 away from it and its negation 0 away, so the negation is taken.
    const double target = m * (-d);
    return std::fabs(g - target) > std::fabs(-g - target) ? -row : row;
}

}  // namespace

MMatrix& alignedAxisFrame(MMatrix& out, const MVector& n, const MVector* side, const MMatrix* reference,
                          const MVector* mirrorNormal) {
    out.setToIdentity();
    if (n.length() <= 1e-10) return out;

    const MVector worldAxes[3] = {MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1)};
    MVector a = worldAxes[0];
    for (const MVector& axis : worldAxes)
        if (!axis.isParallel(n, 0.1)) {
            a = axis;
            break;
        }
    MVector x = a ^ n;
    if (side) {
        const MVector sx = *side ^ n;
        if (sx.x != 0 || sx.y != 0 || sx.z != 0) x = sx;
    }
    // X ^ Y points along -n, so the frame is left-handed before any flip: n = (0, 0, 1) without
    // side gives X (0, -1, 0) and Y (-1, 0, 0). A flip of just one row reverses the handedness.
    MVector y = x ^ n;
    x = x.normal();
    y = y.normal();
    if (reference && mirrorNormal) {
        x = mirroredChoice(x, rowOf(*reference, 0), *mirrorNormal);
        y = mirroredChoice(y, rowOf(*reference, 1), *mirrorNormal);
    }
    setRow(out, 0, x, 0);
    setRow(out, 1, y, 0);
    setRow(out, 2, n.normal(), 0);
    setRow(out, 3, MVector(0, 0, 0), 1);
    return out;
}

MMatrix& negatedAxisMatrix(MMatrix& out, const MMatrix& source, int row) {
    out = source;
    // Each element is read before it is written, so out and source may be the same matrix.
    for (int c = 0; c < 3; ++c) out[row][c] = -source[row][c];
    return out;
}

MMatrix negatedAxisMatrix(const MMatrix& source, int row) {
    MMatrix out;
    return negatedAxisMatrix(out, source, row);
}

MMatrix alignedAxisFrame(const MVector& n, const MVector* side, const MMatrix* reference,
                         const MVector* mirrorNormal) {
    MMatrix out;
    return alignedAxisFrame(out, n, side, reference, mirrorNormal);
}

bool hasUnitAxes(const MMatrix& m) {
    for (int row = 0; row < 3; ++row)
        if (!(std::fabs(rowOf(m, row).length() - 1.0) < 1e-4)) return false;
    return true;
}
