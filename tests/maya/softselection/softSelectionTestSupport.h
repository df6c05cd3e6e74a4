// Shared set-up of the soft-selection tests: a started host (batch, or with drawn views), mesh records
// filled the way the snapshot's load leaves them, vertices found by position, and the tool state the
// soft selection reads put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MPoint.h>

#include <string>
#include <vector>

#include "context/transformSnapshot.h"

namespace softtest {

// Fills a record as the load leaves it for the soft selection: a mesh record of the shape with its
// world-space start and current points, and the moved vertices in ascending order with their flags.
void fillRecord(zemMeshRecord& record, const MDagPath& shape, std::vector<int> moved);
// The vertex of the shape at the world position p (within 1e-9), or -1.
int vertexAt(const MDagPath& shape, const MPoint& p);
// The shape under the transform that the MEL command made (its first result).
MDagPath makeMesh(const std::string& mel);

class SoftSelectionTest : public ::testing::Test {
  public:
    static std::string eval(const std::string& mel);
    // Turns symmetry on from the first edge of the shape that lies in the plane x = 0.
    static void enableSymmetry(const MDagPath& shape);

  protected:
    // withViews: the application shell and OpenGL, so that the views are GL windows; else a batch host.
    explicit SoftSelectionTest(bool withViews = false) : withViews_(withViews) {}
    void SetUp() override;
    void TearDown() override;

    std::string dir;

  private:
    bool withViews_;
};

// A host with drawn views and a 20 x 20 plane of 4 x 4 quads in the persp view (modelPanel4, 400 x 300,
// tracked under the cursor), its centre vertex moved, weighed "Along Faces" under radius 10 with the
// Bubble curve: the vertices one quad away along an edge weigh 0.5, those across a diagonal
// 1 - sqrt(2) / 2, those two quads away along a line 0.
class SoftDrawTest : public SoftSelectionTest {
  protected:
    SoftDrawTest() : SoftSelectionTest(true) {}
    void SetUp() override;

    // The vertex of the plane at (x, 0, z).
    int vertex(double x, double z) const;
    // The pixel the point projects to in the view.
    void project(const MPoint& p, int& x, int& y) const;

    M3dView view;
    MDagPath plane;
    zemTransformSnapshot snapshot;
};

}  // namespace softtest
