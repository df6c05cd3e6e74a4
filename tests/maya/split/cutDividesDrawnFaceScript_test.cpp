// A cut from a vertex, into a face and back onto an edge at that vertex: the vertex and the edge point
// share two faces, and the cut divides the one the point between them was drawn in, on either side of
// the seam, with symmetry on and off, placed by a click or by a drag along the edge. Dividing the
// neighbour instead would leave the drawn face whole and fold the neighbour over it: the plane would
// then cover more than its own area. Under symmetry every way of ending the cut or leaving the mode
// makes the whole mirrored cut.
//
// The 4 x 4 plane (10 x 10): vertex i + 5j at (2.5i - 5, 0, 5 - 2.5j). Face 4 (vertices 5, 6, 11, 10) on
// the left and face 7 (vertices 8, 9, 14, 13) on the right are mirror images; the cut starts at their
// inner top corner (vertex 6 or 8) and comes back onto their inner side (6-11 or 8-13).
#include <gtest/gtest.h>
#include <maya/M3dView.h>

#include <cmath>
#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

const char* const kCannotSplit = "// Warning: ZEM: The faces cannot be split along this cut.";

// The area the faces cover seen from above, each face counted whole: the plane's 100 when no face
// folds over another.
double coveredArea(const meshcheck::MeshState& m) {
    double area = 0;
    size_t at = 0;
    for (const int count : m.counts) {
        double twice = 0;
        for (int k = 0; k < count; ++k) {
            const int a = m.connects[at + static_cast<size_t>(k)];
            const int b = m.connects[at + static_cast<size_t>((k + 1) % count)];
            twice += m.xyz[3 * a] * m.xyz[3 * b + 2] - m.xyz[3 * b] * m.xyz[3 * a + 2];
        }
        area += std::fabs(twice) / 2;
        at += static_cast<size_t>(count);
    }
    return area;
}

std::string placeOf(const MPoint& world) {
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(world, x, y);
    return " " + std::to_string(x) + " " + std::to_string(y);
}

std::string click(const std::string& at) {
    return "move" + at + "\npress" + at + " left\nrelease" + at + " left\n";
}

class CutBackOntoItsVertexEdge : public PlaneScriptTest {
  protected:
    // Enters the cut mode as typed and clicks inside the left (-1) or right (+1) face near its inner top
    // corner: the cut starts at that vertex and runs to the face point. Returns the script that places
    // the edge point on the face's inner side, clicked or pressed on that side and dragged along it.
    std::string startCut(int side, bool byDrag) {
        const int start = side < 0 ? 6 : 8, inner = side < 0 ? 11 : 13;
        play("mel zemOpt -e manipType cut\nidle\n" + click(placeOf(MPoint(side * 3.5, 0, 1.6))));
        const int edge = edgeBetween(start, inner);
        const std::string end = edgeAt(edge, 0.44);
        if (!byDrag) return click(end);
        const std::string from = edgeAt(edge, 0.3);
        return "move" + from + "\npress" + from + " left\ndrag" + edgeAt(edge, 0.37) + "\ndrag" + end +
               "\nrelease" + end + " left\n";
    }
};

struct EdgePointCase {
    const char* name;
    int side;
    bool symmetry;
    bool byDrag;
};

void PrintTo(const EdgePointCase& c, std::ostream* out) {
    *out << c.name;
}

const EdgePointCase kEdgePointCases[] = {
    {"left", -1, false, false},
    {"right", 1, false, false},
    {"right, dragged along the edge", 1, false, true},
    {"left under symmetry", -1, true, false},
    {"right under symmetry", 1, true, false},
};

class CutBackOntoItsVertexEdgePlaced : public CutBackOntoItsVertexEdge,
                                       public ::testing::WithParamInterface<EdgePointCase> {};

TEST_P(CutBackOntoItsVertexEdgePlaced, IsMadeInTheDrawnFace) {
    const EdgePointCase& c = GetParam();
    makePlane("vertex", c.symmetry);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const std::string edgePoint = startCut(c.side, c.byDrag);
    output.clear();
    play(edgePoint);
    EXPECT_FALSE(said(kCannotSplit));
    play("key Return down\nkey Return up\nidle\n");

    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (c.symmetry) EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    EXPECT_EQ(after.faces, before.faces + (c.symmetry ? 2 : 1));
    EXPECT_NEAR(coveredArea(after), 100, 1e-9);
    EXPECT_FALSE(complained());
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutBackOntoItsVertexEdgePlaced, ::testing::ValuesIn(kEdgePointCases));

// Under symmetry, the cut placed, then every way of ending it or leaving the mode but Escape makes it
// whole: both halves, each in its drawn face, and the plane stays mirrored.
struct EndCase {
    const char* name;
    const char* end;
    bool made = true;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

const EndCase kEndCases[] = {
    {"the weld mode typed", "mel zemOpt -e manipType weld\n"},
    {"the ZEM Move row", "mel zemOpt -e manipType move; vL_updateCommandPanel;\n"},
    {"the move key", "key w down\nkey w up\n"},
    {"another tool", "mel setToolTo selectSuperContext\n"},
    {"Enter", "key Return down\nkey Return up\n"},
    {"a right click", "press 20 20 right\nrelease 20 20 right\n"},
    {"Escape", "key Escape down\nkey Escape up\n", false},
};

class CutBackOntoItsVertexEdgeEnded : public CutBackOntoItsVertexEdge,
                                      public ::testing::WithParamInterface<EndCase> {};

TEST_P(CutBackOntoItsVertexEdgeEnded, LeavesThePlaneMirrored) {
    const EndCase& c = GetParam();
    makePlane("vertex", true);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play(startCut(-1, false));
    output.clear();
    play(std::string(c.end) + "idle\n");
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    EXPECT_EQ(after.faces, before.faces + (c.made ? 2 : 0));
    EXPECT_NEAR(coveredArea(after), 100, 1e-9);
    EXPECT_FALSE(complained());
    EXPECT_TRUE(symmetryOn());
}

INSTANTIATE_TEST_SUITE_P(Doors, CutBackOntoItsVertexEdgeEnded, ::testing::ValuesIn(kEndCases));

}  // namespace
