// Point storage of the kd-tree: a point is `dimension` doubles; a point array is a row table of pointers
// into one contiguous block of coordinates.
#pragma once

typedef double* kdPoint;
typedef double** kdPointArray;

// A point with every coordinate set to value.
kdPoint ktAllocPoint(int dimension, double value);
// n rows over one block of n * dimension doubles (row i addresses element i * dimension); the coordinates
// are not set. An array of zero points is valid and must be freed like any other.
kdPointArray ktAllocPoints(int n, int dimension);
kdPoint ktCopyPoint(int dimension, const double* point);
// Both free and set the caller's pointer to null; null is ignored.
void ktFreePoint(kdPoint& point);
void ktFreePoints(kdPointArray& points);
