// Allocation of kd-tree points and point arrays.
#include "mesh/KTPoints.h"

#include <algorithm>
#include <cstddef>

kdPoint ktAllocPoint(int dimension, double value) {
    kdPoint point = new double[std::max(dimension, 1)];
    std::fill(point, point + std::max(dimension, 0), value);
    return point;
}

kdPointArray ktAllocPoints(int n, int dimension) {
    n = std::max(n, 0);
    dimension = std::max(dimension, 0);
    // Row 0 always exists and addresses the block, even for zero points: that is how ktFreePoints finds it.
    const std::size_t coordinates = std::max<std::size_t>(std::size_t(n) * std::size_t(dimension), 1);
    double* block = new double[coordinates];
    kdPointArray rows = new double*[std::max(n, 1)];
    rows[0] = block;
    for (int i = 1; i < n; ++i) rows[i] = block + std::size_t(i) * std::size_t(dimension);
    return rows;
}

kdPoint ktCopyPoint(int dimension, const double* point) {
    kdPoint copy = new double[std::max(dimension, 1)];
    std::copy(point, point + std::max(dimension, 0), copy);
    return copy;
}

void ktFreePoint(kdPoint& point) {
    delete[] point;
    point = nullptr;
}

void ktFreePoints(kdPointArray& points) {
    if (points) delete[] points[0];
    delete[] points;
    points = nullptr;
}
