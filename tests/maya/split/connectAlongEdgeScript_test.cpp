// A connect never joins two points that lie on one edge: a vertex and an edge ending at it, or an edge
// and its own end vertex. The split between them would run along that edge, dividing it and cutting no
// face. On the 4 x 4 plane the column of vertices 1, 6, 11, 16, 21 with the edges 5, 14, 23, 32 joining
// them (what a marquee of no height across the plane seen edge-on from the front takes) once chained
// vertex, edge, vertex, ... and divided every edge of the column; with symmetry on, the divided edges
// of both columns left a mesh the symmetry map no longer paired, and symmetry was switched off. Such a
// selection connects nothing, whichever door leaves the mode, and the mesh stays as it was.
#include <gtest/gtest.h>
#include <mayasim/host.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

enum class Door { enter, typedMode, modeKey, marqueeEndedByTypedMode };

struct AlongEdgeCase {
    const char* name;
    Door door;
    bool symmetry;
};

void PrintTo(const AlongEdgeCase& c, std::ostream* out) {
    *out << c.name;
}

const AlongEdgeCase kCases[] = {
    {"the components typed, Enter", Door::enter, false},
    {"the components typed, Enter, symmetry on", Door::enter, true},
    {"the components typed, the move mode typed", Door::typedMode, false},
    {"the components typed, the move mode typed, symmetry on", Door::typedMode, true},
    {"the components typed, the move mode key, symmetry on", Door::modeKey, true},
    {"a running marquee ended by the move mode typed", Door::marqueeEndedByTypedMode, false},
    {"a running marquee ended by the move mode typed, symmetry on", Door::marqueeEndedByTypedMode, true},
};

class ConnectAlongEdge : public PlaneScriptTest, public ::testing::WithParamInterface<AlongEdgeCase> {};

TEST_P(ConnectAlongEdge, ConnectsNothing) {
    const AlongEdgeCase& c = GetParam();
    makePlane("edge", c.symmetry);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    if (c.door == Door::marqueeEndedByTypedMode)
        play("view front 400 400\nmel select -r pPlane1; FrameSelected; select -cl; hilite pPlane1\nidle\n");
    play("mel zemOpt -e manipType connect\nidle\n");
    std::string leave;
    if (c.door == Door::marqueeEndedByTypedMode) {
        // Seen edge-on from the front, the plane is one line: a marquee of no height across the
        // column's place takes its vertices and its edges, which point at the viewer. It is still
        // running when the mode is left.
        int x = 0, y = 0;
        ASSERT_EQ(sscanf(edgeAt(5).c_str(), " %d %d", &x, &y), 2);
        play("press " + std::to_string(x + 8) + " " + std::to_string(y) + " left\ndrag " +
             std::to_string(x - 8) + " " + std::to_string(y) + "\n");
        leave = "mel zemOpt -e manipType move\nidle\n";
    } else {
        play("mel select -r pPlane1.vtx[1] pPlane1.vtx[6] pPlane1.vtx[11] pPlane1.e[5] pPlane1.e[14]\nidle\n");
        EXPECT_EQ(eval("zemCtx -q -cdc"), "0");
        leave = c.door == Door::enter     ? "key Return down\nkey Return up\nidle\n"
                : c.door == Door::modeKey ? "key w down\nkey w up\nidle\n"
                                          : "mel zemOpt -e manipType move\nidle\n";
    }
    output.clear();
    play(leave);
    if (c.door == Door::marqueeEndedByTypedMode) {  // the marquee took the column (and its mirror)
        EXPECT_NE(eval("ls -sl"), "");
    }
    if (c.door == Door::enter) {
        EXPECT_TRUE(said("// Warning: ZEM: Connect has nothing to connect in the selection"));
    }
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::sameMesh(before, after));
    EXPECT_EQ(after.vertices, before.vertices);
    EXPECT_EQ(after.faces, before.faces);
    if (c.symmetry) {
        play("idle\n");
        EXPECT_TRUE(symmetryOn());
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, ConnectAlongEdge, ::testing::ValuesIn(kCases));

}  // namespace
