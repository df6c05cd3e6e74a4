// Point-triangle distance by minimising the squared distance over the triangle's (s, t) parameters:
// the seven regions of the parameter plane around the triangle each have their own minimum.
#include "mesh/geometry.h"

#include <cfloat>
#include <cmath>

#include <maya/MVector.h>

namespace {

// Q(s, t) = a s^2 + 2 b s t + c t^2 + 2 d s + 2 e t + f, the squared distance from p to v0 + s e0 + t e1.
struct Quadratic {
    double a, b, c, d, e, f;
    double at(double s, double t) const {
        return s * (a * s + b * t + 2.0 * d) + t * (b * s + c * t + 2.0 * e) + f;
    }
    // The minimum along the edge t = 0, s in [0, 1].
    void onEdgeT0(double& s, double& t, double& q) const {
        t = 0.0;
        if (d >= 0.0) {
            s = 0.0;
            q = f;
        } else if (-d >= a) {
            s = 1.0;
            q = a + 2.0 * d + f;
        } else {
            s = -d / a;
            q = d * s + f;
        }
    }
    // The minimum along the edge s = 0, t in [0, 1].
    void onEdgeS0(double& s, double& t, double& q) const {
        s = 0.0;
        if (e >= 0.0) {
            t = 0.0;
            q = f;
        } else if (-e >= c) {
            t = 1.0;
            q = c + 2.0 * e + f;
        } else {
            t = -e / c;
            q = e * t + f;
        }
    }
    // The minimum along the edge s + t = 1, given by s in [0, 1].
    void onEdgeST1(double& s, double& t, double& q) const {
        const double numer = c + e - b - d;
        const double denom = a - 2.0 * b + c;
        if (numer <= 0.0) {
            s = 0.0;
            t = 1.0;
            q = c + 2.0 * e + f;
        } else if (numer >= denom) {
            s = 1.0;
            t = 0.0;
            q = a + 2.0 * d + f;
        } else {
            s = numer / denom;
            t = 1.0 - s;
            q = at(s, t);
        }
    }
};

}  // namespace

void closestPointOnTriangle(const MPoint& p, const MPoint& v0, const MPoint& v1, const MPoint& v2,
                            MPoint& closest, double& squaredDistance) {
    const MVector e0 = v1 - v0, e1 = v2 - v0, diff = v0 - p;
    const Quadratic qf{e0 * e0, e0 * e1, e1 * e1, e0 * diff, e1 * diff, diff * diff};
    const double det = std::abs(qf.a * qf.c - qf.b * qf.b);
    double s = qf.b * qf.e - qf.c * qf.d;
    double t = qf.b * qf.d - qf.a * qf.e;
    double q;

    if (s + t <= det) {
        if (s < 0.0) {
            if (t < 0.0) {
                // Beyond corner v0: the nearer of the two edges that meet there.
                if (qf.d < 0.0)
                    qf.onEdgeT0(s, t, q);
                else
                    qf.onEdgeS0(s, t, q);
            } else {
                qf.onEdgeS0(s, t, q);
            }
        } else if (t < 0.0) {
            qf.onEdgeT0(s, t, q);
        } else {
            // Inside: the perpendicular foot. A collinear triangle has det 0 and lands here with 0 / 0.
            s /= det;
            t /= det;
            q = qf.at(s, t);
        }
    } else if (s < 0.0) {
        // Beyond corner v2: edge s + t = 1 or edge s = 0.
        const double tmp0 = qf.b + qf.d, tmp1 = qf.c + qf.e;
        if (tmp1 > tmp0)
            qf.onEdgeST1(s, t, q);
        else
            qf.onEdgeS0(s, t, q);
    } else if (t < 0.0) {
        // Beyond corner v1: edge s + t = 1 or edge t = 0.
        const double tmp0 = qf.b + qf.e, tmp1 = qf.a + qf.d;
        if (tmp1 > tmp0)
            qf.onEdgeST1(s, t, q);
        else
            qf.onEdgeT0(s, t, q);
    } else {
        qf.onEdgeST1(s, t, q);
    }

    closest = v0 + s * e0 + t * e1;
    // Rounding can take the form a hair below zero for points on the triangle; a squared distance never is.
    squaredDistance = q < 0.0 ? 0.0 : q;
}

bool closestPointOnTriangles(const MPoint& p, const MPointArray& corners, MPoint& closest,
                             double& squaredDistance) {
    double best = DBL_MAX;
    bool found = false;
    for (unsigned i = 0; i + 2 < corners.length(); i += 3) {
        MPoint point;
        double distance;
        closestPointOnTriangle(p, corners[i], corners[i + 1], corners[i + 2], point, distance);
        if (distance < best) {
            best = distance;
            closest = point;
            found = true;
        }
    }
    if (found) squaredDistance = best;
    return found;
}

int nearestPointIndex(const MPoint& p, const MPointArray& points) {
    int nearest = -1;
    double best = DBL_MAX;
    for (unsigned i = 0; i < points.length(); ++i) {
        const double distance = p.distanceTo(points[i]);
        if (distance < best) {
            best = distance;
            nearest = int(i);
        }
    }
    return nearest;
}
