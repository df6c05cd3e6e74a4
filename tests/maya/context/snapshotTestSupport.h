// Shared set-up of the transform-snapshot tests: the symmetry tests' host and meshes, selections
// built from strings, and options written without their callbacks (no tool context exists here).
#pragma once

#include <gtest/gtest.h>

#include <maya/MMatrix.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include <string>
#include <vector>

#include "../symmetry/symmetryTestSupport.h"
#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"

namespace snaptest {

// The selection list of the strings in order; strings of one kind on one shape merge into one item.
MSelectionList listOf(const std::vector<std::string>& strings);
MVector row(const MMatrix& m, int r);
// Every row of the two matrices within the tolerance.
void expectMatrixNear(const MMatrix& actual, const MMatrix& expected, double tolerance = 1e-9);
MMatrix matrixOfRows(const MVector& x, const MVector& y, const MVector& z, const MPoint& position);

class SnapshotTest : public symtest::SymmetryTest {
  protected:
    void SetUp() override;

    // A 3 x 3 quad plane "grid" of unit squares in y = 0: vertex (i, j) = 4j + i at x = i - 1.5,
    // z = 1.5 - j; face (i, j) = 3j + i; edge along row j from (i, j) = 7j + i, from (i, j) to
    // (i, j + 1) = 7j + 3 + i. And a unit cube "cube" at the origin (faces 0 front, 1 top ...).
    void makeGridAndCube();
    bool load(const std::vector<std::string>& strings, bool acceptObjects = false);
    static void setStringOption(int slot, const char* value);
    static void setIntOption(int slot, int value);

    zemTransformSnapshot snapshot;
};

}  // namespace snaptest
