// The mesh-modifier base through commands that reach the parts vlPolySplit avoids: tweaks left on a
// mesh on every path, and a node type that cannot be a modifier.
#include "mesh_soundness.h"
#include "splitTestCommands.h"
#include "splitTestSupport.h"

using splittest::SplitTest;

namespace {

// The two tests share no state of their own: each builds its plane, flushes the undo queue and
// compares against what it recorded just before its command.
class split_polyModifierCmd : public SplitTest {};

// Moves vertex 3 by a tweak, splits the single face through the middles of edges 1 and 2, then
// checks points, tweak value and node list across undo and redo. The three set-ups differ in
// whether the plane has history and whether history is switched on.
TEST_F(split_polyModifierCmd, TweaksComeBackOnUndoOnEveryPath) {
    struct Case {
        const char* name;
        const char* setUp;
    };
    const Case cases[] = {
        {"with history", "polyPlane -sx 1 -sy 1 -ch 1"},
        {"intermediate copy", "polyPlane -sx 1 -sy 1"},
        {"direct", "constructionHistory -tgl off; polyPlane -sx 1 -sy 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        // The direct case switches history off, so it is switched on again before each set-up and
        // once more after the loop.
        eval("constructionHistory -tgl on");
        eval(c.setUp);
        eval("setAttr pPlaneShape1.pnts[3] 0 0.5 0");
        eval("undoInfo -fl");
        // Recorded after the tweak, so undo has to bring back the moved vertex and not the flat
        // plane.
        const std::string before = points("pPlane1"), nodes = eval("ls");
        const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
        eval("testSplitKeepingTweaks -ep 1 0.5 -ep 2 0.5 pPlane1");
        EXPECT_EQ(mayasim::undoIndex(), 1u);
        EXPECT_EQ(count("-f", "pPlane1"), 2);
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        // Vertex 3 of the unit plane lies at (0.5, 0, -0.5) and the tweak adds 0.5 in y. A lost
        // tweak would read y = 0, one applied twice y = 1.
        EXPECT_EQ(eval("pointPosition pPlane1.vtx[3]"), "0.5 0.5 -0.5");
        // The first round undoes the command's first run, the second undoes what redo built.
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
            EXPECT_EQ(count("-f", "pPlane1"), 1);
            EXPECT_EQ(points("pPlane1"), before);
            EXPECT_EQ(eval("getAttr pPlaneShape1.pnts[3]"), "0 0.5 0");
            EXPECT_EQ(eval("ls"), nodes);
            eval("redo");
            EXPECT_EQ(count("-f", "pPlane1"), 2);
            EXPECT_EQ(eval("pointPosition pPlane1.vtx[3]"), "0.5 0.5 -0.5");
        }
    }
    eval("constructionHistory -tgl on");
}

TEST_F(split_polyModifierCmd, ANodeTypeWithoutMeshAttributesIsRefusedAndTakenBack) {
    eval("polyPlane -sx 1 -sy 1 -ch 1");
    eval("undoInfo -fl");
    const std::string nodes = eval("ls");
    // lastError() searches these lines, so older output must not answer for this command.
    lines.clear();
    EXPECT_TRUE(fails("testBadModifier pPlane1"));
    EXPECT_NE(lastError().find("Invalid Modifier Node: inMesh and outMesh attributes are required."),
              std::string::npos)
        << lastError();
    // Equal lists mean that no node made on the way to the refusal stays in the scene.
    EXPECT_EQ(eval("ls"), nodes);
    EXPECT_EQ(mayasim::undoIndex(), 0u);
    EXPECT_EQ(eval("listConnections pPlaneShape1.inMesh"), "polyPlane1");
}

}  // namespace
