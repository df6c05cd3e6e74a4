// Shared set-up of the symmetry tests: a started host without a display, the test meshes, and
// helpers that find seam edges by position and read the host's output.
#pragma once

#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>

#include "../support/sceneHostTest.h"

#include <string>
#include <vector>

namespace symtest {

struct MeshData {
    std::vector<double> xyz;
    std::vector<int> counts, connects;
};

// A closed box of quads, 2 x 2 x 2 faces per side, centred on the origin (by MEL).
std::string mirroredBox();
// The same box with its points bent and pushed unevenly: still topologically symmetric.
std::string bentBox();
// A grid of sx x sy quads in the y = 0 plane, centred on the origin (by MEL).
std::string grid(int sx, int sy);
// An open tube of `around` x `rows` quads around the y axis, no caps; vertex 0 at +x.
MeshData openTube(int around, int rows);
// An nx x ny grid of quads in the z = 0 plane, x from -nx/2: vertex (i, j) = j*(nx+1) + i, face
// (i, j) = j*nx + i with corners (i,j), (i+1,j), (i+1,j+1), (i,j+1).
MeshData quadGrid(int nx, int ny);
// Adds a separate quad far from everything else.
void addLooseQuad(MeshData& mesh);
// Replaces face f by the two polygons on either side of a new edge from its corner `from` to its
// corner `to` (by default the one opposite).
void splitFace(MeshData& mesh, int f, int from, int to = -1);
// Merges face g into face f across the edge they share (f's side k ... k+1).
void mergeFaces(MeshData& mesh, int f, int g);
// Half of a mirrored mesh with a quad, a triangle and a pentagon (x <= 0, seam at x = 0).
MeshData mixedHalf();
// A mirrored mesh whose seam runs along the edge between two quads, then through two diamonds that
// straddle it: vertex 0..7 = (0,0) (0,1) (0,2) (0,-1) (-1,0) (1,0) (-1,1) (1,1); faces 0 left quad,
// 1 right quad, 2 top diamond, 3 bottom diamond.
MeshData diamondMesh();
// Two copies of `half` (points with x <= 0, those at x = 0 shared) as one mirrored mesh.
MeshData mirrorHalf(const MeshData& half);
std::string createMesh(const MeshData& mesh, const std::string& name);
MDagPath pathOf(const std::string& name);

class SymmetryTest : public testsupport::SceneHostTest {
  public:
    SymmetryTest() : SceneHostTest("symmetry", true) {}
    void TearDown() override;

    // The first edge (lowest index) whose two ends lie in the plane x = 0.
    static int seamEdge(const std::string& mesh);
    static int edgeBetween(const std::string& mesh, int a, int b);
    // Turns symmetry on from edge e; the message is kept in `message`.
    bool enable(const std::string& mesh, int edge);
    bool enableFromString(const std::string& selection);
    bool run(const std::string& mel);
    bool printed(const std::string& text) const;
    int countPrinted(const std::string& text) const;

    MString message;
};

}  // namespace symtest
