// The floor several benchmarks set their queries beside: one k = 1 query of the project's kd-tree over a
// mesh's points.
#pragma once

#include <maya/MPoint.h>
#include <maya/MPointArray.h>

#include <memory>

#include "mesh/KTPoints.h"
#include "mesh/KTTree.h"

namespace benchsupport {

class PointKdTree {
  public:
    explicit PointKdTree(const MPointArray& points) : rows_(ktAllocPoints(int(points.length()), 3)) {
        for (unsigned int v = 0; v < points.length(); ++v)
            rows_[v][0] = points[v].x, rows_[v][1] = points[v].y, rows_[v][2] = points[v].z;
        tree_ = std::make_unique<KTTree>(rows_, int(points.length()), 3);
    }
    ~PointKdTree() {
        tree_.reset();  // the tree refers to the rows
        ktFreePoints(rows_);
    }
    PointKdTree(const PointKdTree&) = delete;
    PointKdTree& operator=(const PointKdTree&) = delete;

    int nearest(const MPoint& p) const {
        const double at[3] = {p.x, p.y, p.z};
        int index = -1;
        double squared = 0;
        tree_->kNearestSearch(at, 1, &index, &squared);
        return index;
    }

  private:
    kdPointArray rows_;
    std::unique_ptr<KTTree> tree_;
};

}  // namespace benchsupport
