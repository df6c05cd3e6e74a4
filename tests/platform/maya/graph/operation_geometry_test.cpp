// What the operation nodes make of their input mesh: the counts each one gives, where the moved
// points go, and that a change of an attribute recomputes the output.
#include <maya/MGlobal.h>
#include <mayasim/input.h>

#include <string>

#include "../scene/scene_test_support.h"

using scenetest::SceneTest;

namespace {

class operationgeometry : public SceneTest {
  protected:
    std::string counts(const std::string& mesh) {
        return eval("polyEvaluate -f " + mesh) + " " + eval("polyEvaluate -v " + mesh) + " " +
               eval("polyEvaluate -e " + mesh);
    }
};

struct CountCase {
    const char* setup;
    const char* operation;
    const char* mesh;
    const char* before;  // faces vertices edges
    const char* after;
};

const CountCase kCountCases[] = {
    {"polyPlane -w 1 -h 1 -sx 1 -sy 1", "polyExtrudeFacet pPlane1.f[0]", "pPlane1", "1 4 4", "5 8 12"},
    {"polyCube", "polyExtrudeFacet pCube1.f[1]", "pCube1", "6 8 12", "10 12 20"},
    {"polyCube", "polyExtrudeFacet -d 3 pCube1.f[1]", "pCube1", "6 8 12", "18 20 36"},
    {"polyCube", "polyExtrudeFacet -d 0 pCube1.f[1]", "pCube1", "6 8 12", "10 12 20"},
    // Two neighbours together share their side walls' corners; apart, each gets its own walls.
    {"polyPlane -w 2 -h 1 -sx 2 -sy 1", "polyExtrudeFacet -kft 1 pPlane1.f[0:1]", "pPlane1", "2 6 7",
     "8 12 19"},
    {"polyPlane -w 2 -h 1 -sx 2 -sy 1", "polyExtrudeFacet -kft 0 pPlane1.f[0:1]", "pPlane1", "2 6 7",
     "10 14 23"},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1.e[0]", "pCube1", "6 8 12", "7 10 15"},
    {"polyCube", "polyBevel -oaf 1 -sg 3 pCube1.e[0]", "pCube1", "6 8 12", "9 14 21"},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1.e[0:11]", "pCube1", "6 8 12", "26 24 48"},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1", "pCube1", "6 8 12", "26 24 48"},
    {"polyCube", "polyBevel -oaf 1 -sg 1 pCube1.f[1]", "pCube1", "6 8 12", "10 12 20"},
    // A border edge has no second face to bevel towards: nothing changes.
    {"polyPlane -w 1 -h 1 -sx 1 -sy 1", "polyBevel -oaf 1 pPlane1.e[0]", "pPlane1", "1 4 4", "1 4 4"},
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyExtrudeEdge -kft 1 pPlane1.e[0:3]", "pPlane1", "4 10 13",
     "8 15 22"},
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyExtrudeEdge -kft 0 pPlane1.e[0:3]", "pPlane1", "4 10 13",
     "8 18 25"},
    {"polyCube", "polyExtrudeVertex -l 0.5 pCube1.vtx[0]", "pCube1", "6 8 12", "9 11 18"},
    // Two open border chains of four edges: the long sides of a strip. Without rows the new quads
    // join the vertices the strip's own cross edges join, so they share those edges.
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyBridgeEdge -dv 0 pPlane1.e[0:3] pPlane1.e[9:12]", "pPlane1",
     "4 10 13", "8 10 13"},
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyBridgeEdge -dv 2 pPlane1.e[0:3] pPlane1.e[9:12]", "pPlane1",
     "4 10 13", "16 20 36"},
    // Groups of unequal length make no bridge.
    {"polyPlane -w 4 -h 1 -sx 4 -sy 1", "polyBridgeEdge -dv 2 pPlane1.e[0:3] pPlane1.e[9:11]", "pPlane1",
     "4 10 13", "4 10 13"},
};

TEST_F(operationgeometry, EachOperationGivesItsCounts) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.operation);
        eval("file -f -new");
        eval(c.setup);
        EXPECT_EQ(counts(c.mesh), c.before);
        eval(c.operation);
        EXPECT_EQ(counts(c.mesh), c.after);
        eval("undo");
        EXPECT_EQ(counts(c.mesh), c.before);
    }
}

TEST_F(operationgeometry, AFaceExtrusionMovesAlongTheNormalAndKeepsTheFaceSelected) {
    eval("polyPlane -w 2 -h 2 -sx 1 -sy 1; select -r pPlane1.f[0]");
    eval("polyExtrudeFacet -ltz 0.5 -off 0.3535533906 pPlane1.f[0]");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.f[0]");
    // The face stands on the moved corners: up along the normal, in towards the centre.
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "8");
    for (int v = 4; v < 8; ++v) {
        const std::string p = eval("xform -q -ws -t pPlane1.vtx[" + std::to_string(v) + "]");
        EXPECT_NE(p.find(" 0.5 "), std::string::npos) << p;
        EXPECT_NE(p.find("0.75"), std::string::npos) << p;
    }
    eval("setAttr polyExtrudeFace1.localTranslateZ 2");
    const std::string p = eval("xform -q -ws -t pPlane1.vtx[4]");
    EXPECT_NE(p.find(" 2 "), std::string::npos) << p;
    // A second extrusion of the selected faces continues from the moved ones.
    eval("polyExtrudeFacet -ltz 1");
    EXPECT_EQ(counts("pPlane1"), "9 12 20");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.f[0]");
}

}  // namespace
