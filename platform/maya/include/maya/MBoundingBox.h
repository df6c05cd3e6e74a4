// Axis-aligned box given by its min and max corners. A new or cleared box is empty: it contains nothing,
// measures 0 and takes the first point it is expanded by as both corners.
#pragma once

#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MTypes.h>

class OPENMAYA_EXPORT MBoundingBox {
  public:
    MBoundingBox() = default;
    // Any two opposite corners.
    MBoundingBox(const MPoint& corner1, const MPoint& corner2);

    void clear();
    // The box that holds the eight transformed corners.
    void transformUsing(const MMatrix& m);
    void expand(const MPoint& p);
    void expand(const MBoundingBox& box);

    // Inclusive of the faces.
    bool contains(const MPoint& p) const;
    // Overlapping, or apart by no more than the tolerance, along every axis.
    bool intersects(const MBoundingBox& box, double tolerance = 0.0) const;

    double width() const;
    double height() const;
    double depth() const;
    MPoint center() const;
    MPoint min() const { return min_; }
    MPoint max() const { return max_; }

  private:
    MPoint min_;
    MPoint max_;
    bool empty_ = true;
};
